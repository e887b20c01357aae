#pragma once

#include <memory>

#include "app/scenes/SceneSettings.h"
#include "app/scenes/SharedAssets.h"
#include "platform/engine/World.h"
#include "platform/names.h"

namespace App {

inline constexpr const char* kLoadingScene = Names::kLoadingScene;

// The first scene of every run; it owns the run-wide set-up. It loads the shared assets into
// `assets` (unless loaded already), then creates in this order: the root object, so its
// version check runs before any other creation step; the sound manager, the dot pool and the
// snapshot library (whose start-up fill runs here); the advert manager, the app-open advert
// manager and the analytics logger; last the loading screen, which goes on to "home".
void BuildLoadingScene(Engine::World& world, std::shared_ptr<GameAssets>& assets,
                       const SceneSettings& settings);
// The fade every later scene change goes through (Controller::SceneFade), in the paper's
// colour; the loading scene places it.
void PlaceSceneFade(Engine::World& world);

// On the loading scene's "LevelReading": starts reading the level files once the first frame
// is shown (a scene's first Update runs in the frame after the one that built and drew it).
class StartAfterFirstFrame : public Engine::Component {
public:
    std::shared_ptr<CatalogueReading> reading;
    void Update() override {
        if (reading) reading->Start();
        SetEnabled(false);
    }
};

}  // namespace App
