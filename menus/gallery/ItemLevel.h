#pragma once

#include <cstdint>
#include <memory>

#include "menus/gallery/OutlineCache.h"
#include "platform/engine/World.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpriteWidget.h"

namespace Item {

// One gallery thumbnail: a finished level shows its snapshot on a blue frame, the level to
// play next and every later one a gray frame with a faint outline of the picture to come;
// each shows its number.
class ItemLevel : public Engine::Component {
public:
    int32_t itemId = 0;
    Engine::Ref<Engine::SpriteWidget> s;
    Engine::Ref<Engine::ImageWidget> levelImage;
    Engine::Ref<Engine::Label> idText;
    // The locked card's outline; shared by every card of the gallery. Optional.
    Engine::Ref<Engine::ImageWidget> outline;
    std::shared_ptr<OutlineCache> outlines;

    void Setup(int id);
};

}  // namespace Item
