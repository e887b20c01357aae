/*
 * Turns command-line options and environment variables into scene settings, and registers a
 * builder for each scene. The builders share a slot for the game assets that starts empty; if the
 * game, home or own-level builder finds it so, it loads them. Those three then finish reading the
 * assets, build the scene and report the arrival to the fade, in that order.
 */
#include "app/Scenes.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "app/scenes/GameScene.h"
#include "app/scenes/HomeScene.h"
#include "app/scenes/OwnLevelScene.h"
#include "frame/fade/SceneFade.h"
#include "platform/app.h"

namespace App {

SceneSettings SettingsFrom(const Options& options) {
    SceneSettings s;
    // Assigning through the base reference sets only the DeveloperSwitches part of s.
    static_cast<DeveloperSwitches&>(s) = options;
    auto setting = [](const char* name, std::string& out) {
        // A variable that is unset or empty leaves the field as it was.
        if (const char* value = std::getenv(name); value && *value) out = value;
    };
    setting("INKDOTS_MAX_SDK_KEY", s.maxSdkKey);
    setting("INKDOTS_AD_UNIT_BANNER", s.bannerUnit);
    setting("INKDOTS_AD_UNIT_INTERSTITIAL", s.interstitialUnit);
    setting("INKDOTS_AD_UNIT_REWARDED", s.rewardedUnit);
    setting("INKDOTS_AD_UNIT_APP_OPEN", s.appOpenUnit);
    return s;
}

void RegisterScenes(Engine::World& world, const SceneSettings& settings) {
    // The builders copy the outer pointer. Copies of the inner one would each be null, and a load
    // in one builder would go unseen by the others.
    auto assets = std::make_shared<std::shared_ptr<GameAssets>>();
    auto own = std::make_shared<OwnPlay>();
    world.RegisterScene(kLoadingScene, [assets, settings](Engine::World& w) {
        BuildLoadingScene(w, *assets, settings);
    });
    world.RegisterScene(kGameScene, [assets, settings](Engine::World& w) {
        if (!*assets) *assets = LoadGameAssets(Platform::App().contentDir);
        FinishReading(**assets);
        BuildGameScene(w, **assets, settings);
        Controller::SceneFade::Arrived();
    });
    world.RegisterScene(kHomeScene, [assets, settings, own](Engine::World& w) {
        if (!*assets) *assets = LoadGameAssets(Platform::App().contentDir);
        FinishReading(**assets);
        BuildHomeScene(w, **assets, settings, own);
        Controller::SceneFade::Arrived();
    });
    world.RegisterScene(kOwnLevelScene, [assets, settings, own](Engine::World& w) {
        if (!*assets) *assets = LoadGameAssets(Platform::App().contentDir);
        FinishReading(**assets);
        BuildOwnLevelScene(w, **assets, settings, *own);
        Controller::SceneFade::Arrived();
    });
}

}  // namespace App
