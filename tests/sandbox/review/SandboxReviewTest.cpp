// The store review sandbox: requests that complete a couple of frames later, the rating
// dialog over the game, and the store's own display quota.
#include "sandbox/review/SandboxReview.h"

#include <chrono>
#include <fstream>

#include "app/scenes/SceneKit.h"
#include "platform/clock.h"
#include "platform/names.h"
#include "sandbox/review/RatingDialog.h"
#include "services/review/InAppReview.h"
#include "tests/support/FixedClock.h"
#include "tests/support/GameSceneKit.h"

namespace {

using namespace PlayKit;
using Data::GameData;
using TestSupport::FixedClock;

struct ReviewSandboxRun : SteppedWorld {
    FixedClock clock{FixedClock::Local(2026, 12, 24, 20, 30)};
    std::string dir;
    Sandbox::SandboxReview service;

    ReviewSandboxRun(const std::string& dataDir, Sandbox::SandboxReview::Settings settings = {})
        : dir(dataDir), service(dataDir, settings) {
        world.GetSystem<Engine::RenderSystem>().SetMainCanvasSize(180, 320);
        App::Kit::EnsureArt(world);
    }

    // Asks and returns the request's answer once it came: the error code, and a ticket.
    std::pair<int, std::shared_ptr<Platform::ReviewTicket>> Request(int* framesTaken = nullptr) {
        bool done = false;
        std::pair<int, std::shared_ptr<Platform::ReviewTicket>> answer{-999, nullptr};
        service.RequestReviewFlow([&](int code, std::shared_ptr<Platform::ReviewTicket> t) {
            done = true;
            answer = {code, std::move(t)};
        });
        int frames = 0;
        while (!done && frames < 10) {
            Frame();
            ++frames;
        }
        if (framesTaken) *framesTaken = frames;
        return answer;
    }
    Sandbox::RatingDialog* Dialog() const { return world.FindActive<Sandbox::RatingDialog>(); }
};

class SandboxReviewTest : public SceneTest {};

TEST_F(SandboxReviewTest, ARequestCompletesTwoFramesLaterGrantedOrWithTheSteeredCode) {
    ReviewSandboxRun granted(dataDir.string());
    int frames = 0;
    const auto [code, ticket] = granted.Request(&frames);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ticket);
    EXPECT_EQ(frames, 2);

    ReviewSandboxRun refused(dataDir.string(), {.requestError = 3});
    const auto [refusedCode, none] = refused.Request();
    EXPECT_EQ(refusedCode, 3);
    EXPECT_FALSE(none);
}

TEST_F(SandboxReviewTest, TheDialogShowsOverTheGameAndCompletesTheLaunchWhenItCloses) {
    ReviewSandboxRun run(dataDir.string());
    const auto ticket = run.Request().second;
    ASSERT_TRUE(ticket);
    bool launched = false;
    run.service.LaunchReviewFlow(*ticket, [&] { launched = true; });
    run.Frame();
    Sandbox::RatingDialog* dialog = run.Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(launched);

    Engine::Object* submit = run.world.FindObject("Submit");
    ASSERT_NE(submit, nullptr);
    run.Tap(*submit);  // nothing chosen yet: the button takes no click
    EXPECT_FALSE(launched);
    run.Tap(*run.world.FindObject("Star4"));
    EXPECT_EQ(dialog->Stars(), 4);
    EXPECT_EQ(run.world.FindObject("Star4")->Get<Engine::SpriteWidget>()->SpriteName(),
              "rate_star");
    EXPECT_EQ(run.world.FindObject("Star5")->Get<Engine::SpriteWidget>()->SpriteName(),
              "rate_star_empty");
    run.Tap(*run.world.FindObject("Submit"));
    EXPECT_TRUE(launched);
    run.Frame();
    EXPECT_EQ(run.Dialog(), nullptr);
    EXPECT_EQ(ErrorsContaining(""), 0u) << log.Text();
}

TEST_F(SandboxReviewTest, TheQuotaStopsAFourthDialogWithinTheYearAndFreesAYearOn) {
    ReviewSandboxRun run(dataDir.string());
    auto launch = [&] {
        bool launched = false;
        run.service.LaunchReviewFlow(Platform::ReviewTicket{}, [&] { launched = true; });
        run.Frame();
        const bool shown = run.Dialog() != nullptr;
        if (shown) run.Tap(*run.world.FindObject(Names::kNotNow));
        run.Frame();
        EXPECT_TRUE(launched) << "a launch always completes";
        return shown;
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(launch()) << i;
        run.clock.Advance(std::chrono::hours(24 * 30));
    }
    EXPECT_FALSE(launch());
    // The quota is the store's, kept across runs.
    Sandbox::SandboxReview again(dataDir.string(), {});
    EXPECT_EQ(again.ShownWithinYear().size(), 3u);
    run.clock.Advance(std::chrono::hours(24 * 300));  // the first showing is over a year old
    EXPECT_TRUE(launch());
}

