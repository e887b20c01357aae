/*
 * Maps between world units and view pixels, and keeps the camera registered with the render system
 * while it is enabled.
 */
#include "platform/render/Camera.h"

#include "platform/render/RenderSystem.h"

namespace Engine {

void Camera::RenderTo(Canvas& canvas) {
    GetWorld().GetSystem<RenderSystem>().RenderCamera(*this, canvas);
}

Vec2 Camera::WorldToView(Vec3 world, Vec2 viewSize) const {
    const Vec3 eye = GetObject().WorldPosition();
    const RectF port = ViewportIn(viewSize);
    // The viewport's height spans twice orthographicSize: 100 pixels at size 5 give 10 per unit.
    // World y grows upward and view y downward, hence the minus below.
    const float ppu = port.h / (2.0f * orthographicSize);
    return {port.x + port.w * 0.5f + (world.x - eye.x) * ppu,
            port.y + port.h * 0.5f - (world.y - eye.y) * ppu};
}

Vec3 Camera::ViewToWorld(Vec2 point, Vec2 viewSize) const {
    const Vec3 eye = GetObject().WorldPosition();
    const RectF port = ViewportIn(viewSize);
    const float upp = UnitsPerPixel(viewSize);
    return {eye.x + (point.x - port.x - port.w * 0.5f) * upp,
            eye.y + (port.y + port.h * 0.5f - point.y) * upp, 0.0f};
}

void Camera::OnEnable() {
    GetWorld().GetSystem<RenderSystem>().Register(*this);
}

void Camera::OnDisable() {
    // With no render system there is nothing to unregister from.
    if (auto* system = GetWorld().FindSystem<RenderSystem>()) system->Unregister(*this);
}

}  // namespace Engine
