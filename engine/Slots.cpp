#include <deque>

#include "platform/engine/Ref.h"

namespace Engine::detail {
namespace {

// Handle entries live in a deque so their addresses never move; freed entries are chained
// by index (1-based, 0 = none) and reused with a bumped generation.
struct SlotTable {
    std::deque<Slot> slots;
    uint32_t freeHead = 0;
};

// Namespace scope rather than a function-local static: no guard on the path every object
// and component creation takes. Nothing tracked is made before main.
SlotTable g_table;

SlotTable& Table() {
    return g_table;
}

}  // namespace

Slot* AcquireSlot(Tracked* target) {
    SlotTable& t = Table();
    Slot* slot;
    if (t.freeHead != 0) {
        const uint32_t index = t.freeHead;
        slot = &t.slots[index - 1];
        t.freeHead = slot->nextFree;
        slot->nextFree = index;
    } else {
        slot = &t.slots.emplace_back();
        slot->nextFree = static_cast<uint32_t>(t.slots.size());  // remembers its own index
    }
    slot->target = target;
    return slot;
}

void ReleaseSlot(Slot* slot) {
    SlotTable& t = Table();
    // nextFree held the slot's own 1-based index while it was in use.
    const uint32_t index = slot->nextFree;
    slot->target = nullptr;
    ++slot->generation;
    slot->nextFree = t.freeHead;
    t.freeHead = index;
}

}  // namespace Engine::detail
