#include "backends/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace Backend {

Viewport FitPortrait(int drawableWidth, int drawableHeight) {
    if (drawableWidth <= 0 || drawableHeight <= 0) return {};
    // Whole pixels: the height that 9:16 allows within the width, or the full height.
    int h = std::min(drawableHeight, static_cast<int>(static_cast<long long>(drawableWidth) *
                                                      kLogicalHeight / kLogicalWidth));
    int w = static_cast<int>(std::lround(static_cast<double>(h) * kLogicalWidth / kLogicalHeight));
    w = std::clamp(w, 1, drawableWidth);
    h = std::max(h, 1);
    // A window within a hair of 9:16 (1% or less over) is filled whole: the screen grows by
    // those few pixels instead of leaving a bar a pixel or two thick.
    if ((drawableWidth - w) * 100 <= drawableWidth && (drawableHeight - h) * 100 <= drawableHeight)
        return {0, 0, drawableWidth, drawableHeight};
    return {(drawableWidth - w) / 2, (drawableHeight - h) / 2, w, h};
}

Letterbox::Letterbox(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight)
    : windowWidth_(static_cast<float>(windowWidth)),
      windowHeight_(static_cast<float>(windowHeight)),
      drawableWidth_(drawableWidth),
      drawableHeight_(drawableHeight),
      viewport_(FitPortrait(drawableWidth, drawableHeight)) {
    if (windowWidth > 0) pixelsPerUnitX_ = static_cast<float>(drawableWidth) / windowWidth;
    if (windowHeight > 0) pixelsPerUnitY_ = static_cast<float>(drawableHeight) / windowHeight;
}

ScreenPoint Letterbox::ToLogical(Engine::Vec2 windowPoint) const {
    // A default-built Letterbox has an empty viewport; returning here avoids dividing by its zero
    // size.
    if (viewport_.w <= 0 || viewport_.h <= 0) return {};
    const float px = windowPoint.x * pixelsPerUnitX_ - viewport_.x;
    const float py = windowPoint.y * pixelsPerUnitY_ - viewport_.y;
    const float x = px * kLogicalWidth / viewport_.w;
    const float y = py * kLogicalHeight / viewport_.h;
    ScreenPoint p;
    // Tested before the clamp, which would hide a point in the bars. The far edges count as
    // outside, though a clamped position may lie on them.
    p.inside = x >= 0.0f && y >= 0.0f && x < kLogicalWidth && y < kLogicalHeight;
    p.position = {std::clamp(x, 0.0f, static_cast<float>(kLogicalWidth)),
                  std::clamp(y, 0.0f, static_cast<float>(kLogicalHeight))};
    return p;
}

ScreenPoint Letterbox::FromWindowFraction(Engine::Vec2 fraction) const {
    return ToLogical({fraction.x * windowWidth_, fraction.y * windowHeight_});
}

}  // namespace Backend
