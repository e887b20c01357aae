/*
 * Shows a long list through a small pool of items, carrying whole groups from one end to the other
 * as the panel scrolls. Initialize fixes the direction and handler, RebuildItems fills the pool,
 * and ResetPosition lays it out from index 0 and sets the bounds. From then on Update compares the
 * panel's position with those bounds, moves groups and redraws the scrollbar. Awake has to come
 * first, since it finds the view and the clip panel. `items` stays in index order throughout, and
 * both group moves rely on that.
 */
#include "menus/scroll/InfiniteScroller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace Scroll {

using Engine::Pivot;
using Engine::Vec3;

void InfiniteScroller::Awake() {
    if (!ScrollView) ScrollView = GetObject().Get<Engine::ScrollView>();
    if (!ScrollView) {
        Engine::Log::Error(
            "InfiniteScroller - DragPane component not found! Please assign it in the inspector "
            "or attach it on the object where this component exists.");
        Remove();
        return;
    }
    // All the layout works along one axis, so a view that moves in any other way cannot be served.
    if (ScrollView->movement != Engine::ScrollView::Movement::Horizontal &&
        ScrollView->movement != Engine::ScrollView::Movement::Vertical) {
        Engine::Log::Error(
            "InfiniteScroller - Only Horizontal or Vertical scrollview movements are allowed!");
        Remove();
        return;
    }
    if (groupSize <= 0) {
        Engine::Log::Info(
            "InfiniteScroller - groupSize must be equal to or greater than 1. Force-assigning "
            "groupSize to 1.");
        groupSize = 1;
    }
    panel = GetObject().Get<Engine::ClipPanel>();
    panelTransform = &GetObject();
    items.clear();
    firstItems.clear();
    lastItems.clear();
    boundPositions[0] = boundPositions[1] = 0.0f;
}

// Destroying a component inside its own creation step would pull it from under the world, so
// a scroller without a usable view switches itself off for good instead.
void InfiniteScroller::Remove() {
    usable_ = false;
    SetEnabled(false);
}

// Without a view the axis counts as horizontal.
bool InfiniteScroller::Vertical() const {
    return ScrollView && ScrollView->movement == Engine::ScrollView::Movement::Vertical;
}

float InfiniteScroller::AxisSize() const {
    return Vertical() ? ItemSize.y : ItemSize.x;
}

float InfiniteScroller::PanelPosition() const {
    const Engine::Object* o = panelTransform.Get();
    if (!o) return 0.0f;
    return Vertical() ? o->LocalPosition().y : o->LocalPosition().x;
}

// Without a clip panel the size is 0, and RebuildItems then asks for just the two spare groups.
float InfiniteScroller::GetPanelSize() const {
    const Engine::ClipPanel* p = panel.Get();
    if (!p) return 0.0f;
    return Vertical() ? p->Height() : p->Width();
}

// True when cells run towards negative coordinates: downwards from a top pivot, leftwards from a
// right one. Every other pivot, the centre included, runs the positive way.
bool InfiniteScroller::IsNegativeSortDirection() const {
    const Pivot pivot = ScrollView ? ScrollView->contentPivot : Pivot::Center;
    if (Vertical())
        return pivot == Pivot::TopLeft || pivot == Pivot::Top || pivot == Pivot::TopRight;
    return pivot == Pivot::TopRight || pivot == Pivot::Right || pivot == Pivot::BottomRight;
}

// Where a group sits across the scroll axis: 0 for left or top, 0.5 for the middle, 1 for right or
// bottom. CrossPosition tests only for 1, so 0 and 0.5 lay out alike.
float InfiniteScroller::GetGroupSortOffset() const {
    const Pivot pivot = ScrollView ? ScrollView->contentPivot : Pivot::Center;
    if (Vertical()) {
        switch (pivot) {
            case Pivot::TopLeft:
            case Pivot::Left:
            case Pivot::BottomLeft:
                return 0.0f;
            case Pivot::Top:
            case Pivot::Center:
            case Pivot::Bottom:
                return 0.5f;
            default:
                return 1.0f;
        }
    }
    switch (pivot) {
        case Pivot::TopLeft:
        case Pivot::Top:
        case Pivot::TopRight:
            return 0.0f;
        case Pivot::Left:
        case Pivot::Center:
        case Pivot::Right:
            return 0.5f;
        default:
            return 1.0f;
    }
}

