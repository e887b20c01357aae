/*
 * Keeps an on/off value and mirrors it in a checkmark, a sprite or a tint. Clicks go through
 * SetValue, which ignores an unchanged value and fires onChange after the visuals are updated;
 * SetValueWithoutNotify skips the event.
 */
#include "platform/widgets/Toggle.h"

#include "platform/widgets/SpriteWidget.h"

namespace Engine {

void Toggle::Awake() {
    if (auto* own = GetObject().Get<Widget>()) own->raycastTarget = true;
    Refresh();
}

void Toggle::SetValue(bool value) {
    if (value == value_) return;
    value_ = value;
    Refresh();
    onChange.Invoke(value_);
}

void Toggle::SetValueWithoutNotify(bool value) {
    value_ = value;
    Refresh();
}

void Toggle::OnPointerClick() {
    SetValue(!value_);
}

void Toggle::Refresh() {
    if (Object* mark = checkmark.Get()) mark->SetActive(value_);
    const std::string& face = value_ ? onSprite : offSprite;
    // A sprite for the current state takes precedence; the tint applies only when that name is
    // empty.
    if (!face.empty()) {
        if (auto* sprite = GetObject().Get<SpriteWidget>(); sprite && sprite->SpriteName() != face)
            sprite->SetSprite(face);
    } else if (tintTrack) {
        if (auto* track = GetObject().Get<Widget>()) track->color = value_ ? onColor : offColor;
    }
}

}  // namespace Engine
