// The whole road of the adverts in the real scenes on the sandbox services: the home screen's
// banner, an interstitial after level 2's next button, the rewarded wait, a rewarded advert
// paying the +20 claim, an app-open advert when the app comes back with the remote switch on,
// and a shop pen earned by watching. Each step is saved as a screenshot under the test output
// folder's "adverts".
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "app/AdSandbox.h"
#include "app/Content.h"
#include "app/Scenes.h"
#include "frame/data/GameData.h"
#include "menus/shop/ItemShop.h"
#include "menus/shop/PanelShop.h"
#include "platform/names.h"
#include "services/ads/AdsManager.h"
#include "services/appopen/AppOpenAdManager.h"
#include "tests/support/GameSceneKit.h"

namespace {

using Data::GameData;
using PluginManager::AdsManager;

class AdvertRoad : public PlayKit::SceneTest {};

struct Road : PlayKit::SteppedWorld {
    explicit Road(const Sandbox::SandboxSettings& settings) {
        world.GetSystem<Engine::RenderSystem>().SetMainCanvasSize(720, 1280);
        world.GetSystem<Engine::TextService>().SetRenderer(
            std::make_unique<Backend::SdlTextRenderer>());
        App::LoadTextAndRigs(world, INKDOTS_CONTENT_DIR);
        world.GetSystem<Engine::Localisation>().SetLanguage("en");
        services = std::make_unique<App::AdSandbox>(world, settings);
        App::Services kinds;
        services->AddTo(kinds);
        install = std::make_unique<App::ServiceInstall>(kinds);
        App::RegisterScenes(world, App::SceneSettings{});
        world.LoadScene(App::kFirstScene);
        Frames(3);
    }

    Controller::UI& Ui() const { return *Controller::UI::Instance; }
    Controller::GameController& Game() const { return *Controller::GameController::Instance; }
    UI_Panel::PanelWin& Win() const { return *Ui().panelWin; }

    // Holds the finger on the picture until the stage or layer ends.
    bool TraceCurrent() {
        Press(PlayKit::Screens::kPicture);
        int frames = 0;
        while (!Ui().colorPicker->ActiveSelf() && !Game().win && frames++ < 5000) Frame();
        Release(PlayKit::Screens::kPicture);
        return frames < 5000;
    }
    void PlayToPanel() {
        ASSERT_TRUE(TraceCurrent());
        while (!Game().win) {
            Tap(Ui().colorItems[0]);
            ASSERT_TRUE(TraceCurrent());
        }
        Seconds(Controller::GameController::kWinDelay + 0.7f);
        ASSERT_TRUE(Win().GetObject().ActiveSelf());
    }
    Engine::Object* CloseButton() {
        Engine::Object* stage = world.FindObject(Sandbox::kStageName);
        return stage
                   ? stage->Find(std::string(Sandbox::kCardName) + "/" + Sandbox::kCloseButtonName)
                   : nullptr;
    }
    void Save(const std::string& name) {
        const std::string dir = std::string(INKDOTS_OUTPUT_DIR) + "/adverts";
        std::filesystem::create_directories(dir);
        Engine::WritePngFile(dir + "/" + name,
                             world.GetSystem<Engine::RenderSystem>().MainCanvas().ReadBack());
    }

