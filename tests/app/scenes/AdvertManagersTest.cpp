// The advert managers as the loading scene places them: the rewarded wait's overlay and its
// close button, pressed through the real input path.
#include "app/scenes/AdvertManagers.h"

#include <gtest/gtest.h>

#include "app/scenes/SceneKit.h"
#include "services/ads/AdsManager.h"
#include "services/appopen/AppOpenAdManager.h"
#include "tests/support/GameSceneKit.h"

namespace {

// Places the advert managers in a bare world with a recording ads service and follows one rewarded
// wait from request to dismissal. The service is never ready, so the request raises the overlay
// instead of an advert. A tap on the close button must hide the overlay, log the state and leave
// the caller's callback unused.
class AdvertManagersTest : public PlayKit::SceneTest {};

TEST_F(AdvertManagersTest, TheRewardedWaitsOverlayClosesFromItsButton) {
    PlayKit::SteppedWorld s;
    TestSupport::AssumeOnline online;
    TestSupport::RecordingAds service;
    service.ready = false;
    App::ServiceInstall install({.ads = &service});
    App::SceneSettings settings;
    settings.appOpenUnit = "open-unit";
    s.world.Build([&] {
        App::Kit::EnsureArt(s.world);
        App::PlaceAdvertManagers(s.world, settings);
    });
    // The managers are reached through their Instance pointers, read only after this first frame.
    s.Frame();
    PluginManager::AdsManager& ads = *PluginManager::AdsManager::Instance;
    EXPECT_EQ(ads.Max_VideoReward, "sandbox-rewarded");
    EXPECT_EQ(AppOpenAdManager::Instance->AD_UNIT_ID, "open-unit");
    Engine::Object* overlay = ads._loadingAds.Get();
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->ActiveInHierarchy());
    EXPECT_TRUE(overlay->SurvivesSceneLoad()) << "it goes with the advert manager";

    int answers = 0;
    ads.ShowVideoReward([&](bool) { ++answers; });
    EXPECT_TRUE(overlay->ActiveInHierarchy());
    s.Frames(5);
    ASSERT_TRUE(ads.btn_X_ads);
    s.Tap(ads.btn_X_ads);
    EXPECT_FALSE(overlay->ActiveInHierarchy());
    EXPECT_EQ(log.Containing(Engine::LogLevel::Info, "STATE: 05 False"), 1u);
    // Keeps stepping long after the tap, so an answer that comes late, from a wait still running,
    // would be counted too.
    s.Frames(300);
    EXPECT_EQ(answers, 0) << "a wait closed by the player answers nothing";
}

}  // namespace
