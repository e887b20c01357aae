#pragma once

#include <string>

#include "platform/render/Sprite.h"
#include "platform/widgets/Widget.h"

namespace Engine {

// A sprite of the widget atlas (the render system's atlas) by name, stretched over the
// widget. Sliced mode keeps the corners (`border`, in sprite pixels) at their size and
// stretches the rest (nine-slice). Filled mode draws only `fillAmount` of it (a progress bar);
// `drawRegion` draws only a part of it (a scrollbar thumb).
class SpriteWidget : public Widget {
public:
    enum class Type { Simple, Sliced, Filled };
    struct Border {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
    };
    enum class FillDirection { Horizontal, Vertical };

    Type type = Type::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    bool invertFill = false;   // fill from the right (or top) instead
    Border border;             // Sliced: sprite pixels kept unstretched at each edge
    float borderScale = 1.0f;  // Sliced: screen units per border pixel
    // Left, bottom, right, top as fractions of the widget.
    UiRect drawRegion{0.0f, 0.0f, 1.0f, 1.0f};

    const std::string& SpriteName() const { return spriteName_; }
    // Looks the name up in the atlas; an unknown name logs an error and draws nothing. Art
    // the atlas makes on demand is made when first needed (drawn or measured), so widgets
    // built hidden cost nothing until shown.
    void SetSprite(const std::string& name);
    void SetSprite(const Sprite& sprite, std::string name = {});
    const Sprite& GetSprite() const { return Resolved(); }
    // Sizes the widget to the sprite's own pixel size.
    void MakePixelPerfect();

    float FillAmount() const { return fillAmount_; }
    // Limited to 0..1.
    void SetFillAmount(float amount);
    // Left, bottom, right, top fractions; each limited to 0..1.
    void SetDrawRegion(float left, float bottom, float right, float top);

    void Draw(UiCanvas& canvas, Color tint) override;

private:
    void DrawSliced(UiCanvas& canvas, Color tint);
    const Sprite& Resolved() const;
    std::string spriteName_;
    mutable Sprite sprite_;
    mutable bool pending_ = false;  // spriteName_ is still to be found in the atlas
    float fillAmount_ = 1.0f;
};

// A free-standing sprite (not from the atlas), such as a level snapshot.
class ImageWidget : public Widget {
public:
    void SetSprite(const Sprite& sprite) { sprite_ = sprite; }
    void Clear() { sprite_ = Sprite(); }
    const Sprite& GetSprite() const { return sprite_; }
    bool HasSprite() const { return static_cast<bool>(sprite_); }
    void MakePixelPerfect();

    void Draw(UiCanvas& canvas, Color tint) override;

private:
    Sprite sprite_;
};

}  // namespace Engine
