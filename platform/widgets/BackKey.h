#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/engine/World.h"
#include "platform/widgets/Button.h"

namespace Engine {

// The back button of a screen or panel: the back key (Esc, a phone's back button) clicks it.
// Of the back keys enabled on active objects, the one whose button is drawn highest (its
// widget's depth; the key enabled last among equals) answers, so a panel opened over a screen
// closes before the screen below it goes back. While a text field has the keyboard, the back
// key only leaves the field.
class BackKey : public Component {
public:
    // Clicked on back, as a tap would (its own click sound and handlers); the button on this
    // object when empty. Not clicked while it cannot be pressed.
    Ref<Button> button;
    // Called on back, for a panel without a button to press.
    Signal<> onBack;

    // Whether this key answers the next back press.
    bool IsTop() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
