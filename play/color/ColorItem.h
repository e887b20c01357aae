#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/engine/World.h"
#include "platform/widgets/Button.h"

namespace Item {

// One swatch of the palette: a button that stands for a colour and picks it when tapped.
class ColorItem : public Engine::Component {
public:
    Engine::Color color;
    Engine::Ref<Engine::Button> button;
    // The colour tapped; the scene's author hands it to the drawing controller.
    Engine::Signal<Engine::Color> onPick;

    // Registers OnClick on the button.
    void Awake() override;

    // The swatch stands for `c` and shows it in every button state, so it keeps its colour
    // while touched.
    void SetColor(Engine::Color c);
    // Hides the palette and announces the colour.
    void OnClick();
};

}  // namespace Item
