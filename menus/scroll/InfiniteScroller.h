#pragma once

// A list of any length in a drag-scrolled, clipped panel that builds only the items that fill
// the panel plus two spare rows. As the panel moves, the group of items that leaves the
// window at one end moves to the other end with the next data index and is refilled through
// OnItemUpdate. Items may stand in groups across the scroll axis.
//
// The scroller, its scroll view and its clip panel share one object; the items are children
// of that object, laid out from its origin.

#include <functional>
#include <vector>

#include "menus/scroll/InfiniteScrollbar.h"
#include "menus/scroll/ScrollerItem.h"
#include "platform/engine/World.h"
#include "platform/widgets/ScrollView.h"

namespace Scroll {

using ItemUpdateHandler = std::function<void(ScrollerItem&)>;

class InfiniteScroller : public Engine::Component {
public:
    // Authored.
    Engine::Ref<Engine::ScrollView> ScrollView;  // the one on this object when not set
    Engine::Ref<Engine::SpringPanel> Springer;   // optional: FocusOnChild needs it
    Engine::Template Prefab;                     // the item template; or Instantiator
    std::function<ScrollerItem*()> Instantiator;
    Engine::Ref<InfiniteScrollbar> Scrollbar;  // optional
    ItemUpdateHandler OnItemUpdate;
    Engine::Vec2 ItemSize{100.0f, 100.0f};  // one item cell, in panel units

    Engine::Ref<Engine::ClipPanel> panel;
    Engine::Ref<Engine::Object> panelTransform;
    int totalSize = 0;   // data entries (items, not groups)
    int boundIndex = 0;  // groups moved from the front to the back
    int groupSize = 1;
    float itemSizeToMoveDir = 0.0f;
    float originPosition = 0.0f;
    float lastPosition = 0.0f;
    float boundPositions[2] = {0.0f, 0.0f};  // backward, forward thresholds
    float groupSortOffset = 0.0f;
    bool isNegativeSortDir = false;
    std::vector<ScrollerItem*> items;  // in data order; children of this object
    std::vector<ScrollerItem*> firstItems;
    std::vector<ScrollerItem*> lastItems;

    void Awake() override;
    void Update() override;

    void Initialize(int total, ItemUpdateHandler onUpdate);
    void SetTotalSize(int total);
    void SetGroupSize(int size);
    void RebuildItems();
    void ResetPosition();
    void UpdateItems();
    void UpdateItem(ScrollerItem& item);
    // Each built item's own refresh, valid or not.
    void UpdateItem();
    void FocusOnChild(int index);

    float GetPanelSize() const;
    bool IsNegativeSortDirection() const;
    float GetGroupSortOffset() const;

    void IncrementBoundPositions(float signDirection, bool increaseBoundIndex);
    void SetFirstItemToLast(float signDirection);
    void SetLastItemToFirst(float signDirection);
    void ResetBoundPositions();
    void UpdateScrollbar();

    // False once the creation step found no usable scroll view; the scroller then does nothing.
    bool IsUsable() const { return usable_; }

private:
    bool Vertical() const;
    float AxisSize() const;
    float PanelPosition() const;
    // The place of slot `j` of a group on the cross axis.
    float CrossPosition(int j) const;
    void Remove();

    bool usable_ = true;
};

}  // namespace Scroll
