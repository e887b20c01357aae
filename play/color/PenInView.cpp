/*
 * Each frame the pen drawing is mirrored around its tip by the sign of its local scale, away from
 * the right edge or the top band.
 */
#include "play/color/PenInView.h"

#include <cmath>

#include "platform/widgets/Widget.h"

namespace Item {

void PenInView::Update() {
    const Engine::Camera* view = camera.Get();
    if (!view) return;
    Engine::World& world = GetWorld();
    const Engine::Vec2 screen = Engine::Widgets::ScreenSize(world);
    const float perUnit = 1.0f / view->UnitsPerPixel(screen);
    // Screen units, y down from the top left.
    const Engine::Vec2 tip = view->WorldToView(GetObject().WorldPosition(), screen);
    const bool leanLeft = tip.x + reach.x * perUnit > screen.x;
    const bool hang = tip.y - reach.y * perUnit < topBand;
    Engine::Object& pen = GetObject();
    Engine::Vec3 scale = pen.LocalScale();
    // fabs drops last frame's sign, so the drawing turns back once the tip has room again.
    scale.x = std::fabs(scale.x) * (leanLeft ? -1.0f : 1.0f);
    scale.y = std::fabs(scale.y) * (hang ? -1.0f : 1.0f);
    if (scale != pen.LocalScale()) pen.SetLocalScale(scale);
}

}  // namespace Item
