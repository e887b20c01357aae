// Banner, interstitial and rewarded placements on the sandbox advertising service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app.h"
#include "tests/services/ads/AdsWorld.h"

namespace {

using AdsKit::AdsWorld;
using Data::GameData;

// The game continues from the callback, so each path must answer true exactly once, whether or not
// an advert appears. Each round breaks a single condition and leaves the others good, so a path
// can't pass for another's reason.
TEST(AdsPlacements, ShowInterstitialLetsTheCallerGoOnInEveryPath) {
    enum class Path { TestSwitch, NoNetwork, Removed, NoneReady, PacingRefused, Shown };
    for (const Path path : {Path::TestSwitch, Path::NoNetwork, Path::Removed, Path::NoneReady,
                            Path::PacingRefused, Path::Shown}) {
        SCOPED_TRACE(static_cast<int>(path));
        AdsWorld::Options options;
        options.testAds = path == Path::TestSwitch;
        // Set before the world is built, so that even the first load fails.
        if (path == Path::NoneReady) options.settings.interstitial.failCode = 204;
        AdsWorld w(options);
        w.Ready();
        // The network goes only after Ready(), with the advert already loaded; the refusal is then
        // due to the network and not to a missing advert.
        if (path == Path::NoNetwork) Platform::App().offline = true;
        if (path == Path::Removed) AdsWorld::SetRemoveAds(true);
        // A saved 4 means level 3 was finished, which the pacing refuses, and a saved 3 means
        // level 2, which it lets through.
        GameData::SetLevel(path == Path::PacingRefused ? 4 : 3);  // after level 3 or 2

        EXPECT_EQ(w.sdk.IsInterstitialReady("inter-unit"), path != Path::NoneReady);
        w.ads->ShowInterstitial(true, false, w.answers.Callback());
        EXPECT_EQ(w.answers.got, std::vector<bool>{true});
        EXPECT_EQ(w.sdk.ShowingFullScreen(), path == Path::Shown);
        w.ads->ShowInterstitial(false, false, nullptr);  // no callback is fine too
    }
}

TEST(AdsPlacements, TheEarlyReturnLogsTheNetworkAndRemovedFlags) {
    AdsWorld w;
    w.Ready();
    AdsWorld::SetRemoveAds(true);
    w.ads->ShowInterstitial(false, false, nullptr);
    // The first word is whether there is a network, the second whether adverts are removed. The
    // two calls flip both, so swapped words would show up only in a mixed case.
    EXPECT_EQ(w.Logged("ShowInterstitial : Return True  True"), 1u);
    Platform::App().offline = true;
    AdsWorld::SetRemoveAds(false);
    w.ads->ShowInterstitial(false, false, nullptr);
    EXPECT_EQ(w.Logged("ShowInterstitial : Return False  False"), 1u);
}

TEST(AdsPlacements, ADisplayedInterstitialRestartsTheResumeTimerAndAClosedOneLoadsAgain) {
    AdsWorld w;
    w.Ready();
    GameData::SetLevel(3);
    w.ads->ShowInterstitial(true, false, nullptr);
    ASSERT_TRUE(w.sdk.ShowingFullScreen());
    w.Frame();
    // The resume flag drops as the advert is displayed, not when it closes: the full-screen advert
    // is still up here, and the next load hasn't been asked for.
    EXPECT_FALSE(w.ads->isTimeAdResume);
    EXPECT_EQ(w.Logged("OnInterstitialDismissedEvent: inter-unit"), 1u);
    EXPECT_EQ(w.sdk.LoadCounts().interstitialLoads, 1);
    w.sdk.CloseFullScreen();
    w.Frames(3);
    // Closing is what asks for the next advert; the count stayed at 1 while the first was up.
    EXPECT_EQ(w.sdk.LoadCounts().interstitialLoads, 2);
    w.Seconds(0.1f);
    EXPECT_TRUE(w.sdk.IsInterstitialReady("inter-unit"));
}

TEST(AdsPlacements, TheThirdLoadFailureInARowStopsReloadsUntilALaterSuccess) {
    AdsWorld::Options options;
    options.settings.interstitial.failCode = 204;
    AdsWorld w(options);
    w.Seconds(2.0f);
    // The failure count goes 1, 2, 3, and the third failure asks for no reload. Without that stop,
    // a unit with no adverts would be asked for again and again.
    EXPECT_EQ(w.sdk.LoadCounts().interstitialLoads, 3) << "the first load and two reloads";
    EXPECT_EQ(w.ads->countLoadInterstitial, 3);

    w.ads->ShowInterstitial(false, false, nullptr);  // a request still loads
    w.Seconds(1.0f);
    // The request adds load 4. It fails too but gets no reloads, as the count is already past its
    // limit.
    EXPECT_EQ(w.sdk.LoadCounts().interstitialLoads, 4);

    w.sdk.Settings().interstitial.failCode = 0;
    w.ads->ShowInterstitial(false, false, nullptr);
    w.Seconds(1.0f);
    // Load 5 succeeds and sets the count back to 0, which is what allows reloads again.
    EXPECT_EQ(w.ads->countLoadInterstitial, 0);
    // After a success, failures get their two reloads again.
    w.sdk.Settings().interstitial.failCode = -5001;
    GameData::SetLevel(3);
    w.ads->ShowInterstitial(true, false, nullptr);
    w.sdk.CloseFullScreen();
    w.Seconds(2.0f);
    // Closing the advert asks for load 6, which fails; its two reloads are 7 and 8, and the count
    // stands at 3 again.
    EXPECT_EQ(w.sdk.LoadCounts().interstitialLoads, 8);
    EXPECT_EQ(w.ads->countLoadInterstitial, 3);
}

TEST(AdsPlacements, TheRewardedOutcomes) {
    enum class Path {
        TestSwitch,
        NoNetwork,
        Watched,
        ClosedEarly,
        DisplayFailure,
        OverlayClosed,
        Timeout,
        ReadyOnTheLastFrame
    };
    struct Case {
        Path path;
        std::vector<bool> answers;
    };
    // True comes only for a reward and false only when the wait runs out. In the other cases the
    // caller hears nothing, so code that needs to go on can't rely on an answer.
    for (const Case& c : {Case{Path::TestSwitch, {true}}, Case{Path::NoNetwork, {}},
                          Case{Path::Watched, {true}}, Case{Path::ClosedEarly, {}},
                          Case{Path::DisplayFailure, {}}, Case{Path::OverlayClosed, {}},
                          Case{Path::Timeout, {false}}, Case{Path::ReadyOnTheLastFrame, {}}}) {
        SCOPED_TRACE(static_cast<int>(c.path));
        AdsWorld::Options options;
        options.testAds = c.path == Path::TestSwitch;
        const bool waits = c.path == Path::OverlayClosed || c.path == Path::Timeout ||
                           c.path == Path::ReadyOnTheLastFrame;
        // A wait needs no advert ready when it starts, and the one it asks for to come late.
        if (waits) options.settings.rewarded.failCode = 204;
        options.settings.rewarded.displayFailure = c.path == Path::DisplayFailure;
        AdsWorld w(options);
        w.Ready();
        if (c.path == Path::NoNetwork) Platform::App().offline = true;
        if (waits) {
            w.sdk.Settings().rewarded.failCode = 0;
            // The wait lasts five seconds. A load of 4.99 s just makes it, and one of 30 s comes
            // far too late, which also leaves the overlay open long enough to be closed by hand.
            w.sdk.Settings().rewarded.latency = c.path == Path::ReadyOnTheLastFrame ? 4.99f : 30.0f;
        }
        // Noted from the service's own event, so the answer's frame can be compared with the frame
        // of the reward.
        int64_t rewardFrame = -1;
        w.sdk.rewarded.rewardReceived.Add(
            [&](const Platform::AdInfo&) { rewardFrame = w.world.GetTime().frameCount; });

        w.ads->ShowVideoReward(w.answers.Callback());
        EXPECT_EQ(w.OverlayShown(), waits);
        if (c.path == Path::ClosedEarly) {
            // Half a second is too short to earn the reward, so this close counts as an early one.
            w.Seconds(0.5f);
            w.sdk.CloseFullScreen();
        }
        if (c.path == Path::OverlayClosed) {
            w.Seconds(1.0f);
            w.closeButton->onClick();
            EXPECT_FALSE(w.OverlayShown());
            EXPECT_EQ(w.Logged("STATE: 05 False"), 1u);
        }
        // Six seconds outlast the five-second wait, so an answer that a closed overlay should have
        // prevented would have come by now.
        w.Seconds(6.0f);
        EXPECT_EQ(w.answers.got, c.answers);
        EXPECT_FALSE(w.OverlayShown());

        if (c.path == Path::Watched) {
            ASSERT_EQ(w.answers.frames.size(), 1u);
            EXPECT_EQ(w.answers.frames[0], rewardFrame + 1) << "one frame after the reward";
            w.sdk.CloseFullScreen();
            w.Frames(3);
            EXPECT_EQ(w.answers.got.size(), 1u) << "closing after the reward pays nothing more";
        }
        if (c.path == Path::DisplayFailure) {
            EXPECT_EQ(w.Logged("Rewarded ad failed to display with error code: AD_DISPLAY_FAILED"),
                      1u);
        }
        // The advert opens about five seconds in, so it has run for only about one of the six and
        // no reward is due yet. That is why this case expects no answer although an advert is
        // showing.
        if (c.path == Path::ReadyOnTheLastFrame) {
            EXPECT_EQ(w.Logged("STATE: 01 "), 1u);
            EXPECT_EQ(w.Logged("STATE: 03 "), 0u);
            EXPECT_TRUE(w.sdk.ShowingFullScreen());
        }
        if (c.path == Path::Timeout) {
            EXPECT_EQ(w.Logged("STATE: 03 "), 1u);
        }
    }
}

TEST(AdsPlacements, TheRewardedWaitLastsFiveSecondsOfFixedStepsWhateverTheFrameRate) {
    AdsWorld::Options options;
    options.settings.rewarded.failCode = 204;
    AdsWorld w(options);
    w.Ready();
    w.log.Clear();
    w.ads->ShowVideoReward(w.answers.Callback());
    // Long frames: the wait counts frames, not seconds.
    for (int frame = 1; frame < 250; ++frame) w.world.Step(0.1f);
    EXPECT_TRUE(w.answers.got.empty());
    EXPECT_TRUE(w.OverlayShown());
    w.world.Step(0.1f);
    EXPECT_EQ(w.answers.got, std::vector<bool>{false});
    // One line per frame, from 5 down to 0.02: the value is logged before the frame's step is
    // taken off.
    EXPECT_EQ(w.log.Containing(Engine::LogLevel::Info, "TIMER_RUN : "), 250u) << w.log.Text();
    EXPECT_EQ(w.Logged("TIMER_RUN : 5"), 1u);
    EXPECT_EQ(w.Logged("TIMER_RUN : 0.02"), 1u);
}

TEST(AdsPlacements, ASecondRewardedRequestReplacesTheFirstsCallback) {
    AdsWorld::Options options;
    options.settings.rewarded.failCode = 204;
    AdsWorld w(options);
    w.Ready();
    w.sdk.Settings().rewarded.failCode = 0;
    // Half a second falls well inside the wait, so both requests are still open when the advert
    // arrives.
    w.sdk.Settings().rewarded.latency = 0.5f;
    std::vector<int> paid;
    w.ads->ShowVideoReward([&](bool ok) { paid.push_back(ok ? 1 : -1); });
    w.ads->ShowVideoReward([&](bool ok) { paid.push_back(ok ? 2 : -2); });
    w.Seconds(3.0f);
    // The first caller hears nothing, not even false, which would have put a -1 in the list.
    EXPECT_EQ(paid, std::vector<int>{2});
}

TEST(AdsPlacements, TheCloseButtonDoesNothingWhileTheOverlayIsHidden) {
    AdsWorld w;
    w.Ready();
    // A hidden overlay means there is no wait to cancel, so a stray click must not run the
    // cancelling path, which logs "STATE: 05".
    w.closeButton->onClick();
    EXPECT_EQ(w.log.Containing(Engine::LogLevel::Info, "STATE: 05"), 0u);
}

TEST(AdsPlacements, TheBannerShowsOnlyOnceTheSdkIsReadyAndAdvertsAreNotRemoved) {
    AdsWorld w;
    w.Frame();  // Start: the SDK is asked to initialise
    w.ads->ShowBanner();
    w.Ready();
    // The early request is dropped, not remembered: the SDK becoming ready doesn't show the banner
    // by itself, so it has to be asked for again.
    EXPECT_FALSE(w.sdk.BannerVisible()) << "asked too early: it stays hidden";
    w.ads->ShowBanner();
    EXPECT_TRUE(w.sdk.BannerVisible());
    EXPECT_TRUE(w.ads->isLoadingBanner);

    // Hidden by hand first, so that the banner could be visible below only if the refused call had
    // shown it.
    w.sdk.HideBanner("banner-unit");
    Platform::App().offline = true;
    w.ads->ShowBanner();
    EXPECT_FALSE(w.sdk.BannerVisible()) << "hidden again without a network";
    Platform::App().offline = false;
    AdsWorld::SetRemoveAds(true);
    // The network is back by now, so the removed adverts are the sole reason left to refuse.
    w.ads->ShowBanner();
    EXPECT_FALSE(w.sdk.BannerVisible());
}

TEST(AdsPlacements, PaidImpressionsAreReportedToAnalyticsAndAttribution) {
    AdsWorld::Options options;
    options.settings.interstitial.revenue = 0.0015;
    options.settings.interstitial.network = "Sandbox Mediation";
    AdsWorld w(options);
    w.Ready();
    GameData::SetLevel(3);
    w.ads->ShowInterstitial(true, false, nullptr);
    w.Frame();

    // The order matters here, because the parameters read below are those of the second event.
    ASSERT_EQ(w.analytics.events, (std::vector<std::string>{"INTERSTITIAL_ADS", "ad_impression"}));
    const auto& p = w.analytics.parameters[1];
    const std::vector<std::string> names{"ad_platform", "ad_source", "ad_unit_name",
                                         "ad_format",   "value",     "currency"};
    // ASSERT, because the lines below index into the list and would read past a shorter one.
    ASSERT_EQ(p.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(p[i].name, names[i]);
    EXPECT_EQ(std::get<std::string>(p[0].value), "AppLovin");
    EXPECT_EQ(std::get<std::string>(p[1].value), "Sandbox Mediation");
    EXPECT_EQ(std::get<std::string>(p[2].value), "inter-unit");
    EXPECT_EQ(std::get<std::string>(p[3].value), "INTER");
    EXPECT_EQ(std::get<double>(p[4].value), 0.0015);
    EXPECT_EQ(std::get<std::string>(p[5].value), "USD");

    ASSERT_EQ(w.attribution.revenues.size(), 1u);
    EXPECT_EQ(w.attribution.revenues[0].source, "applovin_max_sdk");
    EXPECT_EQ(w.attribution.revenues[0].revenue, 0.0015 / 1000000.0);
    EXPECT_EQ(w.attribution.revenues[0].currency, "USD");
    EXPECT_EQ(w.Logged("=> Adjust Value : 0.0015"), 1u);
}

// An interstitial's revenue reaches attribution only by way of the analytics report, so without a
// logger neither gets it. Banner and rewarded revenue behaves differently, as the next test shows.
TEST(AdsPlacements, WithoutAnAnalyticsLoggerAnInterstitialsRevenueGoesNowhere) {
    AdsWorld::Options options;
    options.analyticsLogger = false;
    AdsWorld w(options);
    w.Ready();
    GameData::SetLevel(3);
    w.ads->ShowInterstitial(true, false, nullptr);
    w.Frame();
    EXPECT_TRUE(w.analytics.events.empty());
    EXPECT_TRUE(w.attribution.revenues.empty());
}

TEST(AdsPlacements,
     WithoutAnAnalyticsLoggerBannerAndRewardedRevenueGoesToAttributionAndIsSaidOnce) {
    AdsWorld::Options options;
    options.analyticsLogger = false;
    AdsWorld w(options);
    w.Ready();
    const Platform::AdInfo paid{"reward-unit", "Sandbox Mediation", "REWARDED", 0.002};
    // The events are raised directly on the SDK, so no advert has to be shown and the amounts are
    // the test's own.
    w.sdk.rewarded.revenuePaid(paid);
    w.sdk.banner.revenuePaid({"banner-unit", "Sandbox Mediation", "BANNER", 0.001});
    w.sdk.rewarded.revenuePaid(paid);
    EXPECT_TRUE(w.analytics.events.empty());
    EXPECT_EQ(w.attribution.revenues.size(), 3u);
    // Three impressions without a logger give a single warning, so a long session doesn't fill the
    // log.
    EXPECT_EQ(w.log.Containing(Engine::LogLevel::Warning, "no analytics logger"), 1u)
        << w.log.Text();
}

}  // namespace
