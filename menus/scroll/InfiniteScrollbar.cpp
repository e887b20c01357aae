/*
 * Turns a scroll position into the part of the bar that the thumb covers.
 */
#include "menus/scroll/InfiniteScrollbar.h"

#include <algorithm>
#include <cmath>

void InfiniteScrollbar::Draw(bool isVertical, float min, float max, float cur, float size) {
    Engine::SpriteWidget* thumb = Foreground.Get();
    if (!thumb) return;
    const float ratio = size / (std::fabs(min - max) + size);
    const float k = 1.0f - ratio;
    float t = 0.0f;
    if (min != max) t = std::clamp((cur - min) / (max - min), 0.0f, 1.0f);
    // With size 300, range 0 to 900 and cur 450, ratio is 0.25 and the thumb spans 0.375 to 0.625.
    const float a = min > max ? k * t : k * (1.0f - t);
    if (isVertical)
        drawRegion = {0.0f, a, 1.0f, a + ratio};
    else
        drawRegion = {a, 0.0f, a + ratio, 1.0f};
    thumb->SetDrawRegion(drawRegion.x, drawRegion.y, drawRegion.z, drawRegion.w);
}