void InfiniteScroller::Initialize(int total, ItemUpdateHandler onUpdate) {
    if (!usable_) return;
    // These values and the handler must be set before RebuildItems, whose layout reads them and
    // fills the items straight away. SetTotalSize and SetGroupSize reuse them as they stand.
    isNegativeSortDir = IsNegativeSortDirection();
    groupSortOffset = GetGroupSortOffset();
    itemSizeToMoveDir = AxisSize();
    OnItemUpdate = std::move(onUpdate);
    totalSize = total;
    RebuildItems();
}

// The rebuild ends in ResetPosition, so a new total also takes the list back to its start.
void InfiniteScroller::SetTotalSize(int total) {
    totalSize = total;
    RebuildItems();
}

void InfiniteScroller::SetGroupSize(int size) {
    if (size < 1) {
        Engine::Log::Warning(
            "InfiniteScroller.SetGroupSize - groupSize must be equal to or greater than 1!");
        return;
    }
    groupSize = size;
    RebuildItems();
}

void InfiniteScroller::RebuildItems() {
    if (!usable_) return;
    const float s = AxisSize();
    if (s <= 0.0f) {
        // A cell of no length would need endless items to fill the panel.
        Engine::Log::Error(
            Engine::Str("InfiniteScroller - ItemSize on the scroll axis must be "
                        "greater than 0, not ",
                        s, "; nothing built."));
        return;
    }
    // Enough groups to cover the panel plus two spare ones for recycling: a panel of 650 with
    // cells of 100 and groups of 2 needs (7 + 2) * 2 = 18 items.
    const int needed = (static_cast<int>(std::ceil(GetPanelSize() / s)) + 2) * groupSize;
    // The pool only grows here, so a second Initialize reuses the items already built. A failed
    // template ends the loop and keeps those made so far.
    while (static_cast<int>(items.size()) < needed) {
        ScrollerItem* item = nullptr;
        if (Prefab) {
            Engine::Object& o = GetWorld().Instantiate(Prefab, &GetObject());
            o.SetLocalPosition({0.0f, 0.0f, 0.0f});
            item = o.Get<ScrollerItem>();
        } else if (Instantiator) {
            item = Instantiator();
        }
        if (!item) {
            Engine::Log::Error("InfiniteScroller - the item template made no ScrollerItem.");
            break;
        }
        item->Initialize();
        items.push_back(item);
    }
    // Items beyond the total are switched off before the view resets its position.
    for (size_t k = 0; k < items.size(); ++k)
        items[k]->go->SetActive(static_cast<int>(k) < totalSize);
    ResetPosition();
}

// The place of a group's member j, centred on 0. Three cells of width 100 stand at -100, 0 and
// 100, or at 100, 0 and -100 for a right pivot.
float InfiniteScroller::CrossPosition(int j) const {
    const int g = groupSize;
    if (Vertical()) {
        const float c = ItemSize.x * static_cast<float>(g - 1);
        const bool fromRight = groupSortOffset == 1.0f;
        const float x0 = fromRight ? c * 0.5f : -c * 0.5f;
        return x0 + (fromRight ? -1.0f : 1.0f) * ItemSize.x * static_cast<float>(j);
    }
    // Centred like a vertical group; from the bottom for a bottom pivot, else from the top.
    const float c = ItemSize.y * static_cast<float>(g - 1);
    const bool fromBottom = groupSortOffset == 1.0f;
    const float y0 = fromBottom ? -c * 0.5f : c * 0.5f;
    return y0 + (fromBottom ? 1.0f : -1.0f) * ItemSize.y * static_cast<float>(j);
}

void InfiniteScroller::ResetPosition() {
    if (!usable_) return;
    const int g = groupSize;
    const int n = static_cast<int>(items.size());
    // Rounded up, so 7 items in groups of 3 make 3 groups. Zero needs its own case, as (0 - 1) / 3
    // + 1 would give 1.
    const int groups = n == 0 ? 0 : (n - 1) / g + 1;
    const float s = isNegativeSortDir ? -1.0f : 1.0f;
    for (int i = 0; i < groups; ++i) {
        for (int j = 0; j < g; ++j) {
            const int k = i * g + j;
            if (k >= n) break;
            ScrollerItem& item = *items[static_cast<size_t>(k)];
            item.index = k;
            const float along = s * AxisSize() * static_cast<float>(i);
            item.t->SetLocalPosition(Vertical() ? Vec3{CrossPosition(j), along, 0.0f}
                                                : Vec3{along, CrossPosition(j), 0.0f});
        }
    }
    ScrollView->ResetPosition();
    // Read only after the view has reset, because the bounds, the focus target and the scrollbar
    // are all measured from this position.
    originPosition = lastPosition = PanelPosition();
    ResetBoundPositions();
    UpdateItems();
}

