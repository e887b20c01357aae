#pragma once

// The run's screenshots: numbered PNGs into a folder at a fixed interval, from the first frame
// that shows anything once its scene has started, and one of the last frame.
#include <string>

#include "backends/sdl/Window.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"

namespace Backend {

struct ScreenshotOptions {
    std::string last;  // PNG of the last frame; empty: none
    std::string dir;   // numbered PNGs ("shot_0001.png"...); empty: none
    float every = 1.0f;
};

class Screenshots {
public:
    Screenshots(const Engine::World& world, ScreenshotOptions options);

    // After each frame; `period` is the frame's length, the shortest interval between two.
    void AfterFrame(const Engine::World& world, Engine::RenderSystem& render, Window& window,
                    float period);
    // The last frame's PNG, if asked for: false, after one error line, when it cannot be
    // written.
    bool WriteLast(Engine::RenderSystem& render, Window& window);

private:
    ScreenshotOptions options_;
    int taken_ = 0;
    bool shooting_ = false;
    std::string lastScene_;
    double next_ = 0.0;
};

}  // namespace Backend
