/*
 * Scrolls content by drag, wheel and momentum inside a clipping panel, and eases an object to a
 * target with a spring. Each move shifts the object and shifts clipOffset the opposite way, so the
 * visible window stays put while the content passes through it. Drags collect in dragAccum_,
 * Advance turns them into velocity_, and after release the content coasts until it is slow and
 * within its ends. Content that changes needs InvalidateBounds, since the bounds are cached.
 */
#include "platform/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/widgets/WidgetSystem.h"

namespace Engine {

namespace {

// Screen movement to the local movement of `o` (its parents may be scaled).
Vec3 ToLocal(const Object& o, Vec2 delta) {
    // Under a parent scaled by 2, 10 screen units become 5 local ones; an axis scaled to 0 gives
    // no movement instead of a division by zero.
    const Vec3 s = o.Parent() ? o.Parent()->WorldScale() : Vec3::One();
    return {s.x != 0.0f ? delta.x / s.x : 0.0f, s.y != 0.0f ? delta.y / s.y : 0.0f, 0.0f};
}

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// How far [cmin, cmin + csize] must move to sit in [vmin, vmin + vsize]: a shorter content
// lines up with the view at the pivot's side, a longer one may not leave a gap at either end.
float Constrain(float vmin, float vsize, float cmin, float csize, float pivot) {
    if (csize <= vsize) return (vmin + pivot * vsize) - (cmin + pivot * csize);
    // With a view from 0 to 100 and content 200 long, a start at -150 ends at 50 and must move
    // +50; a start at 30 must move -30.
    if (cmin + csize < vmin + vsize) return (vmin + vsize) - (cmin + csize);
    if (cmin > vmin) return vmin - cmin;
    return 0.0f;
}

}  // namespace

UiRect ClipPanel::ClipRect() const {
    UiRect r = ScreenRect();
    r.x += clipOffset.x;
    r.y += clipOffset.y;
    return r;
}

float ClipPanel::Width() const {
    return ScreenRect().w;
}
float ClipPanel::Height() const {
    return ScreenRect().h;
}

// Looks for the panel until one is found, then remembers it; callers must cope with null.
ClipPanel* ScrollView::Panel() {
    if (!panel_)
        if (auto* p = GetObject().Get<ClipPanel>()) {
            panel_ = p;
            p->raycastTarget = true;
        }
    return panel_.Get();
}

void ScrollView::Awake() {
    Panel();
}

void ScrollView::OnEnable() {
    if (registered_) return;
    GetWorld().GetSystem<WidgetSystem>().Add(*this);
    registered_ = true;
}

void ScrollView::OnDisable() {
    dragging_ = false;
    if (!registered_) return;
    if (auto* system = GetWorld().FindSystem<WidgetSystem>()) system->Remove(*this);
    registered_ = false;
}

Vec2 ScrollView::Axis(Vec2 v) const {
    switch (movement) {
        case Movement::Horizontal:
            return {v.x, 0.0f};
        case Movement::Vertical:
            return {0.0f, v.y};
        case Movement::Unrestricted:
            return v;
    }
    return v;
}

void ScrollView::InvalidateBounds() {
    boundsValid_ = false;
}

// The box around the active widgets below this object. Only the children are searched, so the
// panel's own rect does not count as content.
UiRect ScrollView::Bounds() {
    const Vec3 pos = GetObject().WorldPosition();
    if (!boundsValid_) {
        boundsValid_ = true;
        std::vector<Widget*> widgets;
        for (Object* child : GetObject().Children()) child->GetAllInChildren<Widget>(widgets);
        bool any = false;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (Widget* w : widgets) {
            if (!w->IsActiveAndEnabled()) continue;
            const UiRect r = w->ScreenRect();
            if (!any) {
                x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
                any = true;
            } else {
                x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
                x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
            }
        }
        // Kept relative to the object so that scrolling leaves the cache valid: a left edge at 120
        // with the object at 100 is stored as 20, and reads 90 once the object is at 70.
        bounds_ = any ? UiRect{x0 - pos.x, y0 - pos.y, x1 - x0, y1 - y0} : UiRect{};
    }
    return {bounds_.x + pos.x, bounds_.y + pos.y, bounds_.w, bounds_.h};
}

// The move that would bring the content back within its ends, zero when it already is, when
// nothing restricts it or when it is empty.
Vec2 ScrollView::ConstrainOffset() {
    ClipPanel* panel = Panel();
    if (!restrictWithinPanel || !panel) return {};
    const UiRect content = Bounds();
    if (content.w <= 0.0f && content.h <= 0.0f) return {};
    const UiRect view = panel->ClipRect();
    const Vec2 po = PivotOffset(contentPivot);
    return Axis({Constrain(view.x, view.w, content.x, content.w, po.x),
                 Constrain(view.y, view.h, content.y, content.h, po.y)});
}

void ScrollView::MoveRelative(Vec2 delta) {
    Object& o = GetObject();
    o.SetLocalPosition(o.LocalPosition() + ToLocal(o, delta));
    if (ClipPanel* panel = Panel()) panel->clipOffset = panel->clipOffset - delta;
}

// Stops all motion as well, or leftover momentum would carry the content away from the start
// position.
void ScrollView::ResetPosition() {
    InvalidateBounds();
    velocity_ = {};
    dragAccum_ = {};
    moving_ = false;
    ClipPanel* panel = Panel();
    if (!panel) return;
    const UiRect content = Bounds();
    const UiRect view = panel->ClipRect();
    const Vec2 po = PivotOffset(contentPivot);
    // The content's pivot point on the view's pivot point, whatever its length.
    MoveRelative(Axis({(view.x + po.x * view.w) - (content.x + po.x * content.w),
                       (view.y + po.y * view.h) - (content.y + po.y * content.h)}));
}

void ScrollView::OnPointerPress(bool pressed) {
    if (pressed) {
        // A spring still running would pull against the pointer.
        if (auto* spring = GetObject().Get<SpringPanel>()) spring->SetEnabled(false);
        InvalidateBounds();
        dragging_ = true;
        moving_ = false;
        velocity_ = {};
        dragAccum_ = {};
    } else if (dragging_) {
        dragging_ = false;
        // Set even when the content is let go at rest, because Advance must still pull it back if
        // it lies past an end.
        moving_ = true;
        onDragFinished.Invoke();
    }
}

void ScrollView::OnPointerDrag(Vec2 delta) {
    if (!dragging_) return;
    Vec2 d = Axis(delta);
    // Past an end the content follows the pointer at half speed: the rubber band.
    const Vec2 out = ConstrainOffset();
    // The offset points back inside, so a drag of the opposite sign leads further out: with an
    // offset of +30, a drag of -10 moves only -5.
    if ((out.x > 0.0f && d.x < 0.0f) || (out.x < 0.0f && d.x > 0.0f)) d.x *= 0.5f;
    if ((out.y > 0.0f && d.y < 0.0f) || (out.y < 0.0f && d.y > 0.0f)) d.y *= 0.5f;
    MoveRelative(d);
    dragAccum_ = dragAccum_ + d;
}

void ScrollView::Scroll(Vec2 notches) {
    if (dragging_) return;
    const Object& o = GetObject();
    const Vec3 scale = o.Parent() ? o.Parent()->WorldScale() : Vec3::One();
    Vec2 turn = notches;
    // A plain vertical wheel also scrolls a horizontal view: one notch of y = 1 becomes x = -1 and
    // moves the content by +wheelStep at scale 1.
    if (movement == Movement::Horizontal && turn.x == 0.0f) turn = {-turn.y, 0.0f};
    const Vec2 d =
        Axis({-turn.x * wheelStep * std::fabs(scale.x), -turn.y * wheelStep * std::fabs(scale.y)});
    if (d.x == 0.0f && d.y == 0.0f) return;
    if (auto* spring = GetObject().Get<SpringPanel>()) spring->SetEnabled(false);
    velocity_ = {};
    moving_ = false;
    InvalidateBounds();
    MoveRelative(d);
    // Up to an end and no further: what lies past it is pulled back in the same step.
    const Vec2 out = ConstrainOffset();
    if (out.x != 0.0f || out.y != 0.0f) MoveRelative(out);
}

void ScrollView::Advance(float dt) {
    // The drag speed below divides by dt.
    if (dt <= 0.0f) return;
    if (dragging_) {
        // A smoothed drag speed; holding still lets it fall to nothing.
        velocity_ = velocity_ * 0.4f + dragAccum_ * (0.6f / dt);
        // Emptied so that the next step counts only new movement. From rest, 12 units in 0.02
        // seconds give a velocity of 360, and a still step after that leaves 144.
        dragAccum_ = {};
        return;
    }
    if (!moving_) return;
    // An active spring owns the position; moving_ stays set, so coasting is taken up again once it
    // has finished.
    if (auto* spring = GetObject().Get<SpringPanel>(); spring && spring->IsActiveAndEnabled())
        return;
    const Vec2 out = ConstrainOffset();
    const bool outside = Length(out) > 0.01f;
    if (outside) {
        // Momentum dies fast past an end while the spring pulls the content back: the bounce.
        velocity_ = velocity_ * std::exp(-18.0f * dt);
        Vec2 pull = out * (1.0f - std::exp(-springStrength * dt));
        // The pull covers only a share of the distance each step, so the last half unit is closed
        // at once.
        if (Length(out) < 0.5f) pull = out;
        MoveRelative(velocity_ * dt + pull);
    } else {
        MoveRelative(velocity_ * dt);
        // The exponential makes the slowdown over a given time the same at any frame rate.
        velocity_ = velocity_ * std::exp(-momentumDamping * dt);
    }
    if (Length(velocity_) < 2.0f) velocity_ = {};
    // Both must hold: content that is slow but still outside keeps being pulled.
    if (velocity_.x == 0.0f && velocity_.y == 0.0f && Length(ConstrainOffset()) <= 0.01f)
        moving_ = false;
}

// Reuses the object's spring if it has one, so a new call redirects a running movement.
SpringPanel& SpringPanel::Begin(Object& object, Vec3 target, float strength) {
    SpringPanel* spring = object.Get<SpringPanel>();
    if (!spring) spring = &object.Add<SpringPanel>();
    spring->target = target;
    spring->strength = strength;
    spring->SetEnabled(true);
    return *spring;
}

void SpringPanel::Update() {
    // Unscaled time keeps the spring moving while game time is slowed or paused.
    const float dt = GetWorld().GetTime().unscaledDeltaTime;
    Object& o = GetObject();
    const Vec3 before = o.LocalPosition();
    Vec3 after = before + (target - before) * (1.0f - std::exp(-strength * dt));
    const Vec3 rest = target - after;
    // Compares squares: closer than 0.5 units counts as arrived and snaps to the target.
    const bool done = rest.x * rest.x + rest.y * rest.y + rest.z * rest.z < 0.25f;
    if (done) after = target;
    o.SetLocalPosition(after);
    if (auto* panel = o.Get<ClipPanel>()) {
        // Turns the local step back into screen units, the reverse of ToLocal, to keep the clip
        // window in place.
        const Vec3 s = o.Parent() ? o.Parent()->WorldScale() : Vec3::One();
        panel->clipOffset =
            panel->clipOffset - Vec2{(after.x - before.x) * s.x, (after.y - before.y) * s.y};
    }
    if (done) {
        // Switched off before the handlers run, so one that calls Begin again leaves the spring
        // enabled.
        SetEnabled(false);
        onFinished.Invoke();
    }
}

}  // namespace Engine
