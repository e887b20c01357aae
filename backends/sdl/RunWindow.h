#pragma once

// The run's window: opened where the player left it (or headless), kept in step with resizes
// and full screen, brought forward when asked, and its place kept when the run ends.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "backends/sdl/Window.h"
#include "platform/render/RenderSystem.h"

namespace Backend {

struct RunWindowOptions {
    bool headless = false;
    int width = 540;  // window units
    int height = 960;
    int headlessWidth = Engine::kLogicalScreenWidth;  // pixels of the headless screen
    int headlessHeight = Engine::kLogicalScreenHeight;
    std::string placeFile;  // empty: the place is not kept
    unsigned char bar[3] = {0, 0, 0};
    Engine::Image icon;
    bool software = false;  // frames drawn in software: the window needs no GPU renderer
    // Asked about twice a second; true brings the window to the front.
    std::function<bool()> raiseRequested;
};

class RunWindow {
public:
    // The window, or the headless screen when asked for or when no window opens on the
    // display (one log line); nullptr when not even that opens.
    static std::unique_ptr<RunWindow> Open(RunWindowOptions options);

    Window& Get() { return *window_; }
    bool Headless() const { return options_.headless; }

    // Gives `render` the canvas and window sizes this window draws at.
    void SizeRender(Engine::RenderSystem& render) const;
    // After the events of a frame: the size or the screen behind changed (`resized`, or F11
    // in `fullscreenToggle`). True when the frame on screen must be shown again.
    bool Follow(bool resized, bool fullscreenToggle, Engine::RenderSystem& render);
    // Brings the window forward when the raise request says so, asked at most twice a second.
    void RaiseIfAsked(std::chrono::steady_clock::time_point now);
    // Keeps the window's place for the next start (a warning line if it cannot be written).
    void KeepPlace();
    // The process ends soon: the window, its renderer and SDL's video are left for the system
    // to reclaim (freeing the GPU's textures one by one only delays the end).
    void Leave() { (void)window_.release(); }

private:
    explicit RunWindow(RunWindowOptions options) : options_(std::move(options)) {}
    RunWindowOptions options_;
    std::unique_ptr<Window> window_;
    std::chrono::steady_clock::time_point nextRaiseCheck_{};
};

}  // namespace Backend
