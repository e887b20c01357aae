#include "backends/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "backends/sdl/GpuPresenter.h"

#include "platform/engine/Log.h"

namespace Backend {

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    if (options.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Engine::Log::Error(Engine::Str("window: cannot start video: ", SDL_GetError()));
        if (options.headless) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->headless_ = options.headless;
    // With an unreachable display SDL quietly picks an invisible driver; a window nobody
    // sees is no window. Asked for by name, it stays.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (!options.headless && invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
        Engine::Log::Error("window: cannot reach the display (SDL fell back to its " +
                           std::string(driver) + " driver)");
        return nullptr;
    }
    // Shown once its first frame is drawn, so no black window comes first.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    WindowPlace place{
        {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height}, false};
    if (!options.headless) {
        std::vector<ScreenRect> displays;
        for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
            SDL_Rect r;
            if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
                displays.push_back({r.x, r.y, r.w, r.h});
        }
        place = PlaceWindow(options.saved, displays);
        if (place.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    w->window_ = SDL_CreateWindow(options.title.c_str(), place.rect.x, place.rect.y, place.rect.w,
                                  place.rect.h, flags);
    if (!w->window_) {
        Engine::Log::Error(Engine::Str("window: cannot open: ", SDL_GetError()));
        return nullptr;
    }
    w->windowed_ = place.rect;
    std::copy(options.bar, options.bar + 3, w->bar_);
    if (!options.headless) {
        SDL_SetWindowMinimumSize(w->window_, kMinWindowWidth, kMinWindowHeight);
        if (!options.icon.Empty()) {
            // The surface borrows the image's bytes, R, G, B, A in memory.
            Engine::Image icon = options.icon;
            SDL_Surface* surface =
                SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                   icon.width * 4, SDL_PIXELFORMAT_RGBA32);
            if (surface) {
                SDL_SetWindowIcon(w->window_, surface);
                SDL_FreeSurface(surface);
            }
        }
    }
    // Nothing is presented headless, so no renderer and no surface: that would be a few
    // megabytes of pixels nobody sees.
    if (options.headless) {
        w->software_ = true;
        w->Refresh();
        return w;
    }
    if (!options.software)
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!w->renderer_) {
        // The window's own surface: SDL copies only the rectangles it is given to the display.
        // Not a GPU texture behind it (SDL's default), which would send the whole window.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w->software_ = true;
    }
    w->Refresh();
    return w;
}

// Tears down in reverse order of creation. The GPU presenter was made from the renderer, so it is
// reset here explicitly; left to member destruction, it would go only after the renderer and
// window were already destroyed.
Window::~Window() {
    gpu_.reset();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (headless_) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

void Window::Refresh() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (!headless_ && !IsFullscreen() && ww > 0 && wh > 0) {
        int x = 0, y = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        windowed_ = {x, y, ww, wh};
    }
    if (!renderer_)
        SDL_GetWindowSizeInPixels(window_, &dw, &dh);
    else if (SDL_GetRendererOutputSize(renderer_, &dw, &dh) != 0)
        dw = ww, dh = wh;
    shownSurface_ = nullptr;  // a new size is a new surface
    letterbox_ = Letterbox(ww, wh, dw, dh);
}

void Window::Present(const Engine::Canvas& canvas, std::optional<Engine::RectInt> changed) {
    const int cw = canvas.Width(), ch = canvas.Height();
    if (cw <= 0 || ch <= 0) return;
    if (!renderer_) {
        if (!headless_) ShowOnSurface(canvas, changed);
        return;
    }
    if (!texture_ || cw != textureWidth_ || ch != textureHeight_) {
        if (texture_) SDL_DestroyTexture(texture_);
        // Bytes R, G, B, A in memory, as the canvas keeps them.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     cw, ch);
        if (!texture_) {
            Engine::Log::Error(
                Engine::Str("window: cannot make the screen texture: ", SDL_GetError()));
            return;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureWidth_ = cw;
        textureHeight_ = ch;
        changed.reset();  // a new texture holds nothing yet
    }
    if (changed && changed->x >= 0 && changed->y >= 0 && changed->w > 0 && changed->h > 0 &&
        changed->x + changed->w <= cw && changed->y + changed->h <= ch) {
        const SDL_Rect r{changed->x, changed->y, changed->w, changed->h};
        SDL_UpdateTexture(texture_, &r, canvas.Pixels() + (static_cast<size_t>(r.y) * cw + r.x),
                          cw * 4);
    } else {
        SDL_UpdateTexture(texture_, nullptr, canvas.Pixels(), cw * 4);
    }
    ShowFrame(texture_);
}

void Window::ShowOnSurface(const Engine::Canvas& canvas, std::optional<Engine::RectInt> changed) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        Engine::Log::Error(
            Engine::Str("window: no surface to show the frame on: ", SDL_GetError()));
        return;
    }
    const Viewport& v = letterbox_.GetViewport();
    const int cw = canvas.Width(), ch = canvas.Height();
    // The canvas is drawn at the viewport's size; a frame of another size waits for its
    // redraw (the next frame after a resize).
    if (cw != v.w || ch != v.h || v.x + v.w > surface->w || v.y + v.h > surface->h) return;
    // Only a surface that holds the last frame whole may take a part of the next one.
    const bool whole = surface != shownSurface_ || &canvas != shownCanvas_;
    Engine::RectInt r{0, 0, cw, ch};
    if (!whole && changed) {
        if (changed->w <= 0 || changed->h <= 0) return;  // nothing differs
        const int x0 = std::max(0, changed->x), y0 = std::max(0, changed->y);
        r = {x0, y0, std::min(cw, changed->x + changed->w) - x0,
             std::min(ch, changed->y + changed->h) - y0};
    }
    if (r.w <= 0 || r.h <= 0) return;
    if (whole) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, bar_[0], bar_[1], bar_[2]));
    }
    auto* dst = static_cast<uint8_t*>(surface->pixels) +
                static_cast<size_t>(v.y + r.y) * surface->pitch +
                static_cast<size_t>(v.x + r.x) * surface->format->BytesPerPixel;
    SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGBA32,
                      canvas.Pixels() + (static_cast<size_t>(r.y) * cw + r.x), cw * 4,
                      surface->format->format, dst, surface->pitch);
    if (whole) {
        SDL_UpdateWindowSurface(window_);
    } else {
        const SDL_Rect sent{v.x + r.x, v.y + r.y, r.w, r.h};
        SDL_UpdateWindowSurfaceRects(window_, &sent, 1);
    }
    shownSurface_ = surface;
    shownCanvas_ = &canvas;
    ShowWindowOnce();
}

