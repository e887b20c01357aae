// The simulated player on the real road: the app's own scenes from the loading screen on,
// stepped by hand, the player acting only through the pointer queue.
#include "app/autoplay/AutoPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/SandboxServices.h"
#include "app/Scenes.h"
#include "app/Services.h"
#include "app/autoplay/Sight.h"
#include "app/scenes/SharedAssets.h"
#include "backends/sdl/SdlTextRenderer.h"
#include "frame/data/GameData.h"
#include "platform/localisation.h"
#include "platform/names.h"
#include "platform/render/RenderSystem.h"
#include "platform/text.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Widget.h"
#include "play/controller/GameController.h"
#include "tests/support/AppSandbox.h"
#include "tests/support/LogCapture.h"

namespace {

using Data::GameData;
constexpr float kFrame = 1.0f / 60.0f;

// Sets up a world with the app's scenes registered but none loaded, so that a test can put a saved
// level in GameData before Start opens the first scene. The canvas is a quarter of the 720 x 1280
// logical screen in each direction. The sandbox is declared before the world, so it is built first
// and outlives it.
class AutoPlayerTest : public ::testing::Test {
protected:
    AutoPlayerTest() {
        world.GetSystem<Engine::RenderSystem>().SetMainCanvasSize(180, 320);
        world.GetSystem<Engine::TextService>().SetRenderer(
            std::make_unique<Backend::SdlTextRenderer>());
        world.GetSystem<Engine::Localisation>().SetLanguage("en");
        App::RegisterScenes(world, {});
    }

    // Loads the first scene and adds the player to it. The object is kept across scene loads
    // because the run passes through several scenes. The player's fields can still be changed
    // after this returns, as no frame has been stepped yet. Tests that pass 0 levels expect the
    // run to end at the coming-soon screen instead of after a count.
    App::AutoPlayer& Start(int levels, uint64_t seed = 7) {
        world.LoadScene(App::kFirstScene);
        auto& o = world.CreateObject("AutoPlayer");
        o.DontDestroyOnLoad();
        auto& player = o.Add<App::AutoPlayer>();
        player.levels = levels;
        player.seed = seed;
        player.print = [this](const std::string& line) { lines.push_back(line); };
        return player;
    }

    // Steps until the player ends the run; false when it has not within `seconds`.
    bool RunFor(float seconds) {
        // The limit is game time, not wall time: 120 seconds are about 7200 steps, however long
        // they take to compute.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            world.Step(kFrame);
            if (world.QuitRequested()) return true;
        }
        return false;
    }

    // The levels of the summary lines, in order.
    std::vector<int> FinishedLevels() const {
        // A line counts only if it reports at least one dot and one frame and outline_hidden=0.
        // Any other level line is passed over, so a bad level shows up as a missing entry in the
        // result.
        static const std::regex kLine(
            R"(autoplay level=(\d+) dots=[1-9]\d* frames=[1-9]\d* game_s=\d+\.\d\d )"
            R"(wall_ms=\d+\.\d rss_kib=\d+ outline_hidden=0 snapshot=(.*))");
        std::vector<int> levels;
        std::smatch m;
        for (const std::string& line : lines)
            if (std::regex_match(line, m, kLine)) {
                levels.push_back(std::stoi(m[1]));
                // The second group is the snapshot's path, and the file must really be on disk.
                // The check runs again on each call, which is harmless since only the collected
                // lines are read.
                EXPECT_TRUE(std::filesystem::exists(m[2].str())) << line;
            }
        return levels;
    }

    TestSupport::AppSandbox sandbox{"autoplay", /*shippedContent=*/true};
    TestSupport::LogCapture log;
    Engine::World world;
    std::vector<std::string> lines;
};

