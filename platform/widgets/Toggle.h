#pragma once

#include <string>

#include "platform/engine/Signal.h"
#include "platform/widgets/Widget.h"

namespace Engine {

// An on/off switch: a click flips it. `checkmark` (optional) is shown while it is on; the
// sprite widget of its object shows `onSprite` or `offSprite` when they are set; without them,
// with `tintTrack` set, the object's widget takes `onColor` or `offColor`.
class Toggle : public Component, public PointerHandler {
public:
    Ref<Object> checkmark;
    std::string onSprite;
    std::string offSprite;
    Color onColor{0.35f, 0.78f, 0.45f, 1.0f};
    Color offColor{0.75f, 0.75f, 0.78f, 1.0f};
    bool tintTrack = false;
    // Change handlers with the new value; adding the same (object, method) twice adds nothing.
    Signal<bool> onChange;

    bool Value() const { return value_; }
    // Changes the value and, when it changed, calls the change handlers.
    void SetValue(bool value);
    void SetValueWithoutNotify(bool value);

    void Awake() override;
    void OnPointerClick() override;

private:
    void Refresh();
    bool value_ = true;
};

}  // namespace Engine
