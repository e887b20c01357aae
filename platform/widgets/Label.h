#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/image.h"
#include "platform/render/Sprite.h"
#include "platform/text.h"
#include "platform/widgets/Widget.h"

namespace Engine {

// A line of text (or several, split at '\n'). With `autoSize` the widget takes the size of its
// text; otherwise the text is aligned inside the widget's width and centred in its height.
class Label : public Widget {
public:
    enum class Alignment { Left, Center, Right };

    int fontSize = 40;  // em size in screen units
    Font font = Font::Bold;
    Alignment alignment = Alignment::Center;
    bool autoSize = true;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};  // a soft outline when its alpha is above 0
    float outlineWidth = 3.0f;                   // screen units
    // Above 0: text wider than this (screen units at scale 1) is drawn at a smaller size that
    // fits, so a long translation stays inside its button or card. Set with SetMaxWidth.
    float maxWidth = 0.0f;

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // Sets `text` broken at spaces into lines no wider than `lineWidth` screen units at this
    // label's font; a word wider than that stands alone on its line.
    void SetWrappedText(std::string_view text, float lineWidth);
    // The size the text takes at scale 1, in screen units (after fitting into maxWidth).
    Vec2 TextSize();
    void SetMaxWidth(float width);

    void Awake() override;
    void Draw(UiCanvas& canvas, Color tint) override;

private:
    void Resize();
    Vec2 Measure();  // at fontSize, before fitting
    std::string text_;
    float fit_ = 1.0f;  // the size factor that fits the text into maxWidth
    struct Cache;
    std::shared_ptr<Cache> cache_;
};

}  // namespace Engine
