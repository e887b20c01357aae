#pragma once

#include "platform/engine/World.h"
#include "platform/widgets/SpriteWidget.h"

// Shows where the visible window of a recycling list lies in the whole list: the thumb
// (`Foreground`) covers the visible share of the bar, at the place of the window.
class InfiniteScrollbar : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteWidget> Background;  // the track; never changed here
    Engine::Ref<Engine::SpriteWidget> Foreground;  // the thumb
    // The drawn part of the thumb sprite, as fractions: left (x), bottom (y), right (z),
    // top (w).
    struct Region {
        float x = 0.0f;
        float y = 0.0f;
        float z = 1.0f;
        float w = 1.0f;
    };
    Region drawRegion;

    // A window of length `size` at `cur`, in a range from `min` (the list's start) to `max`.
    void Draw(bool isVertical, float min, float max, float cur, float size);
};
