#pragma once

#include <string>

#include "platform/engine/World.h"

namespace App {

// The game's string tables ("strings") and rigs ("anims") from `contentDir` into the world's
// localisation and animation library, then the player's language among the tables.
void LoadTextAndRigs(Engine::World& world, const std::string& contentDir);

}  // namespace App