TEST_F(AutoPlayerTest, FromTheLoadingScreenItFinishesLevelsAndEndsTheRun) {
    App::AutoPlayer& player = Start(3);
    ASSERT_TRUE(RunFor(120.0f)) << "three levels within two minutes of play";
    EXPECT_EQ(FinishedLevels().size(), 3u);
    EXPECT_EQ(FinishedLevels().front(), 1);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(std::regex_match(
        lines.back(), std::regex(R"(autoplay done levels=3 dots=\d+ frames=\d+ game_s=\S+ )"
                                 R"(wall_ms=\S+ speed=\S+ result=ok)")))
        << lines.back();
    EXPECT_FALSE(player.Failed());
    EXPECT_EQ(player.Totals().levels, 3);
    // Every finished play paid its coins (a replay pays again) and the progress was saved.
    EXPECT_EQ(GameData::Coin(), 30);
    // The report follows the balance: all of it earned, nothing spent; and it says so before
    // the visits and closing lines.
    EXPECT_EQ(player.Pace().earned, 30);
    EXPECT_EQ(player.Pace().spent, 0);
    ASSERT_GE(lines.size(), 3u);
    // The run closes with three lines in a fixed order, adverts, visits and done, so the adverts
    // line is third from the end.
    EXPECT_TRUE(std::regex_match(lines[lines.size() - 3],
                                 std::regex(R"(autoplay adverts interstitials=\d+ .* )"
                                            R"(coins=30 earned=30 spent=0)")))
        << lines[lines.size() - 3];
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("autoplay pace ", 0) == 0; }),
              3);
    // Three first plays starting at level 1 would save level 4; the bound of 3 leaves room for a
    // replay among them.
    EXPECT_GE(GameData::Level(), 3);
    EXPECT_EQ(log.Containing(Engine::LogLevel::Warning, "autoplay"), 0u);
}

// The panels of levels 10 and 25 open over the completion panel.
class NewPenPanelTest : public AutoPlayerTest, public ::testing::WithParamInterface<int> {};

// The panel opens after the first finished level, so asking for two levels proves that the player
// got past it: the second can only finish once the panel no longer blocks the way.
TEST_P(NewPenPanelTest, IsClosedAndThePlayGoesOn) {
    const int level = GetParam();
    GameData::SetLevel(level);
    Start(2);
    ASSERT_TRUE(RunFor(90.0f)) << "stalled after the new-pen panel";
    const std::vector<int> finished = FinishedLevels();
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished.front(), level);
    // The second play is either a replay or the next level: after 10 come 10 or 11.
    EXPECT_TRUE(finished.back() == level || finished.back() == level + 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, NewPenPanelTest, ::testing::Values(10, 25));

TEST_F(AutoPlayerTest, LooksRoundTheGalleryTheShopAndTheSettingsAfterItsFirstLevel) {
    GameData::SetLevel(40);  // the newest picture lies twenty rows down the gallery
    Start(2);
    bool newestInView = false, shop = false, settings = false, about = false;
    // Steps by hand instead of through RunFor, because the panels are open only for part of the
    // run and must be looked for after every frame. Each flag stays true once set.
    for (int i = 0; i < 60 * 120 && !world.QuitRequested(); ++i) {
        world.Step(kFrame);
        shop = shop || App::FindShown(world, Names::kPanelShop);
        settings = settings || App::FindShown(world, Names::kPanelSetting);
        about = about || App::FindShown(world, Names::kPanelAbout);
        Engine::Object* scroller = App::FindShown(world, Names::kScroller, Names::kPanelLevel);
        if (!scroller) continue;
        // The scroller's own rectangle is the visible window of the gallery. A label that exists
        // but is scrolled out has its centre outside it and does not count.
        const Engine::UiRect window = scroller->Get<Engine::Widget>()->HitRect();
        std::vector<Engine::Label*> labels;
        scroller->GetAllInChildren(labels);
        for (const Engine::Label* label : labels)
            if (label->GetObject().Name() == Names::kIdText && label->Text() == "40" &&
                label->IsVisible() && window.Contains(label->ScreenRect().Center()))
                newestInView = true;
    }
    EXPECT_TRUE(world.QuitRequested()) << "two levels with a look round between them";
    EXPECT_TRUE(newestInView) << "the gallery scrolled to level 40";
    EXPECT_TRUE(shop);
    EXPECT_TRUE(settings);
    EXPECT_TRUE(about) << "the about page, from the settings";
    EXPECT_EQ(FinishedLevels(), (std::vector<int>{40, 41}));
    // The run says where it went, before its closing line.
    ASSERT_GE(lines.size(), 2u);
    // Home, settings, gallery and shop must each have been visited at least once; adverts, ratings
    // and new-pen panels may be zero, as this test does not require them.
    EXPECT_TRUE(std::regex_match(lines[lines.size() - 2],
                                 std::regex(R"(autoplay visits home=[1-9]\d* settings=[1-9]\d* )"
                                            R"(gallery=[1-9]\d* shop=[1-9]\d* advert=\d+ )"
                                            R"(rating=\d+ new_pen=\d+)")))
        << lines[lines.size() - 2];
}

