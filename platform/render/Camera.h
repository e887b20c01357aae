#pragma once

#include <memory>

#include "platform/engine/World.h"
#include "platform/render/Canvas.h"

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

    // Draws the camera's view once, now, into `canvas` (its own target is left alone).
    void RenderTo(Canvas& canvas);

    // Conversions for a view of `viewSize` pixels (a canvas or the logical screen, y down).
    Vec2 WorldToView(Vec3 world, Vec2 viewSize) const;
    Vec3 ViewToWorld(Vec2 point, Vec2 viewSize) const;
    // World units per view pixel.
    float UnitsPerPixel(Vec2 viewSize) const { return 2.0f * orthographicSize / viewSize.y; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    bool registered_ = false;
};

}  // namespace Engine
