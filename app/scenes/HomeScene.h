#pragma once

#include "platform/engine.h"

namespace App {

inline constexpr const char* kHomeScene = "home";

// A stand-in home screen until the menus arrive: the title and a play button into "Game".
void BuildHomePlaceholder(Engine::World& world);

}  // namespace App
