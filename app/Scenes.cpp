#include "app/Scenes.h"

#include "app/GameScene.h"
#include "app/HomeScene.h"
#include "frame/root/RootManager.h"

namespace App {

namespace {

// The first scene. The root object is made first so its version check runs before any other
// creation step of the scene.
void BuildLoadingScene(Engine::World& world, const Options& options) {
    auto& root = world.CreateObject("RootManager").Add<PluginManager::RootManager>();
    root.disableLog = options.disableLog;
    root.deleteData = options.deleteData;
    root.isTestAD = options.testAds;
    root.testNotification = options.testNotification;
    world.CreateObject("Main Camera");
}

}  // namespace

void RegisterScenes(Engine::World& world, const Options& options) {
    world.RegisterScene(kFirstScene,
                        [options](Engine::World& w) { BuildLoadingScene(w, options); });
    RegisterGameScene(world, options);
    if (!world.HasScene(kHomeScene)) world.RegisterScene(kHomeScene, BuildHomePlaceholder);
}

}  // namespace App
