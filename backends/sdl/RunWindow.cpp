/*
 * Opens the run's window, falling back to a headless screen when the display gives none, and
 * afterwards keeps the renderer's sizes, the raise requests and the saved place in step with it.
 * The options live in the object and the fallback rewrites them, so later calls act on the screen
 * that really opened.
 */
#include "backends/sdl/RunWindow.h"

#include <algorithm>
#include <optional>

#include "backends/sdl/WindowPlacement.h"
#include "platform/engine/Log.h"

namespace Backend {

std::unique_ptr<RunWindow> RunWindow::Open(RunWindowOptions options) {
    std::unique_ptr<RunWindow> run(new RunWindow(std::move(options)));
    RunWindowOptions& o = run->options_;
    std::optional<WindowPlace> saved;
    if (!o.headless && !o.placeFile.empty()) {
        std::string error;
        saved = ReadWindowPlace(o.placeFile, error);
        if (!error.empty())
            Engine::Log::Warning("window: " + error + "; the window opens fitted to the screen");
    }
    // Reads the options by reference, so a second call after `headless` is set takes the headless
    // size and leaves the icon out.
    const auto open = [&] {
        WindowOptions wo;
        wo.headless = o.headless;
        wo.width = o.headless ? o.headlessWidth : o.width;
        wo.height = o.headless ? o.headlessHeight : o.height;
        wo.saved = saved;
        std::copy(o.bar, o.bar + 3, wo.bar);
        if (!o.headless) wo.icon = o.icon;
        wo.software = o.software;
        return Window::Open(wo);
    };
    run->window_ = open();
    if (!run->window_ && !o.headless) {
        Engine::Log::Warning("window: no window on this display; running headless");
        // Set in the run's own options, not a copy: Headless() then reports the fallback and
        // KeepPlace leaves the place file alone.
        o.headless = true;
        run->window_ = open();
    }
    if (!run->window_) return nullptr;
    return run;
}

void RunWindow::SizeRender(Engine::RenderSystem& render) const {
    render.SetMainCanvasSize(window_->CanvasWidth(), window_->CanvasHeight());
    render.SetWindowSize(window_->GetLetterbox().WindowWidth(),
                         window_->GetLetterbox().WindowHeight());
}

bool RunWindow::Follow(bool resized, bool fullscreenToggle, Engine::RenderSystem& render) {
    if (fullscreenToggle) {
        window_->ToggleFullscreen();
        resized = true;  // the screen behind the window is new, whatever its size
    }
    if (!resized) return false;
    window_->Refresh();
    // SizeRender reads the canvas and letterbox sizes from the window, so it comes after the
    // refresh.
    SizeRender(render);
    return true;
}

void RunWindow::RaiseIfAsked(std::chrono::steady_clock::time_point now) {
    // An unset request is ruled out here, since calling an empty std::function throws. After a
    // check at 10.0 s, calls before 10.5 s return at once.
    if (!options_.raiseRequested || now < nextRaiseCheck_) return;
    nextRaiseCheck_ = now + std::chrono::milliseconds(500);
    if (options_.raiseRequested()) {
        Engine::Log::Info("window: brought to the front for a second copy of the game");
        window_->Raise();
    }
}

void RunWindow::KeepPlace() {
    if (options_.headless || options_.placeFile.empty()) return;
    std::string error;
    if (!WriteWindowPlace(options_.placeFile, window_->Place(), error))
        Engine::Log::Warning("window: the window's place is not kept: " + error);
}

}  // namespace Backend