TEST_F(SandboxReviewTest, ASubmittedRatingIsRememberedAndNoDialogShowsAfterIt) {
    ReviewSandboxRun run(dataDir.string(), {.dialogsPerYear = 10});
    // Launches and answers the dialog with `stars` (0: "Not now"); whether it showed.
    auto launch = [&](int stars) {
        bool launched = false;
        run.service.LaunchReviewFlow(Platform::ReviewTicket{}, [&] { launched = true; });
        run.Frame();
        Sandbox::RatingDialog* dialog = run.Dialog();
        if (dialog && stars > 0) {
            run.Tap(*run.world.FindObject("Star" + std::to_string(stars)));
            // The chosen stars stay lit as the pointer leaves them.
            run.world.GetInput().PushPointerMove(run.Pointer({0.0f, -500.0f}));
            run.Frame();
            EXPECT_EQ(run.world.FindObject("Star1")->Get<Engine::SpriteWidget>()->SpriteName(),
                      "rate_star");
            run.Tap(*run.world.FindObject("Submit"));
        } else if (dialog) {
            run.Tap(*run.world.FindObject(Names::kNotNow));
        }
        run.Frames(2);
        EXPECT_TRUE(launched) << "a launch always completes";
        return dialog != nullptr;
    };
    EXPECT_TRUE(launch(0));
    EXPECT_FALSE(run.service.Rated()) << "\"Not now\" is no rating";
    EXPECT_TRUE(launch(5));
    EXPECT_TRUE(run.service.Rated());
    EXPECT_FALSE(launch(0));
    EXPECT_EQ(InfosContaining("rated before: nothing shown"), 1u);
    // Kept across runs, beside the quota.
    Sandbox::SandboxReview again(dataDir.string(), {.dialogsPerYear = 10});
    EXPECT_TRUE(again.Rated());
    EXPECT_EQ(again.ShownWithinYear().size(), 2u);
    run.clock.Advance(std::chrono::hours(24 * 400));
    EXPECT_FALSE(launch(0)) << "a rating does not expire with the quota";
}

TEST_F(SandboxReviewTest, AQuotaFileWithoutARatingLoadsAndADamagedRatingIsSaid) {
    const std::filesystem::path file = dataDir / Sandbox::SandboxReview::kQuotaFile;
    ReviewSandboxRun run(dataDir.string());
    const int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                            Platform::Clock()->Now().time_since_epoch())
                            .count();
    std::ofstream(file) << "{\"shown_us\": [" << now << "]}\n";
    EXPECT_FALSE(run.service.Rated());
    EXPECT_EQ(run.service.ShownWithinYear().size(), 1u);
    EXPECT_EQ(ErrorsContaining(""), 0u) << log.Text();

    std::ofstream(file) << "{\"shown_us\": [], \"rated_us\": \"yes\"}\n";
    EXPECT_FALSE(run.service.Rated());
    EXPECT_EQ(ErrorsContaining("\"rated_us\" is not a time"), 1u);
}

// The game as the player met it: five stars at level 4, then level 10 with its new pen.
TEST_F(SandboxReviewTest, AfterAFiveStarRatingLevelTenAsksNothing) {
    Sandbox::SandboxReview storeReview(dataDir.string(), {});
    GameData::SetLevel(4);
    Screens s(Catalogue(30));
    Controller::InAppReview::Instance->_reviewManager = &storeReview;
    const auto dialog = [&] { return s.world.FindActive<Sandbox::RatingDialog>(); };
    s.PlayToCompletion();
    s.WaitForPanel();
    s.Frames(3);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(s.Win().GetObject().ActiveSelf());
    s.Tap(*s.world.FindObject("Star5"));
    s.Tap(*s.world.FindObject("Submit"));
    s.Frames(2);
    EXPECT_EQ(dialog(), nullptr);
    s.Tap(s.Win().nextButton);

    GameData::SetLevel(10);
    s.Game().LoadLevel();
    s.PlayToCompletion();
    s.WaitForPanel();
    s.Tap(s.Unlock().closeButton);
    s.Seconds(1.0f);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(InfosContaining("rated before: nothing shown"), 1u);
}

TEST_F(SandboxReviewTest, ADialogGoneWithItsSceneStillCompletesTheLaunch) {
    ReviewSandboxRun run(dataDir.string());
    bool launched = false;
    run.service.LaunchReviewFlow(Platform::ReviewTicket{}, [&] { launched = true; });
    ASSERT_NE(run.Dialog(), nullptr);
    run.world.DestroyImmediate(run.Dialog()->GetObject());
    EXPECT_TRUE(launched);
}

}  // namespace
