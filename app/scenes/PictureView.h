#pragma once

#include <memory>

#include "level/data/LevelData.h"
#include "platform/engine/World.h"
#include "play/picture/PanelPicture.h"

namespace App {

// The finished-picture view, authored hidden above everything at `depth`: the picture large on
// its card, its name and level, and the save, replay, save-replay and back buttons. The
// gallery opens it with PanelPicture::Show.
UI_Panel::PanelPicture& BuildPictureView(Engine::World& world, Engine::Object* parent,
                                         std::shared_ptr<const Data::LevelData> catalogue,
                                         int depth);

}  // namespace App
