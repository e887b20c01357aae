#include "backends/sdl/Window.h"

#include <SDL.h>

#include <string>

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
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!w->window_) {
        Engine::Log::Error(Engine::Str("window: cannot open: ", SDL_GetError()));
        return nullptr;
    }
    if (!options.headless)
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!w->renderer_) {
        // A software window draws straight into its surface; SDL must not put a GPU
        // renderer behind that surface.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
        w->software_ = true;
    }
    if (!w->renderer_) {
        Engine::Log::Error(Engine::Str("window: no renderer: ", SDL_GetError()));
        return nullptr;
    }
    w->Refresh();
    return w;
}

Window::~Window() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (headless_) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

void Window::Refresh() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer_, &dw, &dh) != 0) dw = ww, dh = wh;
    letterbox_ = Letterbox(ww, wh, dw, dh);
}

void Window::Present(const Engine::Canvas& canvas) {
    const int cw = canvas.Width(), ch = canvas.Height();
    if (cw <= 0 || ch <= 0) return;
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
    }
    SDL_UpdateTexture(texture_, nullptr, canvas.Pixels(), cw * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const Viewport& v = letterbox_.GetViewport();
    const SDL_Rect dest{v.x, v.y, v.w, v.h};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
    if (!shown_ && !headless_) {
        SDL_ShowWindow(window_);
        shown_ = true;
    }
}

}  // namespace Backend
