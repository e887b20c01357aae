// The store review sandbox: requests that complete a couple of frames later, the rating
// dialog over the game, and the store's own display quota.
#include "sandbox/review/SandboxReview.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/scenes/SceneKit.h"
#include "platform/clock.h"
#include "platform/localisation.h"
#include "platform/names.h"
#include "sandbox/review/RatingDialog.h"
#include "services/review/InAppReview.h"
#include "tests/support/FixedClock.h"
#include "tests/support/GameSceneKit.h"

namespace {

using namespace PlayKit;
using Data::GameData;
using TestSupport::FixedClock;

// Puts the store service into a stepped world, so a test can ask, let frames pass and tap the
// dialog as a player would. The service is handed only a directory and settings, yet the quota
// tests move its time by advancing `clock`. Members are built in the order they are declared, so
// the clock is in place before the service is constructed.
struct ReviewSandboxRun : SteppedWorld {
    FixedClock clock{FixedClock::Local(2026, 12, 24, 20, 30)};
    std::string dir;
    Sandbox::SandboxReview service;

    // The settings default to the service's own, and a test names just the field it changes.
    // Canvas size and art are set before any launch, because the tests find the dialog's widgets
    // by name, tap them and compare their sprites.
    ReviewSandboxRun(const std::string& dataDir, Sandbox::SandboxReview::Settings settings = {})
        : dir(dataDir), service(dataDir, settings) {
        world.GetSystem<Engine::RenderSystem>().SetMainCanvasSize(180, 320);
        App::Kit::EnsureArt(world);
    }

    // Asks and returns the request's answer once it came: the error code, and a ticket.
    std::pair<int, std::shared_ptr<Platform::ReviewTicket>> Request(int* framesTaken = nullptr) {
        bool done = false;
        // -999 is neither the granted code 0 nor the steered 3, so a request that never answers
        // fails the comparison instead of passing as one of them.
        std::pair<int, std::shared_ptr<Platform::ReviewTicket>> answer{-999, nullptr};
        service.RequestReviewFlow([&](int code, std::shared_ptr<Platform::ReviewTicket> t) {
            done = true;
            answer = {code, std::move(t)};
        });
        int frames = 0;
        // The limit of ten frames turns a missing answer into a failed expectation instead of an
        // endless loop. An answer given inside the call itself would leave `frames` at 0; one that
        // comes during the second Frame() leaves it at 2.
        while (!done && frames < 10) {
            Frame();
            ++frames;
        }
        if (framesTaken) *framesTaken = frames;
        return answer;
    }
    // Looks the dialog up afresh on each call, so null means that none is active now, whatever an
    // earlier call returned.
    Sandbox::RatingDialog* Dialog() const { return world.FindActive<Sandbox::RatingDialog>(); }
};

// Adds nothing to SceneTest; the name of its own keeps these tests together as one suite.
class SandboxReviewTest : public SceneTest {};

TEST_F(SandboxReviewTest, ARequestCompletesTwoFramesLaterGrantedOrWithTheSteeredCode) {
    ReviewSandboxRun granted(dataDir.string());
    int frames = 0;
    const auto [code, ticket] = granted.Request(&frames);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ticket);
    EXPECT_EQ(frames, 2);

    // Names one setting and leaves the others at their defaults. A refusal must bring a null
    // ticket with its code, since a caller may launch with whatever ticket it holds.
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
    // The callback is the launch's completion, not the player's verdict: it takes no argument, so
    // a caller can't learn from it whether a rating was given.
    run.service.LaunchReviewFlow(*ticket, [&] { launched = true; });
    run.Frame();
    Sandbox::RatingDialog* dialog = run.Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(launched);

    Engine::Object* submit = run.world.FindObject("Submit");
    ASSERT_NE(submit, nullptr);
    run.Tap(*submit);  // nothing chosen yet: the button takes no click
    EXPECT_FALSE(launched);
    // The same Submit button that ignored the tap above works once a star is chosen.
    run.Tap(*run.world.FindObject("Star4"));
    EXPECT_EQ(dialog->Stars(), 4);
    // Checking the star on each side of the choice fixes the edge: with 4 chosen, Star4 is lit and
    // Star5 stays empty.
    EXPECT_EQ(run.world.FindObject("Star4")->Get<Engine::SpriteWidget>()->SpriteName(),
              "rate_star");
    EXPECT_EQ(run.world.FindObject("Star5")->Get<Engine::SpriteWidget>()->SpriteName(),
              "rate_star_empty");
    run.Tap(*run.world.FindObject(Names::kSubmit));
    // Read straight after the tap, before the extra frame below, which is there for the dialog's
    // removal.
    EXPECT_TRUE(launched);
    run.Frame();
    EXPECT_EQ(run.Dialog(), nullptr);
    EXPECT_EQ(ErrorsContaining(""), 0u) << log.Text();
}

