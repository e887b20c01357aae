#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backends/sdl/Letterbox.h"
#include "backends/sdl/WindowPlacement.h"
#include "platform/image.h"
#include "platform/render/Canvas.h"
#include "platform/render/DrawList.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace Backend {

class GpuPresenter;

struct WindowOptions {
    std::string title = "Inkdots";
    // A headless window's size in window units; a real window is placed by PlaceWindow.
    int width = 540;
    int height = 960;
    bool headless = false;  // SDL's dummy video driver, nothing on screen
    // Where the player left the window last time, if known.
    std::optional<WindowPlace> saved;
    // The bars beside the portrait screen: bytes red, green, blue.
    unsigned char bar[3] = {0, 0, 0};
    // The window's icon; none when empty.
    Engine::Image icon;
    // Frames are canvases drawn in software: no GPU renderer, the canvas goes into the
    // window's own surface and only what changed is sent to the display.
    bool software = false;
};

// The game's window: a GPU renderer where there is one (the main canvas goes up into a
// streaming texture, or the GPU draws recorded frames), or the window's own surface, into
// which the canvas is copied and of which only the changed rectangle is sent to the display.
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
    // Full screen on the window's display, or back to the window as it was.
    void ToggleFullscreen();
    // Brings the window to the front (out of the taskbar when minimised).
    void Raise();
    bool IsFullscreen() const;
    // The windowed place (kept while full screen) and whether it is full screen now.
    WindowPlace Place();

    // Shows the canvas; `changed`, when given, is all that differs from the last frame shown.
    void Present(const Engine::Canvas& canvas, std::optional<Engine::RectInt> changed = {});

    // Frames drawn by the GPU from recorded draw lists: false, after one log line saying
    // why, when this window's renderer cannot (then frames go up as canvases).
    bool StartGpu();
    bool DrawsOnGpu() const { return gpu_ != nullptr; }
    void Present(const Engine::DrawList& list);
    // Shows the last frame again (after an expose or a resize).
    void PresentAgain();
    // The frame on screen, straight alpha: the canvas's pixels, or the GPU's frame.
    Engine::Image ReadFrame(const Engine::Canvas& canvas);

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    // Surface windows: the canvas last shown, and whether the surface holds it whole.
    const Engine::Canvas* shownCanvas_ = nullptr;
    void* shownSurface_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    bool software_ = false;
    bool headless_ = false;
    bool shown_ = false;
    unsigned char bar_[3] = {0, 0, 0};
    // The last windowed place, so that leaving full screen and the next start find it.
    ScreenRect windowed_;
    Letterbox letterbox_;
    std::unique_ptr<GpuPresenter> gpu_;
    void ShowFrame(SDL_Texture* texture);
    void ShowOnSurface(const Engine::Canvas& canvas, std::optional<Engine::RectInt> changed);
    void ShowWindowOnce();
};

}  // namespace Backend
