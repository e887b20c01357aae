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

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // Sets `text` broken at spaces into lines no wider than `maxWidth` screen units at this
    // label's font; a word wider than that stands alone on its line.
    void SetWrappedText(std::string_view text, float maxWidth);
    // The size the text takes at scale 1, in screen units.
    Vec2 TextSize();

    void Awake() override;
    void Draw(UiCanvas& canvas, Color tint) override;

private:
    void Resize();
    std::string text_;
    struct Cache;
    std::shared_ptr<Cache> cache_;
};

}  // namespace Engine
