#pragma once

// The portrait screen inside a window of any shape: the largest 9:16 rectangle of the
// window's drawable pixels, centred, with bars on the other sides (none for a window within 1%
// of 9:16, which the screen fills, a little taller or wider). Pointer positions come in
// window units (which differ from pixels on high-DPI screens) and leave in the logical screen.
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace Backend {

constexpr int kLogicalWidth = Engine::kLogicalScreenWidth;
constexpr int kLogicalHeight = Engine::kLogicalScreenHeight;

struct Viewport {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    constexpr bool operator==(const Viewport&) const = default;
};

Viewport FitPortrait(int drawableWidth, int drawableHeight);

struct ScreenPoint {
    Engine::Vec2 position;  // clamped into the logical screen
    bool inside = false;    // false in the bars
};

class Letterbox {
public:
    Letterbox() = default;
    // Window size in window units, drawable size in pixels.
    Letterbox(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    const Viewport& GetViewport() const { return viewport_; }
    ScreenPoint ToLogical(Engine::Vec2 windowPoint) const;
    int WindowWidth() const { return static_cast<int>(windowWidth_); }
    int WindowHeight() const { return static_cast<int>(windowHeight_); }
    // Whether the viewport leaves bars beside it on the drawable.
    bool HasBars() const {
        return viewport_.x > 0 || viewport_.y > 0 || viewport_.x + viewport_.w < drawableWidth_ ||
               viewport_.y + viewport_.h < drawableHeight_;
    }
    // Touch positions are fractions (0..1) of the window.
    ScreenPoint FromWindowFraction(Engine::Vec2 fraction) const;

private:
    float windowWidth_ = 0.0f;
    float windowHeight_ = 0.0f;
    float pixelsPerUnitX_ = 1.0f;
    float pixelsPerUnitY_ = 1.0f;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    Viewport viewport_;
};

}  // namespace Backend
