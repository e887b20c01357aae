#pragma once

#include "platform/engine/World.h"
#include "platform/widgets/Button.h"
#include "play/access/PanelComfort.h"

namespace App {

// The help and comfort settings page, authored hidden above the settings card at `depth`: a
// card of six rows (hints, colour names, colour letters, reduced motion, left-handed, larger
// text), each a caption and a toggle, and a close button. `openButton` (a row of the settings
// card) opens it; the returned panel sits on `parent`, which stays active.
UI_Panel::PanelComfort& BuildComfortPage(Engine::World& world, Engine::Object& parent,
                                         Engine::Button* openButton, int depth);

}  // namespace App
