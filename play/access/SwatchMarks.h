#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/widgets/Label.h"

namespace Item {

class ColorItem;

// The name and the colour-blind mark of one swatch, shown as the player's settings ask:
// the colour's name below it, its letter on it (the same letter its painted region carries).
// Both labels are authored hidden.
class SwatchMarks : public Engine::Component {
public:
    Engine::Ref<ColorItem> item;
    Engine::Ref<Engine::Label> nameLabel;
    Engine::Ref<Engine::Label> markLabel;

    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
    bool names_ = false;
    bool marks_ = false;
};

}  // namespace Item
