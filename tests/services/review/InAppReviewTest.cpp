// The store review prompt: the sequence against the service, and when the drawing controller
// asks for it.
#include "services/review/InAppReview.h"

#include "services/ads/AdsManager.h"
#include "tests/support/GameSceneKit.h"

namespace {

using namespace PlayKit;
using Data::GameData;

// A review service whose operations complete when the test says.
class SteppedReview : public Platform::ReviewService {
public:
    // Callbacks are kept in call order and run when a test calls them: requests[0] answers the
    // first request, with 0 for granted and another code for a failure.
    std::vector<std::function<void(int, std::shared_ptr<Platform::ReviewTicket>)>> requests;
    std::vector<std::function<void()>> launches;
    std::vector<int> launchedTickets;

    void RequestReviewFlow(
        std::function<void(int, std::shared_ptr<Platform::ReviewTicket>)> done) override {
        requests.push_back(std::move(done));
    }
    void LaunchReviewFlow(const Platform::ReviewTicket& ticket,
                          std::function<void()> done) override {
        // The ticket arrives by reference, so its id is copied and nothing here keeps the ticket
        // alive.
        launchedTickets.push_back(ticket.id);
        launches.push_back(std::move(done));
    }
};

// The service is declared before the install and the world, so it still exists when the review
// component is destroyed.
struct ReviewRun {
    SteppedReview service;
    App::ServiceInstall install{{.review = &service}};
    Engine::World world;
    Controller::InAppReview* review = nullptr;

