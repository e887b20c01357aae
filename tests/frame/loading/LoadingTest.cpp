#include "frame/loading/Loading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/data/GameData.h"
#include "frame/root/RootManager.h"
#include "platform/app.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/widgets/SpriteWidget.h"
#include "tests/support/AppSandbox.h"
#include "tests/support/LogCapture.h"

namespace {

using Data::GameData;
constexpr float kFrame = 1.0f / 60.0f;
constexpr uint64_t kSeed = 11;

// Records what the loading screen asks of the advert managers.
class RecordingAdverts : public Controller::LoadingAdverts {
public:
    bool available = false;
    int loads = 0;
    int availabilityChecks = 0;
    int shows = 0;
    int timerRestarts = 0;

    void LoadAppOpenAd() override { ++loads; }
    bool IsAppOpenAdAvailable() override {
        ++availabilityChecks;
        return available;
    }
    void ShowAppOpenAd() override { ++shows; }
    void RestartResumeTimer() override { ++timerRestarts; }
};

// The progress the sequence reaches with the world's random source seeded `seed`: the waits
// and steps drawn in the sequence's order, with no advert.
struct Expected {
    std::vector<float> waits;
    std::vector<float> progress;
};
Expected Draws(uint64_t seed) {
    Engine::Random random(seed);
    Expected e;
    float p = 0.0f;
    while (p < 0.9f) {
        e.waits.push_back(random.Range(0.1f, 0.2f));
        p += random.Range(0.05f, 0.15f);
        e.progress.push_back(p);
    }
    return e;
}

// The root object and the loading screen, as the loading scene places them.
struct LoadingRun {
    TestSupport::AppSandbox sandbox{"loading"};
    TestSupport::LogCapture log;
    Engine::World world;
    std::shared_ptr<RecordingAdverts> adverts = std::make_shared<RecordingAdverts>();
    // Gone with the loading scene once home replaces it.
    Engine::Ref<Controller::Loading> loading;
    Engine::Ref<Engine::SpriteWidget> bar;
    int homeBuilds = 0;

    explicit LoadingRun(uint64_t seed = kSeed) {
        world.GetRandom().Seed(seed);
        world.SetTargetFrameRate(30);
        world.RegisterScene("home", [this](Engine::World&) { ++homeBuilds; });
        world.RegisterScene("loading", [this](Engine::World& w) {
            w.CreateObject("RootManager").Add<PluginManager::RootManager>();
            Engine::Object& o = w.CreateObject("Loading");
            bar = o.Add<Engine::SpriteWidget>();
            bar->type = Engine::SpriteWidget::Type::Filled;
            loading = o.Add<Controller::Loading>();
            loading->fill = bar;
            loading->adverts = adverts;
        });
    }
    // Builds the loading scene (end of one frame) and runs its starts (the next).
    void Start() {
        world.LoadScene("loading");
        world.Step(kFrame);
        world.Step(kFrame);
    }
    // Steps until the loading screen has asked for home; the scene is still there.
    void RunToRequest(int limit = 1000) {
        for (int i = 0; i < limit && loading && !loading->HomeLoad(); ++i) world.Step(kFrame);
        ASSERT_TRUE(loading && loading->HomeLoad());
    }
    // Steps until the home scene is built; returns the frames taken.
    int RunToHome(int limit = 1000) {
        int frames = 0;
        while (homeBuilds == 0 && frames++ < limit) world.Step(kFrame);
        return frames;
    }
    std::vector<std::string> ProgressLines() const {
        std::vector<std::string> out;
        for (const std::string& line : log.Texts(Engine::LogLevel::Error))
            if (line.rfind("LOADING", 0) == 0) out.push_back(line);
        return out;
    }
};

TEST(LoadingTest, FillsTheBarWithTheDrawsInOrderThenLoadsHome) {
    LoadingRun run;
    run.Start();
    EXPECT_EQ(run.world.GetTime().targetFrameRate, 60);
    EXPECT_EQ(run.adverts->loads, 1);
    run.RunToRequest();
    const Expected e = Draws(kSeed);
    EXPECT_FLOAT_EQ(run.bar->FillAmount(), std::min(e.progress.back(), 1.0f));
    run.RunToHome();
    ASSERT_EQ(run.homeBuilds, 1);
    EXPECT_EQ(run.world.ActiveScene(), "home");
    EXPECT_FALSE(run.loading) << "home replaced the loading scene";

    std::vector<std::string> lines;
    for (float p : e.progress)
        lines.push_back(Engine::Str("LOADING 01: ", p, "--------", std::min(p, 1.0f)));
    lines.push_back(Engine::Str("LOADING: ", e.progress.back()));
    EXPECT_EQ(run.ProgressLines(), lines);
    // First launch: OpenApp is false, so no advert is even looked for.
    EXPECT_EQ(run.adverts->shows, 0);
    EXPECT_EQ(run.adverts->timerRestarts, 0);
}

TEST(LoadingTest, EachStepWaitsItsDrawnTime) {
    LoadingRun run;
    run.Start();
    const Expected e = Draws(kSeed);
    float total = 0.0f;
    for (float w : e.waits) total += w;
    const int frames = run.RunToHome();
    // Each wait ends on the frame after its time is up; the home scene is asked for after
    // the last wait and built two frames later.
    const float slack = static_cast<float>(e.waits.size() + 3) * kFrame;
    EXPECT_GE(static_cast<float>(frames) * kFrame, total - kFrame);
    EXPECT_LE(static_cast<float>(frames) * kFrame, total + slack);
}

TEST(LoadingTest, TheBarNeverPassesOneWhileTheLoggedProgressMay) {
    // A seed whose last step lands above 1.
    uint64_t seed = 1;
    while (Draws(seed).progress.back() <= 1.0f) ++seed;
    LoadingRun run(seed);
    run.Start();
    run.RunToRequest();
    const float last = Draws(seed).progress.back();
    EXPECT_GT(last, 1.0f);
    EXPECT_LT(last, 1.05f);
    EXPECT_FLOAT_EQ(run.bar->FillAmount(), 1.0f);
    const std::vector<std::string> lines = run.ProgressLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], Engine::Str("LOADING 01: ", last, "--------", 1.0f));
}

