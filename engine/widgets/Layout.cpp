/*
 * Places objects relative to others. Grid lays its children out in equal cells when it starts or
 * when Reposition is called, while Anchor pins its object to a point of a container widget or of
 * the screen. Anchor applies itself on enabling and registers with the WidgetSystem, using
 * registered_ to keep adding and removing paired.
 */
#include "platform/widgets/Layout.h"

#include <algorithm>

#include "engine/widgets/WidgetSystem.h"

namespace Engine {

void Grid::Start() {
    Reposition();
}

void Grid::Reposition() {
    std::vector<Object*> cells;
    for (Object* child : GetObject().Children())
        if (!hideInactive || child->ActiveSelf()) cells.push_back(child);
    if (cells.empty()) return;

    const int n = static_cast<int>(cells.size());
    const int perLine = maxPerLine > 0 ? maxPerLine : n;
    int maxX = 0;
    int maxY = 0;
    std::vector<std::pair<int, int>> places;
    for (int i = 0; i < n; ++i) {
        int x = i % perLine;
        int y = i / perLine;
        // Vertical fills columns first: with maxPerLine 3, index 5 is (2, 1) and becomes (1, 2).
        if (arrangement == Arrangement::Vertical) std::swap(x, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        places.emplace_back(x, y);
    }
    // Cell centres run right and down from the first; the pivot says which point of the block
    // of centres sits on the grid's own position.
    const Vec2 po = PivotOffset(pivot);
    const float fx = po.x * maxX * cellWidth;
    // With po.y = 1 the top row sits at y 0; with po.y = 0 and three rows of height 10, fy is -20
    // and the rows land at 20, 10 and 0.
    const float fy = (po.y - 1.0f) * maxY * cellHeight;
    for (int i = 0; i < n; ++i) {
        const Vec3 old = cells[i]->LocalPosition();
        cells[i]->SetLocalPosition(
            {places[i].first * cellWidth - fx, -places[i].second * cellHeight - fy, old.z});
    }
}

void Anchor::Apply() {
    UiRect rect;
    if (Widget* c = container.Get()) {
        rect = c->ScreenRect();
    } else {
        const WidgetSystem& widgets = GetWorld().GetSystem<WidgetSystem>();
        const Vec2 screen = widgets.ScreenSize();
        const float inset = useBottomInset ? widgets.BottomInset() : 0.0f;
        // The origin is the screen centre with y up; the inset raises the bottom edge and leaves
        // the top where it was.
        rect = {-screen.x * 0.5f, -screen.y * 0.5f + inset, screen.x, screen.y - inset};
    }
    const Vec2 po = PivotOffset(side);
    const Vec3 old = GetObject().WorldPosition();
    GetObject().SetWorldPosition(
        {rect.x + po.x * rect.w + offset.x, rect.y + po.y * rect.h + offset.y, old.z});
}

void Anchor::OnEnable() {
    Apply();
    if (registered_) return;
    GetWorld().GetSystem<WidgetSystem>().Add(*this);
    registered_ = true;
}

void Anchor::OnDisable() {
    if (!registered_) return;
    if (auto* system = GetWorld().FindSystem<WidgetSystem>()) system->Remove(*this);
    registered_ = false;
}

}  // namespace Engine