    TestSupport::AssumeOnline online;
    std::unique_ptr<App::AdSandbox> services;
    std::unique_ptr<App::ServiceInstall> install;
};

TEST_F(AdvertRoad, BannerInterstitialRewardedClaimAppOpenOnReturnAndAShopPen) {
    const std::string remote = (dataDir / "remote.json").string();
    std::ofstream(remote) << R"({"AdSetting_time_normal": "45,45,50,55,55",
        "AdSetting_play": "2,2,2,2,2", "AdSetting_level": "2,15,35,60,100",
        "AdSetting_ResumeGame": "1", "Time_ResumeGame": "5",
        "level_show_rate": "4,10,26,56,100,186"})";
    Sandbox::SandboxSettings settings;
    settings.remoteConfig.url = Sandbox::SandboxRemoteConfig::FileUrl(remote);
    settings.rewarded.failCode = 204;  // none ready when the claim is pressed: the wait shows
    Road road(settings);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (AdsManager::AdSetting_Resume != 1 && std::chrono::steady_clock::now() < end) {
        road.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(AdsManager::AdSetting_Resume, 1) << "the remote switch arrived";
    for (int i = 0; i < 1000 && road.world.ActiveScene() != App::kHomeScene; ++i) road.Frame();
    ASSERT_EQ(road.world.ActiveScene(), App::kHomeScene);
    road.Seconds(1.0f);
    EXPECT_TRUE(road.services->ads.BannerVisible()) << "the home screen shows the banner";
    road.Save("0_home_banner.png");
    road.Tap(*road.world.FindObject(Names::kPlayButton));
    // Through the paper the scenes fade by.
    for (int i = 0; i < 60 && road.world.ActiveScene() != App::kGameScene; ++i) road.Frame();
    ASSERT_EQ(road.world.ActiveScene(), App::kGameScene);
    EXPECT_TRUE(road.services->ads.BannerVisible()) << "it stays in every scene";

    // Level 1: no interstitial after it; level 2: one after its next button.
    road.PlayToPanel();
    road.Tap(road.Win().nextButton);
    EXPECT_FALSE(road.services->ads.ShowingFullScreen());
    road.PlayToPanel();
    road.Tap(road.Win().nextButton);
    road.Frames(2);
    ASSERT_TRUE(road.services->ads.ShowingFullScreen());
    road.Save("1_interstitial_after_level_2.png");
    // The close button shows after a few seconds; until then the card takes every press.
    ASSERT_TRUE(road.CloseButton());
    EXPECT_FALSE(road.CloseButton()->ActiveSelf());
    road.Seconds(3.1f);
    ASSERT_TRUE(road.CloseButton()->ActiveInHierarchy());
    road.Tap(*road.CloseButton());
    road.Frames(2);
    EXPECT_FALSE(road.services->ads.ShowingFullScreen());

    // Level 3: the claim waits for a rewarded advert, shows it and pays 20 more.
    road.PlayToPanel();
    const int coins = GameData::Coin();
    road.services->ads.Settings().rewarded.failCode = 0;
    road.services->ads.Settings().rewarded.latency = 1.5f;
    road.Tap(road.Win().watchClaimButton);
    road.Seconds(0.5f);
    Engine::Object* overlay = road.world.FindObject("_loadingAds");
    ASSERT_TRUE(overlay && overlay->ActiveInHierarchy()) << "the rewarded wait's overlay";
    road.Save("2_rewarded_wait.png");
    road.Seconds(1.5f);
    EXPECT_FALSE(overlay->ActiveSelf());
    ASSERT_TRUE(road.services->ads.ShowingFullScreen());
    road.Save("3_rewarded_advert.png");
    road.Seconds(5.2f);
    EXPECT_EQ(GameData::Coin(), coins + 20);
    road.Save("4_reward_earned.png");
    road.Tap(*road.CloseButton());
    road.Frames(3);
    EXPECT_FALSE(road.Win().GetObject().ActiveSelf()) << "the claim went on to the next level";
    road.Save("5_after_the_claim.png");

    // Away and back, with the resume gate open again: the app-open advert loaded at start.
    road.Seconds(5.0f);
    ASSERT_TRUE(AppOpenAdManager::Instance->IsAdAvailable());
    road.world.SetFocus(false);
    road.Frame();
    road.world.SetFocus(true);
    road.Frames(2);
    EXPECT_TRUE(road.services->appOpenAds.ShowingAd());
    road.Save("6_app_open_on_return.png");
    road.Seconds(2.1f);
    road.Tap(*road.CloseButton());
    road.Frames(2);
    EXPECT_FALSE(road.services->appOpenAds.ShowingAd());
    EXPECT_FALSE(AppOpenAdManager::Instance->IsAdAvailable()) << "a new one is on its way";
    road.Seconds(1.5f);
    EXPECT_TRUE(AppOpenAdManager::Instance->IsAdAvailable());

    // Home, then a pen of the shop earned by watching three rewarded adverts.
    road.Tap(road.Ui().panelGame->homeButton);
    for (int i = 0; i < 60 && road.world.ActiveScene() != App::kHomeScene; ++i) road.Frame();
    ASSERT_EQ(road.world.ActiveScene(), App::kHomeScene);
    road.Seconds(1.0f);
    road.Tap(*road.world.FindObject(Names::kShopButton));
    road.Seconds(0.7f);
    UI_Panel::PanelShop* shop = nullptr;
    for (Engine::Object* root : road.world.Roots())
        if (!shop) shop = root->GetInChildren<UI_Panel::PanelShop>(/*includeInactive=*/true);
    ASSERT_TRUE(shop);
    for (int watch = 0; watch < 3; ++watch) {
        road.Seconds(2.0f);  // the next rewarded advert has loaded
        road.Tap(shop->shopList[3]->button);
        road.Seconds(1.0f);
        ASSERT_TRUE(road.services->ads.ShowingFullScreen()) << watch;
        if (watch == 0) road.Save("7_shop_rewarded_advert.png");
        road.Seconds(4.5f);
        ASSERT_TRUE(road.CloseButton());
        road.Tap(*road.CloseButton());
        road.Frames(2);
    }
    EXPECT_EQ(GameData::GetPenWatch(3), 3);
    road.Save("8_shop_pen_earned.png");
}

}  // namespace
