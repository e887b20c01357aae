#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/widgets/Button.h"

namespace Item {

// One swatch of the palette: a button that stands for a colour and picks it when tapped.
class ColorItem : public Engine::Component {
public:
    Engine::Color color;
    Engine::Ref<Engine::Button> button;

    // Registers OnClick on the button.
    void Awake() override;

    // The swatch stands for `c` and shows it in every button state, so it keeps its colour
    // while touched.
    void SetColor(Engine::Color c);
    // Hides the palette and hands the colour to the drawing controller.
    void OnClick();
};

}  // namespace Item
