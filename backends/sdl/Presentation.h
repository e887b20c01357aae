#pragma once

// How a run's frames reach the screen: whether they are drawn at all (a headless screen draws
// only for screenshots), whether an unchanged frame is skipped and a changed one drawn in
// part, who draws (the GPU from recorded lists, or the canvas in software), and showing the
// frame on screen again after a resize or an expose.
#include "backends/sdl/Window.h"
#include "platform/render/RenderSystem.h"

namespace Backend {

struct PresentationOptions {
    bool headless = false;
    bool gpu = true;          // wanted; a window that cannot falls back to software
    bool fullFrames = false;  // each changed frame drawn whole, for comparing
};

class Presentation {
public:
    // Sets `render` up for `window`; both outlive this.
    Presentation(Window& window, Engine::RenderSystem& render, const PresentationOptions& options);

    bool OnGpu() const { return gpu_; }
    // The frame on screen is gone (a resize, a new screen behind the window): show it again
    // even if the next one is not drawn.
    void ShowAgain() { showAgain_ = true; }
    // After the world's step: the frame it drew, or the last one again when asked.
    void Present();

private:
    Window& window_;
    Engine::RenderSystem& render_;
    bool headless_;
    bool gpu_ = false;
    bool showAgain_ = true;
};

}  // namespace Backend