TEST_F(AutoPlayerTest, AnswersTheStoresRatingDialogAndGoesOn) {
    // The store review of the sandbox: its dialog takes every press until answered.
    App::SandboxServices sandboxed(sandbox.dataDir.string(), {});
    App::Services services;
    sandboxed.AddTo(services);
    // Stays in scope for the whole run, and is destroyed before the services and the sandbox it
    // was built from, which are declared above it.
    App::ServiceInstall install(services);
    GameData::SetLevel(4);  // a level after which the review is asked for
    // The seed is fixed because the last check depends on the answer the player picks. If the way
    // it draws its choices changes, this may need another seed that gives a mark.
    Start(2, 11);
    ASSERT_TRUE(RunFor(90.0f)) << "stalled at the rating dialog";
    EXPECT_EQ(FinishedLevels().size(), 2u);
    EXPECT_EQ(log.Containing(Engine::LogLevel::Info, "rating dialog shown"), 1u);
    EXPECT_EQ(log.Containing(Engine::LogLevel::Info, "Review sandbox: rated "), 1u)
        << "this seed gives a mark";
}

TEST_F(AutoPlayerTest, TheLastLevelLeadsToComingSoonWhereTheRunEnds) {
    const int last = App::LoadGameAssets(INKDOTS_CONTENT_DIR)->totalLevel;
    GameData::SetLevel(last);  // a saved game standing at the last level
    // No level count is given, so the quit that RunFor waits for has to come from reaching the end
    // of the pack.
    App::AutoPlayer& player = Start(0);
    ASSERT_TRUE(RunFor(120.0f));
    EXPECT_EQ(FinishedLevels().back(), last);
    EXPECT_NE(lines.back().find("result=ok"), std::string::npos) << lines.back();
    EXPECT_FALSE(player.Failed());
}

TEST_F(AutoPlayerTest, ARunCountedInFramesWaitsAtComingSoonAfterItsClosingLine) {
    GameData::SetLevel(100000);  // past the pack: the game opens on coming-soon
    App::AutoPlayer& player = Start(0);
    // With this off the player prints its closing line but does not ask the world to quit, so
    // RunFor uses up its 10 seconds and returns false.
    player.quitAtEnd = false;
    EXPECT_FALSE(RunFor(10.0f)) << "the frame count ends this run, not the player";
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("autoplay done levels=0"), std::string::npos) << lines.back();
    // The closing line is already printed by now; closing again must not add a second one, which
    // the count below checks.
    player.Close();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("autoplay done", 0) == 0; }),
              1)
        << "one closing line";
}

TEST_F(AutoPlayerTest, GivesUpNamingWhereItIsStuck) {
    // A scene with nothing in it gives the player nothing to do. Start is not used here because it
    // would load the app's first scene.
    world.RegisterScene("Empty", [](Engine::World&) {});
    world.LoadScene("Empty");
    auto& o = world.CreateObject("AutoPlayer");
    o.DontDestroyOnLoad();
    auto& player = o.Add<App::AutoPlayer>();
    // Shorter than the 3 seconds stepped below, so the stall is noticed with about a second to
    // spare. Giving up also ends the run, which is why RunFor returns true although the player
    // failed.
    player.stallSeconds = 2.0f;
    player.print = [this](const std::string& line) { lines.push_back(line); };
    ASSERT_TRUE(RunFor(3.0f));
    EXPECT_TRUE(player.Failed());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("result=stuck in Empty"), std::string::npos) << lines.back();
    EXPECT_EQ(log.Containing(Engine::LogLevel::Error, "autoplay: no level finished in 2"), 1u);
}

}  // namespace
