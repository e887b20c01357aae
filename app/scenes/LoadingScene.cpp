#include "app/scenes/LoadingScene.h"

#include "app/scenes/AdvertManagers.h"
#include "app/scenes/SceneKit.h"
#include "frame/fade/SceneFade.h"
#include "frame/loading/Loading.h"
#include "frame/root/RootManager.h"
#include "menus/home/PanelSettingMore.h"
#include "platform/app.h"
#include "platform/render/Camera.h"
#include "platform/widgets/InputLayer.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AdjustManager.h"
#include "services/analytics/HandleFireBase.h"
#include "services/appopen/AppOpenAdManager.h"

namespace App {

namespace {

// The loading screen's advert calls, each skipped while its run-wide manager is missing.
class RunWideAdverts : public Controller::LoadingAdverts {
public:
    void LoadAppOpenAd() override {
        if (AppOpenAdManager* m = AppOpenAdManager::Instance.Get()) m->LoadAd();
    }
    bool IsAppOpenAdAvailable() override {
        AppOpenAdManager* m = AppOpenAdManager::Instance.Get();
        // A missing manager reads as no advert, so the caller gets false.
        return m && m->IsAdAvailable();
    }
    void ShowAppOpenAd() override {
        if (AppOpenAdManager* m = AppOpenAdManager::Instance.Get()) m->ShowAdIfAvailable();
    }
    void RestartResumeTimer() override {
        if (PluginManager::AdsManager* m = PluginManager::AdsManager::Instance.Get())
            m->RunTimerResumeAds();
    }
};

// The title art over the progress bar, centred on any screen shape.
void BuildLoadingScreen(Engine::World& world,
                        const std::shared_ptr<Controller::LoadingAdverts>& ads) {
    Engine::Object& root = world.CreateObject("Loading");
    Kit::AnchorTo(root, Engine::Pivot::Center, {});
    Kit::Sprite(world, "Logo", &root, {0.0f, 200.0f}, "logo", {420.0f, 420.0f}, 1);
    Kit::Text(world, "Title", &root, {0.0f, -60.0f}, "Inkdots", 104, Kit::kInk, 1);
    Engine::Object& bar = Kit::Node(world, "Bar", &root, {0.0f, -300.0f});
    Kit::Sliced(world, "Track", &bar, {}, "progress_bg", {500.0f, 40.0f}, 24.0f, 40.0f / 48.0f, 1);
    Engine::SpriteWidget& fill = Kit::Sliced(world, "Fill", &bar, {}, "progress_fill",
                                             {500.0f, 40.0f}, 24.0f, 40.0f / 48.0f, 2);
    // Switched from sliced to filled so that progress shows through the fill amount, not by
    // resizing: 0 starts the bar empty and 0.5 would fill half of its 500 units.
    fill.type = Engine::SpriteWidget::Type::Filled;
    fill.color = {0.36f, 0.80f, 0.42f, 1.0f};
    fill.SetFillAmount(0.0f);
    Kit::Term(world, "LoadingText", &bar, {0.0f, -64.0f}, "LOADING", 36, Kit::kInk, 1).color.a =
        0.7f;
    auto& loading = root.Add<Controller::Loading>();
    loading.fill = fill;
    // The component shares ownership of the adapter, which keeps it alive after BuildLoadingScene
    // has returned.
    loading.adverts = ads;
}

}  // namespace

// Scene changes fade through the paper from here on (the loading scene itself comes up at
// once). Above every panel, under the rating dialog and the adverts.
void PlaceSceneFade(Engine::World& world) {
    Engine::Object& o = world.CreateObject("SceneFade");
    auto& fade = o.Add<Controller::SceneFade>();
    Engine::Object& sheetObject = world.CreateObject("Sheet", &o);
    constexpr int kDepth = 800;
    sheetObject.Add<Engine::InputLayer>().depth = kDepth;
    auto& sheet = sheetObject.Add<Controller::FadeSheet>();
    sheet.size = {8000.0f, 8000.0f};
    sheet.color = Kit::kPaper;
    sheet.depth = kDepth;
    sheet.raycastTarget = true;
    auto& tween = sheetObject.Add<Engine::TweenAlpha>();
    tween.curve = Engine::Ease::EaseInOut;
    tween.SetEnabled(false);
    fade.sheet = sheet;
    fade.tween = tween;
    sheetObject.SetActive(false);
}

void BuildLoadingScene(Engine::World& world, std::shared_ptr<GameAssets>& assets,
                       const SceneSettings& settings) {
    auto& root = world.CreateObject("RootManager").Add<PluginManager::RootManager>();
    root.disableLog = settings.disableLog;
    root.deleteData = settings.deleteData;
    root.isTestAD = settings.testAds;
    root.testNotification = settings.testNotification;

    // The player's language before any label is made.
    UI_Panel::PanelSettingMore::ApplySavedLanguage(world);
    Kit::EnsureArt(world);
    // The first frame needs none of the level files: they are read once it is shown.
    if (!assets) assets = LoadGameAssets(Platform::App().contentDir, true);
    if (assets->reading)
        world.CreateObject("LevelReading").Add<StartAfterFirstFrame>().reading = assets->reading;
    PlaceRunWideSet(world, *assets);

    PlaceAdvertManagers(world, settings);
    PlaceSceneFade(world);
    world.CreateObject("HandleFireBase").Add<PluginManager::HandleFireBase>();
    // The attribution service answers after the loading scene has gone: its logger stays.
    Engine::Object& adjust = world.CreateObject("AdjustManager");
    adjust.DontDestroyOnLoad();
    auto& attribution = adjust.Add<PluginManager::AdjustManager>();
    attribution.appToken = settings.attributionToken;
    attribution.verboseLog = settings.verboseServices;

    world.CreateObject("Main Camera").Add<Engine::Camera>().backgroundColor = {0.96f, 0.95f, 0.92f,
                                                                               1.0f};
    BuildLoadingScreen(world, std::make_shared<RunWideAdverts>());
}

}  // namespace App