// With a top pivot, cells of 100 and origin 0, the bounds are 50 and 150. Passing 150 moves a
// group and shifts them to 150 and 250; falling below 150 again brings the group back.
void InfiniteScroller::ResetBoundPositions() {
    const float b = isNegativeSortDir ? 1.0f : -1.0f;
    boundPositions[0] = originPosition + 0.5f * AxisSize() * b;
    boundPositions[1] = originPosition + 1.5f * AxisSize() * b;
    boundIndex = 0;
}

void InfiniteScroller::UpdateItems() {
    for (ScrollerItem* item : items) UpdateItem(*item);
}

// An index outside the list, as in a part-filled last group, hides the item and skips the handler.
void InfiniteScroller::UpdateItem(ScrollerItem& item) {
    if (item.index < 0 || item.index >= totalSize) {
        item.go->SetActive(false);
        return;
    }
    item.go->SetActive(true);
    if (OnItemUpdate) OnItemUpdate(item);
}

// Refreshes every item's content in place by calling it directly, without the range check or the
// handler.
void InfiniteScroller::UpdateItem() {
    for (ScrollerItem* item : items) item->UpdateItem();
}

void InfiniteScroller::Update() {
    if (!usable_) return;
    // Groups that can move: boundIndex counts groups, so the room is counted in groups too
    // (with one item per group that is entries minus built items).
    const int g = groupSize;
    const int n = static_cast<int>(items.size());
    // Both counts round up: 100 entries and 18 items in groups of 2 leave 50 - 9 = 41 moves, the
    // highest value boundIndex may reach.
    const int m = (totalSize + g - 1) / g - (n + g - 1) / g;
    // Without a whole group built (a cell of no length builds none) there is nothing to move.
    if (m < 1 || n < g) {
        UpdateScrollbar();
        return;
    }
    const float p = PanelPosition();
    const float delta = p - lastPosition;
    if (delta == 0.0f) {
        lastPosition = p;
        UpdateScrollbar();
        return;
    }
    const float b = isNegativeSortDir ? 1.0f : -1.0f;
    const bool forward =
        (delta > 0.0f && isNegativeSortDir) || (delta < 0.0f && !isNegativeSortDir);
    if (forward) {
        if (boundIndex < m) {
            auto beyond = [&] {
                return isNegativeSortDir ? p > boundPositions[1] : p < boundPositions[1];
            };
            // A loop, because a fast drag or spring can cross several cells between two updates.
            while (beyond() && boundIndex < m) {
                // The panel travels opposite to the way the cells run, so the bounds shift by b
                // while the group goes to the -b end.
                IncrementBoundPositions(b, true);
                SetFirstItemToLast(-b);
            }
            ScrollView->InvalidateBounds();
        }
    } else if (boundIndex >= 1) {
        auto before = [&] {
            return isNegativeSortDir ? p < boundPositions[0] : p > boundPositions[0];
        };
        // At boundIndex 0 the first group holds index 0, so nothing may move further back.
        while (before() && boundIndex >= 1) {
            IncrementBoundPositions(-b, false);
            SetLastItemToFirst(b);
        }
        ScrollView->InvalidateBounds();
    }
    lastPosition = p;
    UpdateScrollbar();
}

// The bounds and boundIndex change together, so boundIndex is always the number of groups moved
// off the start.
void InfiniteScroller::IncrementBoundPositions(float signDirection, bool increaseBoundIndex) {
    boundPositions[0] += itemSizeToMoveDir * signDirection;
    boundPositions[1] += itemSizeToMoveDir * signDirection;
    boundIndex += increaseBoundIndex ? 1 : -1;
}

namespace {
// `p` moved by `distance` along the scroll axis.
Vec3 Along(Vec3 p, bool vertical, float distance) {
    if (vertical)
        p.y += distance;
    else
        p.x += distance;
    return p;
}
}  // namespace

