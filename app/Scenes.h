#pragma once

#include "app/Cli.h"
#include "app/scenes/LoadingScene.h"
#include "app/scenes/SceneSettings.h"
#include "platform/engine/World.h"

namespace App {

inline constexpr const char* kFirstScene = kLoadingScene;

// What the scene authors take from the command line.
SceneSettings SettingsFrom(const Options& options);

// Registers every scene of the game with its authored values. The scenes share one set of
// assets, loaded by the first of them that is built.
void RegisterScenes(Engine::World& world, const SceneSettings& settings);

}  // namespace App
