#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpriteWidget.h"

namespace Item {

class ColorItem;

// The name and the colour-blind pattern of one swatch, shown as the player's settings ask:
// the colour's name below it, the pattern of its place in the row on it (the pattern its
// painted region carries). Both are authored hidden.
class SwatchMarks : public Engine::Component {
public:
    Engine::Ref<ColorItem> item;
    Engine::Ref<Engine::Label> nameLabel;
    Engine::Ref<Engine::SpriteWidget> pattern;
    size_t slot = 0;  // the swatch's place in the row: which colour of a list it shows

    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
    bool names_ = false;
    bool patterns_ = false;
};

}  // namespace Item
