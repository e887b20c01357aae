#pragma once

#include <string>

#include "platform/engine/Signal.h"
#include "platform/widgets/Widget.h"

namespace Engine {

// A button on the widget of its object (which it makes take input). A press that starts on
// the button and is released on it is a click; released elsewhere it is none. The button tints
// its target widget with the colour of its state (through the widget's `stateTint`, so it
// multiplies the widget's own colour) and, for a sprite widget, shows the face (atlas sprite
// name) of the state; an empty face name falls back to the normal face.
class Button : public Component, public PointerHandler {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color hoverColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.82f, 0.82f, 0.82f, 1.0f};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.8f};
    std::string normalSprite;
    std::string hoverSprite;
    std::string pressedSprite;
    std::string disabledSprite;
    float pressedScale = 0.95f;  // the target's scale while pressed, relative to its rest scale
    // The widget tinted and given the faces; the widget on this object when empty.
    Ref<Widget> target;
    // Click handlers; adding the same (object, method) twice adds nothing.
    Signal<> onClick;

    // A disabled button shows its disabled look and takes no clicks.
    void SetInteractable(bool interactable);
    bool IsInteractable() const { return interactable_; }
    // Every state's face at once.
    void SetSprites(const std::string& name);
    void SetNormalSprite(const std::string& name);
    State GetState() const { return state_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerPress(bool pressed) override;
    void OnPointerHover(bool over) override;
    void OnPointerClick() override;

private:
    void Refresh();
    Widget* Target();

    State state_ = State::Normal;
    bool interactable_ = true;
    bool pressed_ = false;
    bool over_ = false;
    bool scaled_ = false;
    Vec3 restScale_ = Vec3::One();
};

}  // namespace Engine
