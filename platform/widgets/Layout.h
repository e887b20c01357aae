#pragma once

#include "platform/widgets/Widget.h"

namespace Engine {

// Lays its active children out in rows and columns of cells, in child order, when asked
// (Reposition) and once when it starts.
class Grid : public Component {
public:
    enum class Arrangement { Horizontal, Vertical };  // fill rows first, or columns first

    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    int maxPerLine = 0;  // cells per row (or column); 0 puts all in one line
    // Where the block of cells sits relative to the grid's object.
    Pivot pivot = Pivot::TopLeft;
    bool hideInactive = true;

    void Reposition();
    void Start() override;
};

// Keeps its object on a place of the screen (or of `container`'s rectangle): one of the nine
// pivots plus `offset`. With `runOnlyOnce` it places the object when enabled and then switches
// itself off; enabling it again places it again.
class Anchor : public Component {
public:
    Pivot side = Pivot::Center;
    Vec2 offset;  // screen units
    Ref<Widget> container;
    bool runOnlyOnce = false;
    // On the screen: keep above the bottom inset (Widgets::SetBottomInset); false for what
    // fills the inset itself.
    bool useBottomInset = true;

    // Puts the object in place now.
    void Apply();
    void OnEnable() override;
    void OnDisable() override;

private:
    bool registered_ = false;
};

}  // namespace Engine
