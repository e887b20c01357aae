#pragma once

#include <cstdint>

#include "platform/engine/World.h"
#include "platform/widgets.h"

namespace Item {

// One gallery thumbnail: a finished level shows its snapshot on a blue frame, the level to
// play next and every later one a gray frame without a picture; each shows its number.
class ItemLevel : public Engine::Component {
public:
    int32_t itemId = 0;
    Engine::Ref<Engine::SpriteWidget> s;
    Engine::Ref<Engine::ImageWidget> levelImage;
    Engine::Ref<Engine::Label> idText;

    void Setup(int id);
};

}  // namespace Item
