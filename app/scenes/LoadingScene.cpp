#include "app/scenes/LoadingScene.h"

#include "app/scenes/GameScene.h"
#include "app/scenes/SceneKit.h"
#include "frame/root/RootManager.h"
#include "platform/app.h"
#include "platform/render/Camera.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AdjustManager.h"
#include "services/analytics/HandleFireBase.h"
#include "services/appopen/AppOpenAdManager.h"

namespace App {

namespace {

// Stands in for the loading screen: goes on to the game once the scene has started, so the
// root object's scene-start step (log switch, data wipe) has run first.
class GoOnToGame : public Engine::Component {
public:
    void Start() override { GetWorld().LoadScene(kGameScene); }
};

}  // namespace

void BuildLoadingScene(Engine::World& world, std::shared_ptr<GameAssets>& assets,
                       const SceneSettings& settings) {
    auto& root = world.CreateObject("RootManager").Add<PluginManager::RootManager>();
    root.disableLog = settings.disableLog;
    root.deleteData = settings.deleteData;
    root.isTestAD = settings.testAds;
    root.testNotification = settings.testNotification;

    Kit::EnsureArt(world);
    if (!assets) assets = LoadGameAssets(Platform::App().contentDir);
    PlaceRunWideSet(world, *assets);

    world.CreateObject("AdsManager").Add<PluginManager::AdsManager>();
    world.CreateObject("AppOpenAdManager").Add<AppOpenAdManager>();
    world.CreateObject("HandleFireBase").Add<PluginManager::HandleFireBase>();
    // The attribution service answers after the loading scene has gone: its logger stays.
    Engine::Object& adjust = world.CreateObject("AdjustManager");
    adjust.DontDestroyOnLoad();
    auto& attribution = adjust.Add<PluginManager::AdjustManager>();
    attribution.appToken = settings.attributionToken;
    attribution.verboseLog = settings.verboseServices;

    world.CreateObject("Main Camera").Add<Engine::Camera>().backgroundColor = {0.96f, 0.95f, 0.92f,
                                                                               1.0f};
    world.CreateObject("Loading").Add<GoOnToGame>();
}

}  // namespace App
