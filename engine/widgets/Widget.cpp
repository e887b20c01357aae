/*
 * Gives the parts of a widget's state that depend on its place in the object tree: its screen
 * rectangle, its inherited opacity and its membership in the world's WidgetSystem. OnEnable and
 * OnDisable keep that membership, and with it whether the system can draw or hit the widget. The
 * free functions in Widgets forward to the same system, so callers need only a World.
 */
#include "platform/widgets/Widget.h"

#include <algorithm>
#include <cmath>

#include "engine/widgets/WidgetSystem.h"

namespace Engine {

// Rectangles that don't meet give a zero size, never a negative one: spans 0 to 10 and 20 to 30
// give x0 = 20, x1 = 10 and a width of 0.
UiRect UiRect::Intersect(const UiRect& o) const {
    const float x0 = std::max(x, o.x);
    const float y0 = std::max(y, o.y);
    const float x1 = std::min(x + w, o.x + o.w);
    const float y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Fractions of the size measured from the left and bottom edges; y grows upwards, so the top is 1.
Vec2 PivotOffset(Pivot pivot) {
    switch (pivot) {
        case Pivot::TopLeft:
            return {0.0f, 1.0f};
        case Pivot::Top:
            return {0.5f, 1.0f};
        case Pivot::TopRight:
            return {1.0f, 1.0f};
        case Pivot::Left:
            return {0.0f, 0.5f};
        case Pivot::Center:
            return {0.5f, 0.5f};
        case Pivot::Right:
            return {1.0f, 0.5f};
        case Pivot::BottomLeft:
            return {0.0f, 0.0f};
        case Pivot::Bottom:
            return {0.5f, 0.0f};
        case Pivot::BottomRight:
            return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

// The object's position marks the pivot, so the corner is found by stepping back from it. A 100 x
// 40 widget at (0, 0) with a Top pivot starts at (-50, -40). The absolute scale keeps a mirrored
// widget's size positive.
UiRect Widget::ScreenRect() const {
    const Vec3 pos = GetObject().WorldPosition();
    const Vec3 scale = GetObject().WorldScale();
    const float w = size.x * std::fabs(scale.x);
    const float h = size.y * std::fabs(scale.y);
    const Vec2 off = PivotOffset(pivot);
    return {pos.x - off.x * w, pos.y - off.y * h, w, h};
}

// Multiplies alpha up the whole parent chain, so 0.5 on a parent and 0.5 here give 0.25. A
// disabled widget still counts; only destroyed ones are left out.
float Widget::FinalAlpha() const {
    float a = 1.0f;
    for (const Object* o = &GetObject(); o; o = o->Parent())
        for (Component* c : o->Components())
            if (auto* w = dynamic_cast<Widget*>(c); w && !w->IsDestroyed()) a *= w->alpha;
    return a;
}

bool Widget::IsVisible() const {
    return IsActiveAndEnabled() && FinalAlpha() > 0.0f;
}

void Widget::OnEnable() {
    // Guards against a second entry in the system's list, which would draw the widget twice.
    if (registered_) return;
    GetWorld().GetSystem<WidgetSystem>().Add(*this);
    registered_ = true;
}

void Widget::OnDisable() {
    if (!registered_) return;
    // The lookup may find no system; the flag is cleared all the same, so a later enable registers
    // again.
    if (auto* system = GetWorld().FindSystem<WidgetSystem>()) system->Remove(*this);
    registered_ = false;
}

namespace Widgets {

bool IsPointerOverWidget(World& world) {
    return HitTest(world, PointerToScreen(world, world.GetInput().PointerPosition())) != nullptr;
}

Vec2 ScreenSize(World& world) {
    return world.GetSystem<WidgetSystem>().ScreenSize();
}

void SetBottomInset(World& world, float units) {
    world.GetSystem<WidgetSystem>().SetBottomInset(units);
}

float BottomInset(World& world) {
    return world.GetSystem<WidgetSystem>().BottomInset();
}

Vec2 PointerToScreen(World& world, Vec2 pointer) {
    return world.GetSystem<WidgetSystem>().PointerToScreen(pointer);
}

Vec2 ScreenToPointer(World& world, Vec2 point) {
    return world.GetSystem<WidgetSystem>().ScreenToPointer(point);
}

Widget* HitTest(World& world, Vec2 point) {
    return world.GetSystem<WidgetSystem>().HitTest(point);
}

}  // namespace Widgets

}  // namespace Engine