// The store's dialog speaks the player's language, and follows a change made while it shows.
TEST_F(SandboxReviewTest, TheDialogIsInThePlayersLanguage) {
    ReviewSandboxRun run(dataDir.string());
    auto& loc = run.world.GetSystem<Engine::Localisation>();
    // More than one must load, since the test switches between two languages. ASSERT stops here,
    // so a missing folder isn't reported as wrong dialog text.
    ASSERT_GT(loc.LoadFolder(std::string(INKDOTS_CONTENT_DIR) + "/strings"), 1);
    ASSERT_TRUE(loc.SetLanguage("fr"));
    // A default-made ticket is enough for this service to launch, so tests that aren't about the
    // request skip it.
    run.service.LaunchReviewFlow(Platform::ReviewTicket{}, [] {});
    run.Frame();
    ASSERT_NE(run.Dialog(), nullptr);
    // Finds the label again on each call, so the reading after the switch to German is not a
    // string kept from before it.
    auto text = [&](const char* name) {
        return run.world.FindObject(name)->Get<Engine::Label>()->Text();
    };
    EXPECT_EQ(text("Title"), "Tu aimes Inkdots ?");
    EXPECT_EQ(text("NotNowText"), "Plus tard");
    EXPECT_EQ(text("SubmitText"), "Envoyer");
    ASSERT_TRUE(loc.SetLanguage("de"));
    // No frame runs between the switch and this reading: the open dialog must already give the new
    // text.
    EXPECT_EQ(text("SubmitText"), "Senden");
}

TEST_F(SandboxReviewTest, TheQuotaStopsAFourthDialogWithinTheYearAndFreesAYearOn) {
    ReviewSandboxRun run(dataDir.string());
    // Launches once, closes the dialog if one came and returns whether it did. The completion is
    // checked in both cases, because a game waiting on a launch that the quota refused would
    // otherwise never go on.
    auto launch = [&] {
        bool launched = false;
        run.service.LaunchReviewFlow(Platform::ReviewTicket{}, [&] { launched = true; });
        run.Frame();
        const bool shown = run.Dialog() != nullptr;
        // "Not now" leaves no rating behind. A submitted one would stop the later dialogs by
        // itself and hide what the quota does.
        if (shown) run.Tap(*run.world.FindObject(Names::kNotNow));
        run.Frame();
        EXPECT_TRUE(launched) << "a launch always completes";
        return shown;
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(launch()) << i;
        // The showings fall on days 0, 30 and 60, and the clock stands at day 90 when the fourth
        // launch is refused.
        run.clock.Advance(std::chrono::hours(24 * 30));
    }
    EXPECT_FALSE(launch());
    // The quota is the store's, kept across runs.
    Sandbox::SandboxReview again(dataDir.string(), {});
    // A second service on the same directory has only the file to go by, so the three times must
    // have been saved.
    EXPECT_EQ(again.ShownWithinYear().size(), 3u);
    // Day 390: the showings are now 390, 360 and 330 days old. Two still count, which leaves one
    // of the three places free.
    run.clock.Advance(std::chrono::hours(24 * 300));  // the first showing is over a year old
    EXPECT_TRUE(launch());
}

