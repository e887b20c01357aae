#pragma once

#include <vector>

#include "platform/render/Canvas.h"
#include "platform/render/FrameKey.h"
#include "platform/render/Sprite.h"
#include "platform/widgets/Widget.h"

namespace Engine {

// A canvas seen through screen units: widgets draw in screen coordinates (y up) and this maps
// them onto the canvas pixels, clipped to the clip rectangles pushed.
class UiCanvas {
public:
    // `screen` is the screen's size in screen units; `scale` is canvas pixels per unit.
    UiCanvas(Canvas& canvas, Vec2 screen, float scale);
    // Draws nothing: every call is added to `key` instead, to tell whether a frame changed.
    UiCanvas(Canvas& canvas, Vec2 screen, float scale, FrameKey& key);

    Canvas& Target() { return canvas_; }
    float Scale() const { return scale_; }
    RectF ToPixels(const UiRect& r) const;
    Vec2 ToPixels(Vec2 p) const;

    void PushClip(const UiRect& r);
    void PopClip();

    // The sprite stretched over `dest`. `region` (left, bottom, right, top as fractions of the
    // rectangle) draws only that part of it, with the matching part of the sprite.
    void DrawSprite(const Sprite& sprite, const UiRect& dest, Color tint,
                    const UiRect& region = {0.0f, 0.0f, 1.0f, 1.0f});
    void DrawImage(const Image& image, const UiRect& dest, Color tint);
    void DrawTexture(const Texture& texture, const UiRect& dest, Color tint);
    // The `source` pixels of a texture over `dest`.
    void DrawTexture(const Texture& texture, RectInt source, const UiRect& dest, Color tint);
    void FillRect(const UiRect& dest, Color color);
    // The sprite mapped onto a parallelogram: `origin` is where the sprite's lower-left corner
    // goes, `axisX` and `axisY` are its bottom and left edges, all in screen units. Used for
    // rotated parts.
    void DrawQuad(const Sprite& sprite, Vec2 origin, Vec2 axisX, Vec2 axisY, Color tint);

private:
    // Key mode: one drawn item, under the clip in force, over these pixels.
    void AddItem(FrameKey& item, RectF bounds);

    Canvas& canvas_;
    Vec2 screen_;
    float scale_;
    FrameKey* key_ = nullptr;
    int clipDepth_ = 0;
    std::vector<RectInt> keyClips_;  // key mode: the clips pushed
};

}  // namespace Engine
