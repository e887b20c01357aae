/*
 * Turns pointer events into one of four visual states and shows that state on a target widget
 * through tint, sprite face and scale. Press, hover, disabling and the setters store their input
 * and then call Refresh, which derives the look afresh from what is stored. Clicks reach onClick
 * only while the button is interactable.
 */
#include "platform/widgets/Button.h"

#include "platform/widgets/SpriteWidget.h"

namespace Engine {

Widget* Button::Target() {
    if (Widget* w = target.Get()) return w;
    return GetObject().Get<Widget>();
}

void Button::Awake() {
    if (auto* own = GetObject().Get<Widget>()) own->raycastTarget = true;
    if (!target) target = GetObject().Get<Widget>();
    // Remember the sprite already shown as the normal face, so Refresh can return to it after a
    // hover or pressed face.
    if (normalSprite.empty())
        if (auto* sprite = dynamic_cast<SpriteWidget*>(Target()))
            normalSprite = sprite->SpriteName();
}

void Button::OnEnable() {
    Refresh();
}

void Button::OnDisable() {
    pressed_ = false;
    over_ = false;
    Refresh();
}

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    Refresh();
}

void Button::SetSprites(const std::string& name) {
    normalSprite = hoverSprite = pressedSprite = disabledSprite = name;
    Refresh();
}

void Button::SetNormalSprite(const std::string& name) {
    normalSprite = name;
    Refresh();
}

void Button::OnPointerPress(bool pressed) {
    pressed_ = pressed;
    Refresh();
}

void Button::OnPointerHover(bool over) {
    over_ = over;
    Refresh();
}

void Button::OnPointerClick() {
    if (interactable_) onClick.Invoke();
}

void Button::Refresh() {
    // Disabled wins over press and hover. A press with the pointer moved off shows Normal, and
    // Pressed returns if the pointer comes back before release.
    if (!interactable_)
        state_ = State::Disabled;
    else if (pressed_)
        state_ = over_ ? State::Pressed : State::Normal;
    else
        state_ = over_ ? State::Hover : State::Normal;

    Widget* w = Target();
    if (!w) return;
    // This table and the one for sprites are indexed by State, so their order must match the enum.
    const Color* colors[] = {&normalColor, &hoverColor, &pressedColor, &disabledColor};
    w->stateTint = *colors[static_cast<int>(state_)];

    if (auto* sprite = dynamic_cast<SpriteWidget*>(w)) {
        const std::string* faces[] = {&normalSprite, &hoverSprite, &pressedSprite, &disabledSprite};
        const std::string& face = faces[static_cast<int>(state_)]->empty()
                                      ? normalSprite
                                      : *faces[static_cast<int>(state_)];
        if (!face.empty() && face != sprite->SpriteName()) sprite->SetSprite(face);
    }

    // A slight shrink while held down.
    Object& o = w->GetObject();
    const bool shrink = state_ == State::Pressed && pressedScale != 1.0f;
    // scaled_ lets restScale_ be captured only on the way in, so repeated refreshes do not
    // compound the shrink. With pressedScale 0.9, a scale of 1 goes to 0.9 and back to exactly 1.
    if (shrink && !scaled_) {
        restScale_ = o.LocalScale();
        o.SetLocalScale(restScale_ * pressedScale);
        scaled_ = true;
    } else if (!shrink && scaled_) {
        o.SetLocalScale(restScale_);
        scaled_ = false;
    }
}

}  // namespace Engine