TEST_F(SandboxReviewTest, ASubmittedRatingIsRememberedAndNoDialogShowsAfterIt) {
    // Ten dialogs a year keep the quota far from full, so a refusal below can come only from the
    // rating.
    ReviewSandboxRun run(dataDir.string(), {.dialogsPerYear = 10});
    // Launches and answers the dialog with `stars` (0: "Not now"); whether it showed.
    auto launch = [&](int stars) {
        bool launched = false;
        run.service.LaunchReviewFlow(Platform::ReviewTicket{}, [&] { launched = true; });
        run.Frame();
        // Kept only to be compared with null at the end; by then the dialog may be gone, so it
        // must not be dereferenced there.
        Sandbox::RatingDialog* dialog = run.Dialog();
        if (dialog && stars > 0) {
            run.Tap(*run.world.FindObject("Star" + std::to_string(stars)));
            // The chosen stars stay lit as the pointer leaves them.
            run.world.GetInput().PushPointerMove(run.Pointer({0.0f, -500.0f}));
            run.Frame();
            // The first star shows whether the choice survived: it is lit for any rating from 1 to
            // 5.
            EXPECT_EQ(run.world.FindObject("Star1")->Get<Engine::SpriteWidget>()->SpriteName(),
                      "rate_star");
            run.Tap(*run.world.FindObject(Names::kSubmit));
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
    // The logged reason shows that the rating stopped the third launch; the missing dialog alone
    // would not tell.
    EXPECT_EQ(InfosContaining("rated before: nothing shown"), 1u);
    // Kept across runs, beside the quota.
    Sandbox::SandboxReview again(dataDir.string(), {.dialogsPerYear = 10});
    EXPECT_TRUE(again.Rated());
    // The "Not now" and the five-star dialog count, while the refused launch adds no showing.
    EXPECT_EQ(again.ShownWithinYear().size(), 2u);
    // After 400 days both showings have left the year, so nothing but the rating can still hold
    // the dialog back.
    run.clock.Advance(std::chrono::hours(24 * 400));
    EXPECT_FALSE(launch(0)) << "a rating does not expire with the quota";
}

TEST_F(SandboxReviewTest, AQuotaFileWithoutARatingLoadsAndADamagedRatingIsSaid) {
    const std::filesystem::path file = dataDir / Sandbox::SandboxReview::kQuotaFile;
    // The service is built before the file is written, so the results below also show that it
    // reads the file no earlier than it is asked.
    ReviewSandboxRun run(dataDir.string());
    const int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                            Platform::Clock()->Now().time_since_epoch())
                            .count();
    // The unnamed stream closes at the end of the statement, so the text is written out before the
    // service reads it. There is no "rated_us" here, which must mean unrated and not a damaged
    // file.
    std::ofstream(file) << "{\"shown_us\": [" << now << "]}\n";
    EXPECT_FALSE(run.service.Rated());
    EXPECT_EQ(run.service.ShownWithinYear().size(), 1u);
    EXPECT_EQ(ErrorsContaining(""), 0u) << log.Text();

    // Opening the stream again truncates the file, so nothing of the first content remains. A
    // rating of the wrong type counts as none, and an error names the field.
    std::ofstream(file) << "{\"shown_us\": [], \"rated_us\": \"yes\"}\n";
    EXPECT_FALSE(run.service.Rated());
    EXPECT_EQ(ErrorsContaining("\"rated_us\" is not a time"), 1u);
}

// The game as the player met it: five stars at level 4, then level 10 with its new pen.
TEST_F(SandboxReviewTest, AfterAFiveStarRatingLevelTenAsksNothing) {
    // Declared before the screens, so it is destroyed after them: the review controller holds a
    // pointer to it.
    Sandbox::SandboxReview storeReview(dataDir.string(), {});
    GameData::SetLevel(4);
    Screens s(Catalogue(30));
    // From here the game's own flow asks this service. The test never launches the dialog itself,
    // so it covers when the game asks as well.
    Controller::InAppReview::Instance->_reviewManager = &storeReview;
    const auto dialog = [&] { return s.world.FindActive<Sandbox::RatingDialog>(); };
    s.PlayToCompletion();
    s.WaitForPanel();
    // A request takes two frames to complete, so the dialog can't be there at once; the third
    // frame leaves room for the launch.
    s.Frames(3);
    ASSERT_NE(dialog(), nullptr);
    // The dialog lies over the completion panel and must not close it, since the player goes on
    // from that panel's next button.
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
    // A full second is far longer than the two frames a request takes, so the absence below isn't
    // just a dialog still on its way.
    s.Seconds(1.0f);
    EXPECT_EQ(dialog(), nullptr);
    // Shows that the game did ask at level 10 and the service declined. Without this line the test
    // would also pass if the game had never asked.
    EXPECT_EQ(InfosContaining("rated before: nothing shown"), 1u);
}

// Microseconds since the epoch, the unit in which the quota file keeps its times.
int64_t Micros(Platform::WallTime t) {
    return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
}

// `times` is raw JSON placed between the brackets, so a test can pass entries of the wrong type.
// The whole file is replaced, and with it any rating it held.
void WriteQuota(const std::filesystem::path& dir, const std::string& times) {
    std::ofstream(dir / Sandbox::SandboxReview::kQuotaFile) << "{\"shown_us\": [" << times << "]}";
}

TEST_F(SandboxReviewTest, WrongTypedTimesAreNamedAndLeftOutAndTheRestIsKept) {
    ReviewSandboxRun run(dataDir.string());
    // One day is 86400 s times 1000000, or 86,400,000,000 microseconds. That is beyond 32 bits,
    // hence the LL on the first factor.
    const int64_t now = Micros(run.clock.Now()), dayAgo = now - 86400LL * 1000000;
    const std::string file = (dataDir / Sandbox::SandboxReview::kQuotaFile).string();
    WriteQuota(dataDir, "\"yesterday\"");
    // This call reads the file and logs the error, so it has to come before the log is examined.
    EXPECT_TRUE(run.service.ShownWithinYear().empty());
    ASSERT_EQ(Errors().size(), 1u) << log.Text();
    EXPECT_EQ(Errors()[0], "Review sandbox: " + file +
                               ": entry 0 of \"shown_us\" is a string, not a time in "
                               "microseconds; left out");

    log.Clear();
    WriteQuota(dataDir, std::to_string(dayAgo) + ", 1.5, null, " + std::to_string(dayAgo + 1));
    // Entries 1 and 2 drop out and entries 0 and 3 stay, in file order. The last is one
    // microsecond later than the first, so the two can't be confused.
    EXPECT_EQ(run.service.ShownWithinYear(), (std::vector<int64_t>{dayAgo, dayAgo + 1}));
    ASSERT_EQ(Errors().size(), 2u) << log.Text();
    // The first bad entry is described in full and the rest are only counted, so a badly damaged
    // file gives two lines and not one per entry.
    EXPECT_NE(Errors()[0].find("entry 1 of \"shown_us\" is a number"), std::string::npos);
    EXPECT_NE(Errors()[1].find("1 more entries"), std::string::npos);
}

TEST_F(SandboxReviewTest, TimesAheadOfTheClockCountAsNowAndFreeTheQuotaAYearOn) {
    ReviewSandboxRun run(dataDir.string());
    const int64_t now = Micros(run.clock.Now());
    const std::string far = std::to_string(now + 80LL * 365 * 86400 * 1000000);
    // The last number is 2^64 - 1, too large for the signed 64-bit times returned. Wrapped, it
    // would read as -1, long past, and free a place; it must count as ahead of the clock like the
    // other two.
    WriteQuota(dataDir, far + ", " + far + ", 18446744073709551615");
    EXPECT_EQ(run.service.ShownWithinYear(), (std::vector<int64_t>{now, now, now}));
    EXPECT_EQ(log.Containing(Engine::LogLevel::Warning, "3 times shown lie ahead of the clock"), 1u)
        << log.Text();
    auto launch = [&] {
        bool launched = false;
        run.service.LaunchReviewFlow(Platform::ReviewTicket{}, [&] { launched = true; });
        run.Frame();
        const bool shown = run.Dialog() != nullptr;
        if (shown) run.Tap(*run.world.FindObject(Names::kNotNow));
        run.Frame();
        EXPECT_TRUE(launched);
        return shown;
    };
    EXPECT_FALSE(launch()) << "three times now fill the quota";
    // 366 days take the mended times out of the year. Had the file kept the far ones, they would
    // count as now again on every reading and the quota would stay full for decades.
    run.clock.Advance(std::chrono::hours(24 * 366));
    EXPECT_TRUE(launch()) << "a year on they have passed";
}

TEST_F(SandboxReviewTest, MendingTimesAheadOfTheClockKeepsTheRating) {
    ReviewSandboxRun run(dataDir.string());
    const int64_t now = Micros(run.clock.Now());
    const std::string far = std::to_string(now + 80LL * 365 * 86400 * 1000000);
    // Written by hand because WriteQuota has no place for a rating. The far time makes the service
    // mend the file, and that rewrite must carry "rated_us" along.
    std::ofstream(dataDir / Sandbox::SandboxReview::kQuotaFile)
        << "{\"shown_us\": [" << far << "], \"rated_us\": " << now << "}\n";
    bool launched = false;
    run.service.LaunchReviewFlow(Platform::ReviewTicket{}, [&] { launched = true; });
    run.Frames(2);
    EXPECT_TRUE(launched);
    EXPECT_EQ(run.Dialog(), nullptr);
    // A new service sees only what was saved, so a rating kept just in the first one's memory
    // would not pass.
    Sandbox::SandboxReview again(dataDir.string(), {});
    EXPECT_TRUE(again.Rated()) << "the mended times were saved without the rating";
    EXPECT_EQ(again.ShownWithinYear(), (std::vector<int64_t>{now}));
}

TEST_F(SandboxReviewTest, ADialogGoneWithItsSceneStillCompletesTheLaunch) {
    ReviewSandboxRun run(dataDir.string());
    bool launched = false;
    run.service.LaunchReviewFlow(Platform::ReviewTicket{}, [&] { launched = true; });
    ASSERT_NE(run.Dialog(), nullptr);
    // Destroys the dialog with no button tapped, as a scene change would. No frame follows, so the
    // completion must run within the destruction itself.
    run.world.DestroyImmediate(run.Dialog()->GetObject());
    EXPECT_TRUE(launched);
}

}  // namespace
