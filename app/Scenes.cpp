#include "app/Scenes.h"

#include <memory>

#include "app/scenes/GameScene.h"
#include "app/scenes/HomeScene.h"
#include "platform/app.h"

namespace App {

SceneSettings SettingsFrom(const Options& options) {
    SceneSettings s;
    s.disableLog = options.disableLog;
    s.deleteData = options.deleteData;
    s.testAds = options.testAds;
    s.testNotification = options.testNotification;
    s.quickLevel = options.quickLevel;
    s.verboseServices = options.verboseServices;
    return s;
}

void RegisterScenes(Engine::World& world, const SceneSettings& settings) {
    auto assets = std::make_shared<std::shared_ptr<GameAssets>>();
    world.RegisterScene(kLoadingScene, [assets, settings](Engine::World& w) {
        BuildLoadingScene(w, *assets, settings);
    });
    world.RegisterScene(kGameScene, [assets, settings](Engine::World& w) {
        if (!*assets) *assets = LoadGameAssets(Platform::App().contentDir);
        BuildGameScene(w, **assets, settings);
    });
    world.RegisterScene(kHomeScene, [assets, settings](Engine::World& w) {
        if (!*assets) *assets = LoadGameAssets(Platform::App().contentDir);
        BuildHomeScene(w, **assets, settings);
    });
}

}  // namespace App
