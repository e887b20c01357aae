/*
 * Keeps an editable UTF-8 string and a caret, and shows the string through a separate Label. While
 * selected, Update passes the frame's typed text to Insert and then acts on the pressed keys.
 * caret_ is a byte offset into value_ that has to sit at the start of a code point or at the end,
 * so it moves through the boundary helpers. Edits change value_ and caret_ first, then call
 * Refresh, then onChange, so a listener sees the finished state. Draw adds just the blinking
 * caret.
 */
#include "platform/widgets/TextInput.h"

#include <cmath>

#include "engine/widgets/WidgetSystem.h"
#include "platform/text.h"
#include "platform/widgets/InputLayer.h"
#include "platform/widgets/UiCanvas.h"

namespace Engine {

namespace {

// Bytes after the first of a UTF-8 code point start with the bits 10: in C3 A9, A9 & C0 gives 80,
// so just C3 counts as a start.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

size_t PreviousBoundary(const std::string& s, size_t i) {
    if (i == 0) return 0;
    // Steps back past continuation bytes: in the bytes 61 C3 A9, index 3 goes to 1, not 2.
    --i;
    while (i > 0 && IsContinuation(s[i])) --i;
    return i;
}

size_t NextBoundary(const std::string& s, size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && IsContinuation(s[i])) ++i;
    return i;
}

}  // namespace

void TextInput::Awake() {
    raycastTarget = true;
    caret_ = value_.size();
    Refresh();
}

void TextInput::SetValue(std::string value) {
    // An equal value keeps the caret in place and fires no onChange, so a listener that writes the
    // same value back does not loop.
    if (value == value_) return;
    value_ = std::move(value);
    caret_ = value_.size();
    Refresh();
    onChange.Invoke();
}

void TextInput::OnSelect(bool selected) {
    selected_ = selected;
    caret_ = value_.size();
    blink_ = 0.0f;
    Refresh();
}

void TextInput::Insert(const std::string& utf8) {
    bool changed = false;
    for (size_t i = 0; i < utf8.size();) {
        const size_t end = NextBoundary(utf8, i);
        const std::string cp = utf8.substr(i, end - i);
        i = end;
        if (cp.size() == 1 && static_cast<unsigned char>(cp[0]) < 0x20) continue;  // controls
        // Counted in code points, not bytes, and checked again for each one: with a limit of 3,
        // "ab" takes one more and the rest is dropped. Zero or less means no limit.
        if (characterLimit > 0 && CodePoints(value_) >= static_cast<size_t>(characterLimit)) break;
        if (validation == Validation::Integer) {
            const bool digit = cp.size() == 1 && cp[0] >= '0' && cp[0] <= '9';
            // A minus is taken only at the very front, and only if none stands there yet.
            const bool sign = cp == "-" && caret_ == 0 && (value_.empty() || value_[0] != '-');
            if (!digit && !sign) continue;
        }
        value_.insert(caret_, cp);
        caret_ += cp.size();
        changed = true;
    }
    // One onChange per call, however many code points went in, and none if all were refused.
    if (changed) {
        Refresh();
        onChange.Invoke();
    }
}

void TextInput::Update() {
    blink_ += GetWorld().GetTime().unscaledDeltaTime;
    if (!selected_) return;
    const InputFrame& input = Widgets::InputFor(*this);
    if (!input.TextEntered().empty()) {
        Insert(input.TextEntered());
        blink_ = 0.0f;
    }
    for (Key key : input.KeysPressed()) {
        blink_ = 0.0f;
        switch (key) {
            case Key::Backspace:
                if (caret_ > 0) {
                    const size_t from = PreviousBoundary(value_, caret_);
                    value_.erase(from, caret_ - from);
                    caret_ = from;
                    Refresh();
                    onChange.Invoke();
                }
                break;
            case Key::Delete:
                if (caret_ < value_.size()) {
                    value_.erase(caret_, NextBoundary(value_, caret_) - caret_);
                    Refresh();
                    onChange.Invoke();
                }
                break;
            case Key::Left:
                // Moving the caret needs no Refresh: the label's text does not depend on it, and
                // Draw reads caret_ afresh.
                caret_ = PreviousBoundary(value_, caret_);
                break;
            case Key::Right:
                caret_ = NextBoundary(value_, caret_);
                break;
            case Key::Home:
                caret_ = 0;
                break;
            case Key::End:
                caret_ = value_.size();
                break;
            case Key::Enter:
                // Listeners run while the field is still selected. The return then skips the rest
                // of this frame's keys.
                onSubmit.Invoke();
                GetWorld().GetSystem<WidgetSystem>().Select(nullptr);
                return;
            case Key::Escape:
                GetWorld().GetSystem<WidgetSystem>().Select(nullptr);
                return;
            default:  // play keys; their text, if any, came as text
                break;
        }
    }
}

void TextInput::Refresh() {
    Label* l = label.Get();
    if (!l) return;
    // The choice depends on selected_ as well as the text, which is why OnSelect also refreshes.
    if (value_.empty() && !selected_) {
        l->SetText(placeholder);
        l->color = placeholderColor;
    } else {
        l->SetText(value_);
        l->color = textColor;
    }
}

void TextInput::Draw(UiCanvas& canvas, Color tint) {
    // Shown in the first half of each second: blink_ at 2.3 draws, at 2.7 it does not. Typing,
    // keys and selection reset blink_ to 0, so the caret shows at once.
    if (!selected_ || std::fmod(blink_, 1.0f) >= 0.5f) return;
    Label* l = label.Get();
    if (!l || !l->IsActiveAndEnabled()) return;
    TextService& text = GetWorld().GetSystem<TextService>();
    const float scale = std::fabs(l->GetObject().WorldScale().y);
    const float full = static_cast<float>(text.Measure(value_, l->fontSize, l->font).width);
    const float before =
        static_cast<float>(text.Measure(value_.substr(0, caret_), l->fontSize, l->font).width);
    const UiRect r = l->ScreenRect();
    // Centred by default: in a box at x 0 and 100 wide, text 40 wide starts at 30, and a caret 10
    // into it lands at 40.
    float x = r.x + (r.w - full * scale) * 0.5f;
    if (l->alignment == Label::Alignment::Left) x = r.x;
    if (l->alignment == Label::Alignment::Right) x = r.x + r.w - full * scale;
    x += before * scale;
    const float h = l->fontSize * 1.1f * scale;
    const Vec2 c = r.Center();
    Color caret = caretColor;
    caret.a *= tint.a;
    canvas.FillRect({x, c.y - h * 0.5f, 3.0f * scale, h}, caret);
}

}  // namespace Engine
