/*
 * Draws a sprite inside the widget's rectangle as a plain, nine-sliced or partly filled picture.
 * Setting a sprite by name only checks that the atlas has it; the lookup waits until Resolved is
 * first called, by MakePixelPerfect or while drawing. ImageWidget is the simpler variant, with
 * neither name lookup nor draw modes.
 */
#include "platform/widgets/SpriteWidget.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/widgets/UiCanvas.h"

namespace Engine {

void SpriteWidget::SetSprite(const std::string& name) {
    spriteName_ = name;
    // Drops the previous sprite, so an unknown name draws nothing rather than the old picture.
    sprite_ = {};
    pending_ = GetWorld().GetSystem<RenderSystem>().GetAtlas().Has(name);
    if (!pending_)
        Log::Error(Str("SpriteWidget: no sprite \"", name, "\" in the atlas (object ",
                       GetObject().Name(), ")"));
}

const Sprite& SpriteWidget::Resolved() const {
    // Cleared before the lookup, so Find runs once per name set, and every later call returns the
    // stored sprite.
    if (pending_) {
        pending_ = false;
        sprite_ = GetWorld().GetSystem<RenderSystem>().GetAtlas().Find(spriteName_);
    }
    return sprite_;
}

void SpriteWidget::SetSprite(const Sprite& sprite, std::string name) {
    pending_ = false;
    sprite_ = sprite;
    spriteName_ = std::move(name);
}

void SpriteWidget::MakePixelPerfect() {
    const Sprite& sprite = Resolved();
    if (!sprite) return;
    size = {static_cast<float>(sprite.Rect().w), static_cast<float>(sprite.Rect().h)};
}

void SpriteWidget::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void SpriteWidget::SetDrawRegion(float left, float bottom, float right, float top) {
    drawRegion = {std::clamp(left, 0.0f, 1.0f), std::clamp(bottom, 0.0f, 1.0f),
                  std::clamp(right, 0.0f, 1.0f), std::clamp(top, 0.0f, 1.0f)};
}

void SpriteWidget::DrawSliced(UiCanvas& canvas, Color tint) {
    Resolved();
    const RectInt r = sprite_.Rect();
    const UiRect d = ScreenRect();
    // Each second border is clamped to what the first one leaves, so the middle slice cannot go
    // negative: width 10 with borders 7 and 7 gives 7 and 3.
    const int l = std::clamp(static_cast<int>(border.left), 0, r.w);
    const int rt = std::clamp(static_cast<int>(border.right), 0, r.w - l);
    const int b = std::clamp(static_cast<int>(border.bottom), 0, r.h);
    const int t = std::clamp(static_cast<int>(border.top), 0, r.h - b);
    // Borders wider than the widget shrink together.
    const float scale = GetObject().WorldScale().x * borderScale;
    float fx = scale, fy = scale;
    // Borders of 20 and 20 at scale 1 in a widget 30 wide give fx 0.75, so each takes 15 and
    // nothing is left for the centre column.
    if ((l + rt) * fx > d.w && l + rt > 0) fx = d.w / (l + rt);
    if ((b + t) * fy > d.h && b + t > 0) fy = d.h / (b + t);
    const int sx[4] = {r.x, r.x + l, r.x + r.w - rt, r.x + r.w};
    // Texture rows run downwards while widget y runs upwards, so sy falls as dy rises and sy[row +
    // 1] is the slice's top texel row.
    const int sy[4] = {r.y + r.h, r.y + r.h - b, r.y + t, r.y};  // bottom up
    const float dx[4] = {d.x, d.x + l * fx, d.x + d.w - rt * fx, d.x + d.w};
    const float dy[4] = {d.y, d.y + b * fy, d.y + d.h - t * fy, d.y + d.h};
    const Texture& texture = *sprite_.GetTexture();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            canvas.DrawTexture(
                texture, {sx[col], sy[row + 1], sx[col + 1] - sx[col], sy[row] - sy[row + 1]},
                {dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]}, tint);
}

void SpriteWidget::Draw(UiCanvas& canvas, Color tint) {
    if (!Resolved()) return;
    if (type == Type::Sliced) {
        DrawSliced(canvas, tint);
        return;
    }
    UiRect region = drawRegion;  // left, bottom, right, top
    if (type == Type::Filled) {
        // The fill moves one edge and never widens drawRegion: with a full region, 0.3 leaves 0 to
        // 0.3 horizontally, or 0.7 to 1 when inverted.
        const float f = fillAmount_;
        if (fillDirection == FillDirection::Horizontal) {
            if (invertFill)
                region.x = std::max(region.x, 1.0f - f);
            else
                region.w = std::min(region.w, f);
        } else {
            if (invertFill)
                region.y = std::max(region.y, 1.0f - f);
            else
                region.h = std::min(region.h, f);
        }
    }
    canvas.DrawSprite(sprite_, ScreenRect(), tint, region);
}

void ImageWidget::MakePixelPerfect() {
    if (!sprite_) return;
    size = {static_cast<float>(sprite_.Rect().w), static_cast<float>(sprite_.Rect().h)};
}

void ImageWidget::Draw(UiCanvas& canvas, Color tint) {
    if (sprite_) canvas.DrawSprite(sprite_, ScreenRect(), tint);
}

}  // namespace Engine
