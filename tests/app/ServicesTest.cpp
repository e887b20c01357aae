/*
 * Checks that a ServiceInstall puts the given services behind the Platform accessors for as long
 * as it lives, and what answers when none is given. Recording services stand in for real ones and
 * are compared by address. The null services must call back before the request returns, since no
 * frame is stepped here.
 */
#include "app/Services.h"

#include <gtest/gtest.h>

#include "tests/support/RecordingServices.h"

namespace {

TEST(ServiceInstall, EachKindReachesItsOwnServiceUntilTheInstallEnds) {
    TestSupport::RecordingAds ads;
    TestSupport::RecordingAppOpenAds appOpen;
    TestSupport::RecordingAnalytics analytics;
    TestSupport::RecordingAttribution attribution;
    TestSupport::RecordingRemoteConfig remote;
    TestSupport::RecordingNotifications notifications;
    TestSupport::RecordingReview review;
    {
        // The services are passed by position, so this order must follow the fields of
        // App::Services. The inner block ends the install while the recorders are still alive.
        App::ServiceInstall install(
            {&ads, &appOpen, &analytics, &attribution, &remote, &notifications, &review});
        EXPECT_EQ(Platform::Ads(), &ads);
        EXPECT_EQ(Platform::AppOpenAds(), &appOpen);
        EXPECT_EQ(Platform::Analytics(), &analytics);
        EXPECT_EQ(Platform::Attribution(), &attribution);
        EXPECT_EQ(Platform::RemoteConfig(), &remote);
        EXPECT_EQ(Platform::Notifications(), &notifications);
        EXPECT_EQ(Platform::Review(), &review);
    }
    EXPECT_NE(Platform::Ads(), &ads);
    EXPECT_NE(Platform::AppOpenAds(), &appOpen);
    EXPECT_NE(Platform::Analytics(), &analytics);
    EXPECT_NE(Platform::Attribution(), &attribution);
    EXPECT_NE(Platform::RemoteConfig(), &remote);
    EXPECT_NE(Platform::Notifications(), &notifications);
    EXPECT_NE(Platform::Review(), &review);
}

// Without a service the game runs as if it never answered, and nothing waits for ever.
TEST(ServiceInstall, TheNullServicesAnswerAtOnceWithNothing) {
    App::ServiceInstall install({});
    // Starts as true so that the false expected below proves the callback ran, with a null advert.
    bool loaded = true;
    Platform::AppOpenAds()->Load(
        "unit", [&](std::shared_ptr<Platform::AppOpenAd> ad, std::string_view error) {
            loaded = ad != nullptr;
            EXPECT_FALSE(error.empty());
        });
    EXPECT_FALSE(loaded);

    Platform::RemoteConfigService& remote = *Platform::RemoteConfig();
    // Defaults may be text or numbers, but GetValue returns text: 30 comes back as "30", and a key
    // without a default as an empty string.
    remote.SetDefaults({{"AdSetting_level", std::string("1,2")}, {"Time_ResumeGame", 30}});
    bool fetched = false;
    remote.Fetch([&] { fetched = true; });
    EXPECT_TRUE(fetched);
    // The fetch callback reports only that the attempt is over; success has to be read from the
    // status.
    EXPECT_EQ(remote.LastFetchStatus(), Platform::FetchStatus::Failure);
    EXPECT_EQ(remote.GetValue("AdSetting_level"), "1,2");
    EXPECT_EQ(remote.GetValue("Time_ResumeGame"), "30");
    EXPECT_EQ(remote.GetValue("level_show_rate"), "");

    int code = 0;
    Platform::Review()->RequestReviewFlow(
        [&](int errorCode, std::shared_ptr<Platform::ReviewTicket> ticket) {
            code = errorCode;
            EXPECT_FALSE(ticket);
        });
    EXPECT_NE(code, 0);
}

}  // namespace