    ReviewRun() {
        review = &world.CreateObject("InAppReview").Add<Controller::InAppReview>();
        world.Step(0.02f);
    }
};

TEST(InAppReview, AGrantedRequestLaunchesWithItsTicketAndLetsGoOfItWhenTheLaunchEnds) {
    ReviewRun run;
    EXPECT_EQ(run.review->_reviewManager, &run.service);
    run.review->Review();
    ASSERT_EQ(run.service.requests.size(), 1u);
    // A step without an answer must not move the sequence on to the launch. The later completions
    // are each followed by one step, in which the sequence has to take them up.
    run.world.Step(0.02f);
    EXPECT_TRUE(run.service.launches.empty());

    auto ticket = std::make_shared<Platform::ReviewTicket>();
    ticket->id = 42;
    run.service.requests[0](0, ticket);
    run.world.Step(0.02f);
    EXPECT_EQ(run.service.launchedTickets, std::vector<int>{42});
    EXPECT_EQ(run.review->_playReviewInfo, ticket);
    EXPECT_TRUE(run.review->IsSequenceRunning(run.review->_reviewCache));

    run.service.launches[0]();
    run.world.Step(0.02f);
    EXPECT_EQ(run.review->_playReviewInfo, nullptr);
    EXPECT_FALSE(run.review->IsSequenceRunning(run.review->_reviewCache));
}

TEST(InAppReview, AFailedRequestEndsSilentlyWithoutALaunch) {
    ReviewRun run;
    TestSupport::LogCapture log;
    run.review->Review();
    // A failed request brings no ticket, so the sequence has to end before the launch, which needs
    // one to refer to.
    run.service.requests[0](-100, nullptr);
    run.world.Step(0.02f);
    EXPECT_TRUE(run.service.launches.empty());
    EXPECT_FALSE(run.review->IsSequenceRunning(run.review->_reviewCache));
    EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

TEST(InAppReview, EveryCallStartsItsOwnSequenceEvenWhileOneWaits) {
    ReviewRun run;
    run.review->Review();
    // The id is copied because the next call overwrites _reviewCache. The first sequence keeps
    // running and can then be reached only through this copy.
    const Engine::SequenceId first = run.review->_reviewCache;
    run.review->Review();
    EXPECT_NE(run.review->_reviewCache, first);
    EXPECT_EQ(run.service.requests.size(), 2u);
    EXPECT_TRUE(run.review->IsSequenceRunning(first));
}

class ReviewAtLevelsTest : public SceneTest {};

// Level 4 is in the built-in show-rate list. Replaying it asks again, so no record is kept of
// levels that have already asked.
TEST_F(ReviewAtLevelsTest, FinishingAListedLevelAsksEveryTimeItIsFinished) {
    GameData::SetLevel(4);
    Screens s(Catalogue(30));
    s.PlayToCompletion();
    // Three frames are enough for the request, which is made at completion; the launch is checked
    // after the panel has opened.
    s.Frames(3);
    EXPECT_EQ(s.review->requests, 1);
    s.WaitForPanel();
    EXPECT_EQ(s.review->launches, 1);
    s.Seconds(0.6f);
    s.Tap(s.Win().replayButton);
    ASSERT_EQ(s.Game().CurrentLevel(), 4);
    s.PlayToCompletion();
    s.Frames(3);
    EXPECT_EQ(s.review->requests, 2);
    // Level 5 is not listed.
    s.WaitForPanel();
    s.Seconds(0.6f);
    s.Tap(s.Win().nextButton);
    ASSERT_EQ(s.Game().CurrentLevel(), 5);
    s.PlayToCompletion();
    s.Frames(3);
    EXPECT_EQ(s.review->requests, 2);
}

// The store's dialog opens over one panel at most: not in the celebration, under which the
// completion panel would open, and not while the pen-unlocked panel covers the completion
// panel; it opens once the panel over the other has closed.
TEST_F(ReviewAtLevelsTest, TheDialogWaitsUntilOnePanelAtMostLiesUnderIt) {
    // Both levels are in the built-in list, but only level 10 also opens the pen-unlocked panel,
    // so it has a second wait to check.
    for (const int level : {4, 10}) {
        SCOPED_TRACE(level);
        // The store is shared by both passes. Emptying it keeps what was saved at level 4 out of
        // the run at level 10.
        store.DeleteAll();
        GameData::SetLevel(level);
        Screens s(Catalogue(30));
        s.PlayToCompletion();
        s.Seconds(1.2f);
        // Request and launch are separate: the request goes out during the celebration, and its
        // granted answer is held back until the panels allow the dialog.
        EXPECT_EQ(s.review->requests, 1);
        EXPECT_EQ(s.review->launches, 0) << "in the celebration";
        s.WaitForPanel();
        ASSERT_TRUE(s.Win().GetObject().ActiveSelf());
        if (level == 10) {
            ASSERT_TRUE(s.Unlock().GetObject().ActiveSelf());
            // The extra two seconds show that the launch is really held back by the open panel and
            // is not just a few frames late.
            s.Seconds(2.0f);
            EXPECT_EQ(s.review->launches, 0) << "over the pen-unlocked panel";
            s.Tap(s.Unlock().closeButton);
            s.WaitUntilHidden(s.Unlock().GetObject());
            s.Frames(2);
        }
        EXPECT_EQ(s.review->launches, 1);
    }
}

TEST_F(ReviewAtLevelsTest, NoRequestWithoutTheAdvertManagerOrWithoutTheReviewComponent) {
    // Each pass leaves out one of the two: first the advert manager, which holds the list of
    // levels, then the review component, which makes the request.
    for (const bool withAds : {false, true}) {
        SCOPED_TRACE(withAds);
        GameData::SetLevel(4);
        Screens s(Catalogue(30), {}, withAds);
        // The component is removed before the level is played, so it is already gone when
        // completion would look for it.
        if (withAds) s.world.DestroyImmediate(*s.world.FindObject("InAppReview"));
        s.PlayToCompletion();
        s.Frames(3);
        EXPECT_EQ(s.review->requests, 0);
    }
}

TEST_F(ReviewAtLevelsTest, AReplacedListOfLevelsHoldsForTheRestOfTheRun) {
    // Level 4 is in the built-in list but not in the new one, so 0 requests shows that the list
    // was replaced and not extended. Level 7 is in the new list alone and asks once.
    for (const auto& [level, asks] : {std::pair{4, 0}, std::pair{7, 1}}) {
        SCOPED_TRACE(level);
        GameData::SetLevel(level);
        Screens s(Catalogue(30));
        // As a fetched "level_show_rate" of "7,12" leaves it.
        PluginManager::AdsManager::Instance->SettingShowRate = {7, 12};
        // The list has to be in place before this call, since the level is looked up when the
        // drawing is completed.
        s.PlayToCompletion();
        s.Frames(3);
        EXPECT_EQ(s.review->requests, asks);
    }
}

}  // namespace
