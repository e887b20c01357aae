#pragma once

#include "app/Cli.h"
#include "platform/engine.h"

namespace App {

inline constexpr const char* kFirstScene = "loading";

// Registers every scene of the game with its authored values.
void RegisterScenes(Engine::World& world, const Options& options);

}  // namespace App
