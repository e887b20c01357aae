#pragma once

#include <memory>

#include "platform/engine/World.h"
#include "platform/render/Canvas.h"
#include "platform/render/Sprite.h"

namespace Engine {

// An orthographic camera at its object's world position. The canvas height spans
// 2 * orthographicSize world units; the width follows the canvas aspect. x right, y up.
class Camera : public Component {
public:
    float orthographicSize = 5.0f;  // half the view height in world units
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool clearBackground = true;
    // Where the camera draws every frame; none means the main canvas.
    std::shared_ptr<Canvas> target;
    // Cameras drawing onto the same canvas go in rising depth.
    int depth = 0;
    // The part of a canvas the view maps onto, as fractions of its size (y down); the view's
    // height spans the viewport's. Only the mapping moves: the clear still covers the canvas
    // and nothing is clipped at the viewport's edges.
    RectF viewport{0.0f, 0.0f, 1.0f, 1.0f};

    // Draws the camera's view once, now, into `canvas` (its own target is left alone).
    void RenderTo(Canvas& canvas);

    // Conversions for a view of `viewSize` pixels (a canvas or the logical screen, y down),
    // through the viewport.
    Vec2 WorldToView(Vec3 world, Vec2 viewSize) const;
    Vec3 ViewToWorld(Vec2 point, Vec2 viewSize) const;
    // World units per view pixel.
    float UnitsPerPixel(Vec2 viewSize) const {
        return 2.0f * orthographicSize / (viewSize.y * viewport.h);
    }
    // The viewport in pixels of a view of `viewSize`.
    RectF ViewportIn(Vec2 viewSize) const {
        return {viewport.x * viewSize.x, viewport.y * viewSize.y, viewport.w * viewSize.x,
                viewport.h * viewSize.y};
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    bool registered_ = false;
};

}  // namespace Engine
