#pragma once

#include <memory>
#include <string>

#include "backends/sdl/Letterbox.h"
#include "platform/render/Canvas.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace Backend {

struct WindowOptions {
    std::string title = "Inkdots";
    int width = 540;  // window units
    int height = 960;
    bool headless = false;  // SDL's dummy video driver, nothing on screen
};

// The game's window: a GPU renderer where there is one, the software renderer otherwise;
// the main canvas goes up into a streaming texture each frame and is shown letterboxed.
class Window {
public:
    // nullptr after one error line when no window can be made.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Re-reads the window and drawable sizes (after a resize or a display change).
    void Refresh();
    const Letterbox& GetLetterbox() const { return letterbox_; }
    // The canvas size that fills the letterbox pixel for pixel.
    int CanvasWidth() const { return letterbox_.GetViewport().w; }
    int CanvasHeight() const { return letterbox_.GetViewport().h; }
    bool IsSoftware() const { return software_; }
    bool IsHeadless() const { return headless_; }

    void Present(const Engine::Canvas& canvas);

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    bool software_ = false;
    bool headless_ = false;
    bool shown_ = false;
    Letterbox letterbox_;
};

}  // namespace Backend
