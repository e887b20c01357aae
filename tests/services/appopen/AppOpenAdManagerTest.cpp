// App-open adverts: loading, showing, the return-to-foreground gate and the revenue reports.
#include "services/appopen/AppOpenAdManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Services.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/HandleFireBase.h"
#include "tests/support/AppSandbox.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingServices.h"

namespace {

using PluginManager::AdsManager;

// The recorders are declared before the install and the world, so they outlive the components that
// call them. The log capture also precedes the world and therefore takes in the lines written
// while it is built.
struct AppOpenWorld {
    explicit AppOpenWorld(bool withAdsManager = true, bool withAnalytics = true) {
        // The switch is static and keeps its value from one world to the next, so it is put back
        // to 0 here. A test that wants another value has to set it after constructing the world.
        AdsManager::AdSetting_Resume = 0;
        world.Build([&] {
            if (withAnalytics)
                world.CreateObject("HandleFireBase").Add<PluginManager::HandleFireBase>();
            if (withAdsManager) ads = &world.CreateObject("AdsManager").Add<AdsManager>();
            manager = &world.CreateObject("AppOpenAdManager").Add<AppOpenAdManager>();
            manager->AD_UNIT_ID = "open-unit";
        });
        world.Step(0.02f);  // Start: subscribed to the app-state notices
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest step count. Without it, a quotient just under a whole
        // number would be cut down and lose a step; 1.0 s gives 50 steps.
        for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) world.Step(0.02f);
    }
    // Counts lines equal to the whole text, unlike LogCapture's Containing, which accepts a part
    // of a line.
    size_t Logged(std::string_view text) const {
        size_t n = 0;
        for (const auto& line : log.Lines()) n += line.text == text ? 1 : 0;
        return n;
    }

    TestSupport::AppSandbox app{"appopen"};
    TestSupport::LogCapture log;
    TestSupport::RecordingAppOpenAds service;
    TestSupport::RecordingAnalytics analytics;
    TestSupport::RecordingAttribution attribution;
    TestSupport::RecordingRemoteConfig remote;
    App::ServiceInstall install{{.appOpenAds = &service,
                                 .analytics = &analytics,
                                 .attribution = &attribution,
                                 .remoteConfig = &remote}};
    Engine::World world;
    AdsManager* ads = nullptr;
    AppOpenAdManager* manager = nullptr;
};

