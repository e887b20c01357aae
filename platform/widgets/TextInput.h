#pragma once

#include <string>

#include "platform/engine/Signal.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Widget.h"

namespace Engine {

// A one-line text field: pressing it selects it, and while selected it takes the keyboard's
// text and keys (backspace, delete, arrows, home, end; enter submits and escape leaves). The
// text shows in `label` with `placeholder` while empty; a caret blinks at the edit point.
class TextInput : public Widget, public PointerHandler {
public:
    enum class Validation { None, Integer };

    Ref<Label> label;
    std::string placeholder;
    Color placeholderColor{0.6f, 0.6f, 0.6f, 1.0f};
    Color textColor{0.2f, 0.2f, 0.25f, 1.0f};
    Color caretColor{0.2f, 0.2f, 0.25f, 1.0f};
    int characterLimit = 0;  // 0: none
    Validation validation = Validation::None;
    Signal<> onChange;
    Signal<> onSubmit;

    const std::string& Value() const { return value_; }
    void SetValue(std::string value);
    bool IsSelected() const { return selected_; }
    size_t Caret() const { return caret_; }

    void Awake() override;
    void Update() override;
    void Draw(UiCanvas& canvas, Color tint) override;
    void OnSelect(bool selected) override;

private:
    void Insert(const std::string& utf8);
    void Refresh();
    std::string value_;
    size_t caret_ = 0;  // byte offset, always on a code point boundary
    bool selected_ = false;
    float blink_ = 0.0f;
};

}  // namespace Engine