// Moves the first group behind the last. With indices 0 to 5 in groups of 2, items 0 and 1 become
// 6 and 7. Each takes its position from the same member of the old last group, which keeps its
// place across the axis. It needs at least one whole group, which Update checks.
void InfiniteScroller::SetFirstItemToLast(float signDirection) {
    const size_t n = items.size();
    const size_t g = static_cast<size_t>(groupSize);
    for (size_t i = 0; i < g; ++i) {
        // Both end groups are noted first, since the shift below overwrites the front slots.
        firstItems.push_back(items[i]);
        lastItems.push_back(items[n - g + i]);
    }
    for (size_t k = 0; k + g < n; ++k) items[k] = items[k + g];
    for (size_t i = 0; i < g; ++i) {
        ScrollerItem& item = *firstItems[i];
        items[n - g + i] = &item;
        item.index = lastItems[i]->index + groupSize;
        item.t->SetLocalPosition(
            Along(lastItems[i]->t->LocalPosition(), Vertical(), AxisSize() * signDirection));
        UpdateItem(item);
    }
    // The next move reads these lists from entry 0, so leftovers would make it move the wrong
    // items.
    firstItems.clear();
    lastItems.clear();
}

void InfiniteScroller::SetLastItemToFirst(float signDirection) {
    const size_t n = items.size();
    const size_t g = static_cast<size_t>(groupSize);
    for (size_t i = 0; i < g; ++i) {
        firstItems.push_back(items[i]);
        lastItems.push_back(items[n - g + i]);
    }
    // Runs from the back so that each slot is read before it is overwritten. A group size of at
    // least 1 ends the loop before k could pass below 0.
    for (size_t k = n - 1; k >= g; --k) items[k] = items[k - g];
    for (size_t i = 0; i < g; ++i) {
        ScrollerItem& item = *lastItems[i];
        items[i] = &item;
        item.index = firstItems[i]->index - groupSize;
        item.t->SetLocalPosition(
            Along(firstItems[i]->t->LocalPosition(), Vertical(), AxisSize() * signDirection));
        UpdateItem(item);
    }
    firstItems.clear();
    lastItems.clear();
}

void InfiniteScroller::FocusOnChild(int index) {
    Engine::SpringPanel* spring = Springer.Get();
    if (!spring || !usable_) return;
    // The spring is stopped while its target is worked out, then started again towards the new
    // one.
    spring->SetEnabled(false);
    const int g = groupSize;
    const int lastRow = std::max(0, (totalSize - 1) / g);
    // `index` counts entries, not groups: in groups of 3, entry 7 is in row 2.
    const int row = std::clamp(index / g, 0, lastRow);
    const float s = isNegativeSortDir ? -1.0f : 1.0f;
    const float size = AxisSize();
    const float panelSize = GetPanelSize();
    const float far = originPosition + s * (panelSize - size * static_cast<float>(totalSize));
    // Puts the middle of the row at the middle of the panel: with a top pivot, origin 0, panel 600
    // and cells of 100, row 10 gives 750.
    float target =
        originPosition + s * (panelSize * 0.5f - size * static_cast<float>(row) - size * 0.5f);
    if (size * static_cast<float>(totalSize) <= panelSize)
        target = originPosition;
    else
        target = std::clamp(target, std::min(originPosition, far), std::max(originPosition, far));
    Vec3 to = panelTransform ? panelTransform->LocalPosition() : Vec3{};
    if (Vertical())
        to.y = target;
    else
        to.x = target;
    spring->target = to;
    spring->SetEnabled(true);
}

void InfiniteScroller::UpdateScrollbar() {
    InfiniteScrollbar* bar = Scrollbar.Get();
    if (!bar) return;
    const int g = groupSize;
    const float content = itemSizeToMoveDir * static_cast<float>((totalSize - 1) / g + 1);
    const float panelSize = GetPanelSize();
    const float b = isNegativeSortDir ? 1.0f : -1.0f;
    float end = originPosition;
    // The end is the panel position that shows the last group: 50 groups of 100 in a panel of 600
    // scroll by 4400. When everything fits, the end equals the origin and the thumb fills the bar.
    if (panelSize < content) end = originPosition + (content - panelSize) * b;
    bar->Draw(Vertical(), originPosition, end, PanelPosition(), panelSize);
}

}  // namespace Scroll