TEST(AppOpenAdManager, TheForegroundGate) {
    // An advert is shown when the switch is at least 1, the manager's resume flag is up and an
    // advert is held. The timer restart needs the first two alone: switch 2 with no advert shows
    // nothing, yet the timer starts again.
    struct Case {
        int resumeSwitch;
        bool resumeFlag;
        bool held;
        bool shown;
        bool timerRestarted;
    };
    for (const Case c : {Case{0, true, true, false, false}, Case{-1, true, true, false, false},
                         Case{1, false, true, false, false}, Case{1, true, true, true, true},
                         Case{2, true, false, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.resumeSwitch << c.resumeFlag << c.held);
        AppOpenWorld w;
        AdsManager::AdSetting_Resume = c.resumeSwitch;
        std::shared_ptr<TestSupport::RecordingAppOpenAds::Ad> ad;
        if (c.held) {
            w.manager->LoadAd();
            ad = w.service.Answer();
        }
        // Running the resume timer takes the flag down. Its length is 5 and only one second passes
        // below, so the flag is still down when the app returns.
        if (!c.resumeFlag) w.ads->RunTimerResumeAds();
        w.Seconds(1.0f);
        // Starting the timer above already logged "TIME: 5". Clearing the log leaves the later
        // count to what the return to the foreground causes.
        w.log.Clear();

        w.service.appStateChanged(Platform::AppState::Background);
        EXPECT_EQ(w.Logged("App State is Background"), 1u);
        w.service.appStateChanged(Platform::AppState::Foreground);
        EXPECT_EQ(w.Logged("App State is Foreground"), 1u);
        EXPECT_EQ(w.Logged("Resume: AdSetting_Resume " + std::to_string(c.resumeSwitch)), 1u);
        EXPECT_EQ(ad ? ad->shows : 0, c.shown ? 1 : 0);
        EXPECT_EQ(w.Logged("TIME: 5"), c.timerRestarted ? 1u : 0u);
        if (c.resumeSwitch >= 1 && c.resumeFlag && !c.held) {
            EXPECT_EQ(w.Logged("NULL IsAdAvailable False"), 1u);
        }
    }
}

TEST(AppOpenAdManager, WithoutAnAdvertManagerTheForegroundShowsNothing) {
    AppOpenWorld w(/*withAdsManager=*/false);
    // The switch is on and an advert is held, so the missing manager is the one thing that keeps
    // the advert from showing.
    AdsManager::AdSetting_Resume = 1;
    w.manager->LoadAd();
    auto ad = w.service.Answer();
    w.service.appStateChanged(Platform::AppState::Foreground);
    EXPECT_EQ(ad->shows, 0);
}

TEST(AppOpenAdManager, AFailedLoadIsLoggedAndNotRetried) {
    AppOpenWorld w;
    w.manager->LoadAd();
    w.service.Answer("No fill.");
    // A second of steps gives a retry time to happen; the list of loads must still have a single
    // entry.
    w.Seconds(1.0f);
    EXPECT_FALSE(w.manager->IsAdAvailable());
    EXPECT_EQ(w.service.loads, std::vector<std::string>{"open-unit"});
    EXPECT_EQ(w.Logged("Failed to load the ad. (reason: No fill.)"), 1u);
    EXPECT_EQ(w.Logged("========ERROR LOAD AD RESUME ========= "), 1u);
    EXPECT_EQ(w.Logged("LOAD AD: No fill."), 1u);
}

TEST(AppOpenAdManager, DismissalAndFailureToPresentDropTheAdvertAndLoadANewOne) {
    for (const bool dismissed : {true, false}) {
        SCOPED_TRACE(dismissed);
        AppOpenWorld w;
        w.manager->LoadAd();
        auto ad = w.service.Answer();
        w.manager->ShowAdIfAvailable();
        ASSERT_EQ(ad->shows, 1);
        // The showing flag goes up when the service reports the advert as presented, not when Show
        // is called. Until then a second call goes through and shows reaches 2.
        w.manager->ShowAdIfAvailable();  // before presented: not refused
        EXPECT_EQ(ad->shows, 2);
        ad->presented();
        EXPECT_TRUE(w.manager->IsShowingAd());
        w.manager->ShowAdIfAvailable();
        // The refusal line also appears while an advert is held, hence True: here the reason is
        // that one is already on screen.
        EXPECT_EQ(w.Logged("NULL IsAdAvailable True"), 1u);
        if (dismissed)
            ad->dismissed();
        else
            ad->failedToPresent("busy");
        EXPECT_FALSE(w.manager->IsAdAvailable());
        // Dismissal lowers the flag, but a failure to present does not touch it. As presented()
        // raised it earlier in this test, it is still true after the failure.
        EXPECT_EQ(w.manager->IsShowingAd(), !dismissed) << "a failure leaves the flag as it was";
        // The second load has been asked for but not answered, which is why no advert is available
        // yet.
        EXPECT_EQ(w.service.loads.size(), 2u);
        EXPECT_EQ(
            w.Logged(dismissed ? "Closed app open ad" : "Failed to present the ad (reason: busy)"),
            1u);
    }
}

TEST(AppOpenAdManager, APaidImpressionIsReportedToAttributionThenAnalytics) {
    AppOpenWorld w;
    w.manager->LoadAd();
    auto ad = w.service.Answer();
    w.manager->ShowAdIfAvailable();
    // The amount comes in millionths of the currency unit, so 1234567 stands for 1.234567.
    ad->paid(1234567, "EUR");

    EXPECT_EQ(w.Logged("Received paid event. (currency: EUR, value: 1234567"), 1u);
    ASSERT_EQ(w.attribution.revenues.size(), 1u);
    const Platform::AdRevenue& record = w.attribution.revenues[0];
    EXPECT_EQ(record.source, "admob_sdk");
    // Single precision, then widened: not the double quotient.
    EXPECT_EQ(record.revenue, static_cast<double>(1234567.0f / 1000000.0f));
    // 1234567 is below 2^24 and fits a float exactly, so the difference comes from rounding the
    // quotient to single precision. Analytics, further down, gets the double quotient; merging the
    // two calculations would break one of the checks.
    EXPECT_NE(record.revenue, 1.234567);
    EXPECT_EQ(record.currency, "EUR");
    EXPECT_EQ(w.Logged("=> Adjust Value : 1234567"), 1u);

    ASSERT_EQ(w.analytics.events, std::vector<std::string>{"ad_impression"});
    const auto& p = w.analytics.parameters[0];
    // The size is asserted first because the checks below go by index, which also fixes the order
    // of the parameters. std::get throws if a value has another type, so a number sent as text
    // would fail too.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].name, "ad_platform");
    EXPECT_EQ(std::get<std::string>(p[0].value), "ADMOD");
    EXPECT_EQ(p[1].name, "ad_source");
    EXPECT_EQ(std::get<std::string>(p[1].value), "admod");
    EXPECT_EQ(p[2].name, "value");
    EXPECT_EQ(std::get<double>(p[2].value), 1.234567);
    EXPECT_EQ(p[3].name, "currency");
    EXPECT_EQ(std::get<std::string>(p[3].value), "USD");
}

TEST(AppOpenAdManager, WithoutAnAnalyticsLoggerRevenueGoesToAttributionAndIsSaidOnce) {
    AppOpenWorld w(/*withAdsManager=*/true, /*withAnalytics=*/false);
    w.manager->LoadAd();
    auto ad = w.service.Answer();
    w.manager->ShowAdIfAvailable();
    ad->paid(1000, "USD");
    // The second payment shows that the warning is not repeated, while attribution still receives
    // both amounts.
    ad->paid(2000, "USD");
    EXPECT_TRUE(w.analytics.events.empty());
    EXPECT_EQ(w.attribution.revenues.size(), 2u);
    EXPECT_EQ(w.log.Containing(Engine::LogLevel::Warning, "no analytics logger"), 1u)
        << w.log.Text();
}

TEST(AppOpenAdManager, ADuplicateRemovesItselfAndTheFirstKeepsItsAdvert) {
    AppOpenWorld w;
    w.manager->LoadAd();
    w.service.Answer();
    w.world.Build([&] { w.world.CreateObject("AppOpenAdManager 2").Add<AppOpenAdManager>(); });
    w.world.Step(0.02f);
    EXPECT_EQ(AppOpenAdManager::Instance.Get(), w.manager);
    EXPECT_TRUE(w.manager->IsAdAvailable());
    // A duplicate AdsManager logs the same text. In this world the app-open manager is the one
    // component added twice, so the line comes from its copy.
    EXPECT_EQ(w.Logged("AdsManager : Instance != this"), 1u);
}

}  // namespace
