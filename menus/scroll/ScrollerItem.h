#pragma once

#include "platform/engine/World.h"

namespace Scroll {

// One item of a recycling list. The scroller moves it between the ends of the list and sets
// the data index it shows; what it shows is up to the derived class.
class ScrollerItem : public Engine::Component {
public:
    int index = 0;
    Engine::Ref<Engine::Object> go;  // shown or hidden as a whole
    Engine::Ref<Engine::Object> t;   // its local position is the item's place in the list

    // Fills `go` and `t` from the item's own object; the scroller calls it once, at creation.
    virtual void Initialize();
    // Refreshes what the item shows for its current index.
    virtual void UpdateItem() {}
};

}  // namespace Scroll
