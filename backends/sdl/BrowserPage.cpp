#include "backends/sdl/BrowserPage.h"

#include <SDL.h>

#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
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

// SDL tells a page's visibility as a window hidden or shown. The page's keyboard focus is
// no leaving: a visible page that lost it (the address bar, another window beside it) plays on.
int PageVisibility(void*, SDL_Event* e) {
    if (e->type == SDL_WINDOWEVENT) {
        switch (e->window.event) {
            case SDL_WINDOWEVENT_HIDDEN:
                e->window.event = SDL_WINDOWEVENT_MINIMIZED;
                break;
            case SDL_WINDOWEVENT_SHOWN:
                e->window.event = SDL_WINDOWEVENT_RESTORED;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                return 0;
            default:
                break;
        }
    }
    return 1;
}

}  // namespace

void InstallPageEvents() {
    SDL_SetEventFilter(&PageVisibility, nullptr);
    // The window opens at a size of its own choosing while the page's style sizes the
    // canvas; SDL scales pointer positions by the window's size, so it takes the canvas's.
    double width = 0.0, height = 0.0;
    if (SDL_Window* window = SDL_GetWindowFromID(1);
        window && emscripten_get_element_css_size("#canvas", &width, &height) == 0)
        SDL_SetWindowSize(window, static_cast<int>(width), static_cast<int>(height));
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

void PushDroppedFile(const std::string& path) {
    SDL_Event e{};
    e.type = SDL_DROPFILE;
    e.drop.file = SDL_strdup(path.c_str());  // the event pump frees it
    e.drop.windowID = 1;
    if (SDL_PushEvent(&e) != 1) SDL_free(e.drop.file);
}

}  // namespace Backend