void Window::ShowWindowOnce() {
    if (!shown_ && !headless_) {
        SDL_ShowWindow(window_);
        shown_ = true;
    }
}

void Window::ShowFrame(SDL_Texture* texture) {
    const Viewport& v = letterbox_.GetViewport();
    // Bars only where the frame leaves room for them: the copy covers the rest.
    if (letterbox_.HasBars()) {
        SDL_SetRenderDrawColor(renderer_, bar_[0], bar_[1], bar_[2], 255);
        SDL_RenderClear(renderer_);
    }
    const SDL_Rect dest{v.x, v.y, v.w, v.h};
    SDL_RenderCopy(renderer_, texture, nullptr, &dest);
    SDL_RenderPresent(renderer_);
    ShowWindowOnce();
}

// SDL's desktop full-screen flag contains the plain full-screen bit, so this test is true for
// either kind of full screen.
bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::Raise() {
    if (headless_ || !window_) return;
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
}

void Window::ToggleFullscreen() {
    if (headless_) return;
    if (!IsFullscreen()) Refresh();  // the windowed place to come back to
    // Decided before the switch, because IsFullscreen gives the opposite answer afterwards.
    const bool full = !IsFullscreen();
    if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Engine::Log::Error(Engine::Str("window: cannot switch full screen: ", SDL_GetError()));
        return;
    }
    // Size and position are put back from the saved windowed place. The letterbox keeps its old
    // values until the next Refresh.
    if (!full) {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
}

// In full screen this returns the place recorded before the switch. Otherwise it refreshes first,
// which also recomputes the letterbox.
WindowPlace Window::Place() {
    // A move alone tells nothing: read where the window stands now.
    if (!IsFullscreen()) Refresh();
    return {windowed_, IsFullscreen()};
}

// Once it has succeeded, further calls return true at once. After a failure gpu_ stays null, so
// another call tries and logs again. A headless window also has software_ set, so the headless
// reason is chosen first.
bool Window::StartGpu() {
    if (gpu_) return true;
    std::string why;
    if (software_ || headless_)
        why = headless_ ? "headless" : "no accelerated renderer on this display";
    else
        gpu_ = GpuPresenter::Make(renderer_, why);
    if (!gpu_)
        Engine::Log::Warning("render: no GPU presentation (" + why + "); drawing in software");
    return gpu_ != nullptr;
}

// Does nothing until StartGpu has succeeded. If the presenter has no frame to give, the screen
// keeps what it showed before.
void Window::Present(const Engine::DrawList& list) {
    if (!gpu_) return;
    gpu_->Draw(list);
    if (SDL_Texture* frame = gpu_->Frame()) {
        // The frame is premultiplied and opaque: it replaces what is there.
        SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
        ShowFrame(frame);
    }
}

void Window::PresentAgain() {
    if (!renderer_) {
        // The surface may be new (a resize): the last canvas goes up whole.
        if (shownCanvas_) {
            const Engine::Canvas* canvas = shownCanvas_;
            shownSurface_ = nullptr;
            ShowOnSurface(*canvas, {});
        }
        return;
    }
    if (!gpu_) {
        if (texture_) ShowFrame(texture_);
        return;
    }
    if (SDL_Texture* frame = gpu_->Frame()) {
        SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
        ShowFrame(frame);
    }
}

Engine::Image Window::ReadFrame(const Engine::Canvas& canvas) {
    // As soon as the GPU has a frame it takes precedence, and the canvas passed in is ignored.
    if (gpu_ && gpu_->Frame()) return gpu_->ReadBack();
    return canvas.ReadBack();
}

}  // namespace Backend
