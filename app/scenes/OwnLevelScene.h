#pragma once

// The scene that plays one of the player's own drawings: the game scene's play and screen,
// with a completion card of its own that pays nothing and leads back to the drawings.
#include <memory>

#include "app/scenes/SceneSettings.h"
#include "app/scenes/SharedAssets.h"
#include "platform/engine/World.h"

namespace App {

inline constexpr const char* kOwnLevelScene = "Drawing";

// What the home scene hands the drawing scene, and back: kept by the scene registry, not a
// global, for the run.
struct OwnPlay {
    int id = 0;                 // the player level to play
    bool openDrawings = false;  // home opens on the drawings page
};

void BuildOwnLevelScene(Engine::World& world, const GameAssets& assets,
                        const SceneSettings& settings, OwnPlay& play);

}  // namespace App
