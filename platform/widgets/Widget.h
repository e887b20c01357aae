#pragma once

// The widget toolkit's base: a widget is a component that takes a rectangle of the screen,
// drawn above the world.
//
// Screen space: the logical screen is 720 x 1280 units, origin at its centre, x right, y up.
// On a canvas of another aspect ratio the 720 x 1280 area is fitted inside and the screen
// grows in the other direction, so anchors on the edges follow the real edges. An object's
// world position is its place on that screen; a widget's local position is its place relative
// to its parent widget or anchor.
//
// Order: widgets draw in rising `depth`; equal depths draw in tree order (a parent before its
// children, children in order). Input goes to the topmost visible widget that takes input
// (`raycastTarget`), clipped by the clip panels around it.

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace Engine {

class UiCanvas;

// Rectangle on the screen: lower-left corner (x, y), width and height; y up.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    UiRect Intersect(const UiRect& o) const;
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

// One of nine places of a rectangle.
enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
// The place as fractions of the rectangle from its lower-left corner: TopLeft is (0, 1).
Vec2 PivotOffset(Pivot pivot);

// Pointer events, delivered to every component of the hit widget's object that implements
// this. Drags also go to the nearest scroll view around it.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerPress(bool /*pressed*/) {}
    virtual void OnPointerHover(bool /*over*/) {}
    virtual void OnPointerClick() {}
    // Movement since the last frame, in screen units.
    virtual void OnPointerDrag(Vec2 /*delta*/) {}
    // The last pressed widget is the selected one (keyboard focus).
    virtual void OnSelect(bool /*selected*/) {}
};

class Widget : public Component {
public:
    Vec2 size{100.0f, 100.0f};  // at scale 1, screen units
    Pivot pivot = Pivot::Center;
    Color color;         // tint of what the widget draws
    Color stateTint;     // multiplies `color`; buttons show their state with it
    float alpha = 1.0f;  // multiplies this widget and every widget under it
    int depth = 0;
    bool raycastTarget = false;  // takes input and blocks what lies below

    void SetColor(Color c) { color = c; }
    void SetAlpha(float a) { alpha = a; }

    // The widget's rectangle on the screen, from its object's world position and scale.
    UiRect ScreenRect() const;
    // Where the widget takes the pointer; its screen rectangle unless a kind says otherwise.
    virtual UiRect HitRect() const { return ScreenRect(); }
    // This widget's alpha times the alpha of every widget above it in the tree.
    float FinalAlpha() const;
    // Active, enabled and not fully faded.
    bool IsVisible() const;

    // Draws the widget; `tint` is `color` times `stateTint`, with the final alpha applied.
    virtual void Draw(UiCanvas& /*canvas*/, Color /*tint*/) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    bool registered_ = false;
};

namespace Widgets {
// True while the pointer is over a visible widget that takes input.
bool IsPointerOverWidget(World& world);
// The screen's size in screen units (720 x 1280 or larger in one direction).
Vec2 ScreenSize(World& world);
// A strip at the bottom of the screen covered from outside the game (a banner), in screen
// units; anchors on the screen lay out above it. 0 by default.
void SetBottomInset(World& world, float units);
float BottomInset(World& world);
// Logical pointer position (720 x 1280, origin top left, y down) to a screen point.
Vec2 PointerToScreen(World& world, Vec2 pointer);
// Screen point to logical pointer position, for scripted input.
Vec2 ScreenToPointer(World& world, Vec2 point);
// The topmost visible widget that takes input at `point`, or nullptr.
Widget* HitTest(World& world, Vec2 point);
}  // namespace Widgets

}  // namespace Engine
