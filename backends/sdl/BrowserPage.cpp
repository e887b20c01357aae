#include "backends/sdl/BrowserPage.h"

#include <SDL.h>

#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Backend {

#ifdef __EMSCRIPTEN__

bool PageHasCanvas() {
    return true;
}

namespace {

void CallFrame(void* arg) {
    const auto& frame = *static_cast<const std::function<bool()>*>(arg);
    if (!frame()) emscripten_cancel_main_loop();
}

}  // namespace

void RunFrames(const std::function<bool()>& frame) noexcept {
    // 0 frames a second: the browser's requestAnimationFrame; true: never returns.
    emscripten_set_main_loop_arg(&CallFrame, const_cast<std::function<bool()>*>(&frame), 0, true);
}

void WaitForNextFrame(std::chrono::steady_clock::time_point) noexcept {}

namespace {

// SDL tells a page's visibility as a window hidden or shown.
int PageVisibility(void*, SDL_Event* e) {
    if (e->type == SDL_WINDOWEVENT) {
        if (e->window.event == SDL_WINDOWEVENT_HIDDEN)
            e->window.event = SDL_WINDOWEVENT_MINIMIZED;
        else if (e->window.event == SDL_WINDOWEVENT_SHOWN)
            e->window.event = SDL_WINDOWEVENT_RESTORED;
    }
    return 1;
}

}  // namespace

void InstallPageEvents() {
    SDL_SetEventFilter(&PageVisibility, nullptr);
}

#else

bool PageHasCanvas() {
    return false;
}

void RunFrames(const std::function<bool()>& frame) noexcept {
    while (frame()) {
    }
}

void WaitForNextFrame(std::chrono::steady_clock::time_point until) noexcept {
    std::this_thread::sleep_until(until);
}

void InstallPageEvents() {}

#endif

}  // namespace Backend
