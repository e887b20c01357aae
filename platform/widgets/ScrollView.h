#pragma once

#include "platform/engine/Signal.h"
#include "platform/widgets/Widget.h"

namespace Engine {

// A rectangle (its widget rectangle) that clips every widget under it. A scroll view moves
// the panel's object and shifts `clipOffset` back by as much, so the window stays in place
// while the content under it moves.
class ClipPanel : public Widget {
public:
    Vec2 clipOffset;

    // The clipping rectangle on the screen; it also takes the pointer.
    UiRect ClipRect() const;
    UiRect HitRect() const override { return ClipRect(); }
    float Width() const;
    float Height() const;
};

// Drag-scrolls the content under its clip panel (on the same object): the content follows the
// pointer, keeps going with momentum after release, and springs back when dragged past an
// end (the bounce). The content bounds are the rectangles of the visible widgets under the
// panel, measured when first needed and again on InvalidateBounds.
class ScrollView : public Component, public PointerHandler {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };

    Movement movement = Movement::Vertical;
    // Where the content sits at its start position: one of the nine.
    Pivot contentPivot = Pivot::Top;
    float momentumDamping = 4.0f;  // 1/s: how fast a flick slows down
    float springStrength = 13.0f;  // 1/s: how fast it returns inside its bounds
    bool restrictWithinPanel = true;
    // Content moved by one wheel notch, in the content's own units (so a larger interface
    // scrolls as far in lines): about three lines of text, as a desktop list moves.
    float wheelStep = 120.0f;
    // Called when a drag ends.
    Signal<> onDragFinished;

    // Moves the content back to its start position (by the content pivot) and stops it.
    void ResetPosition();
    // Measures the content bounds again (after the content changed).
    void InvalidateBounds();
    // Content bounds on the screen.
    UiRect Bounds();
    // Moves the content (the panel's object) by `delta`, keeping the window in place.
    void MoveRelative(Vec2 delta);
    bool IsDragging() const { return dragging_; }
    Vec2 Velocity() const { return velocity_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerPress(bool pressed) override;
    void OnPointerDrag(Vec2 delta) override;
    // A wheel or touchpad turn (see Engine::InputFrame::Wheel): the content moves at once by
    // `wheelStep` a notch and stops at its ends, without momentum or bounce. A list that
    // only moves sideways takes the vertical wheel too.
    void Scroll(Vec2 notches);

    // Momentum and spring-back; run by the widget system every frame.
    void Advance(float dt);

private:
    // How far the content must move to sit inside its bounds (zero when it does).
    Vec2 ConstrainOffset();
    Vec2 Axis(Vec2 v) const;

    // The clip panel on this object, found on first use (calls may come before Awake).
    ClipPanel* Panel();
    Ref<ClipPanel> panel_;
    bool dragging_ = false;
    bool moving_ = false;
    bool boundsValid_ = false;
    UiRect bounds_;   // relative to the panel's object position
    Vec2 velocity_;   // screen units per second
    Vec2 dragAccum_;  // movement seen since the last frame
    bool registered_ = false;
};

// Moves its object's local position to `target` with an exponential spring, then switches
// itself off and calls `onFinished`. A clip panel on the same object keeps its window still,
// as the scroll view does.
class SpringPanel : public Component {
public:
    Vec3 target;
    float strength = 10.0f;  // 1/s
    Signal<> onFinished;

    // Finds or adds the spring on `object`, sets its target and switches it on.
    static SpringPanel& Begin(Object& object, Vec3 target, float strength);

    void Update() override;
};

}  // namespace Engine