TEST(LoadingTest, AReturningPlayerSeesTheAppOpenAdvertOnceAndHomeFollows) {
    LoadingRun run;
    GameData::SetOpenApp(true);
    run.adverts->available = true;
    run.Start();
    run.RunToHome();
    ASSERT_EQ(run.homeBuilds, 1);
    EXPECT_EQ(run.adverts->shows, 1);
    EXPECT_EQ(run.adverts->timerRestarts, 1);
    const Expected e = Draws(kSeed);
    EXPECT_EQ(run.ProgressLines(),
              (std::vector<std::string>{Engine::Str("LOADING 01: ", 0.99f, "--------", 0.99f),
                                        Engine::Str("LOADING: ", 0.99f)}));
    EXPECT_GT(e.progress.size(), 1u) << "without the advert it would have taken longer";
}

TEST(LoadingTest, NoAdvertReadyMeansNoWaitForOne) {
    LoadingRun run;
    GameData::SetOpenApp(true);
    run.Start();
    run.RunToHome();
    EXPECT_EQ(run.adverts->shows, 0);
    EXPECT_EQ(run.ProgressLines().size(), Draws(kSeed).progress.size() + 1);
    EXPECT_GE(run.adverts->availabilityChecks, 1);
}

TEST(LoadingTest, VersionBookkeepingWithTheRootObjectFirst) {
    struct Case {
        const char* name;
        const char* storedVersion;  // nullptr: a fresh store
        bool firstPlay;
        bool newInstallBefore;
        bool newInstallAfter;
    };
    const Case cases[] = {
        {"first launch", nullptr, true, false, true},
        {"same version again", "100", false, false, false},
        {"an update", "090", false, true, false},
    };
    Platform::App().version = "1.0.0";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadingRun run;
        Platform::App().version = "1.0.0";
        if (c.storedVersion) {
            GameData::SetVersion(c.storedVersion);
            GameData::SetFirstPlay(c.firstPlay);
            GameData::SetNewInstall(c.newInstallBefore);
        }
        const int writesBefore = run.sandbox.store.Writes();
        run.Start();
        EXPECT_EQ(GameData::Version(), "100");
        EXPECT_FALSE(GameData::FirstPlay()) << "the root object's check ran first";
        EXPECT_EQ(GameData::NewInstall(), c.newInstallAfter);
        EXPECT_EQ(run.loading->version, "100");
        if (c.storedVersion && std::string(c.storedVersion) == "100") {
            EXPECT_EQ(run.sandbox.store.Writes(), writesBefore) << "nothing to write";
        }
    }
}

}  // namespace
