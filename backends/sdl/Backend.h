#pragma once

// The SDL backend's front door: the services it installs into a world and the run loop.
#include <functional>
#include <string>

#include "platform/engine/World.h"
#include "platform/image.h"

namespace Backend {

// Who draws a window's frames: the GPU from recorded draw lists, or the software rasteriser
// into a canvas that goes up whole. Headless runs always draw in software.
enum class Renderer { Gpu, Software };

struct RunOptions {
    // No window: SDL's dummy video driver, frames exactly one period of the target rate
    // apart, run without waiting when `frames` is given. Also chosen when there is no
    // display (neither DISPLAY nor WAYLAND_DISPLAY) or no window opens on it.
    bool headless = false;
    // Frames to run; below 0 runs until the world asks to quit.
    int frames = -1;
    // A headless run goes flat out even without a frame count (a player that ends the run
    // itself); a window always keeps real time.
    bool flatOut = false;
    // PNG of the main canvas after the last frame.
    std::string screenshot;
    // Numbered PNGs ("shot_0001.png"...) into this folder every `screenshotEvery` seconds,
    // from the first frame that shows anything (not the flat clear of a loading scene) once
    // its scene has started.
    std::string screenshotDir;
    float screenshotEvery = 1.0f;
    // Window size in window units; a headless run draws the logical screen 1:1.
    int windowWidth = 540;
    int windowHeight = 960;
    int headlessWidth = Engine::kLogicalScreenWidth;
    int headlessHeight = Engine::kLogicalScreenHeight;
    // Where the window's last place is kept (see WindowPlacement.h); empty: not kept.
    std::string windowFile;
    // The colour of the bars beside the portrait screen, and the window's icon.
    Engine::Color barColor{0.0f, 0.0f, 0.0f, 1.0f};
    Engine::Image icon;
    // A window falls back to software, with one log line, where the GPU path cannot run.
    Renderer renderer = Renderer::Gpu;
    // Each changed frame drawn whole instead of only the area that changed (for comparing).
    bool fullFrames = false;
    // Asked about twice a second; true brings the window to the front (a second copy of
    // the game wants this one shown).
    std::function<bool()> raiseRequested;
    // The process ends soon after the run: the window, its renderer and SDL's video are left
    // for the system to reclaim (freeing the GPU's textures one by one only delays the end).
    bool leaveWindow = false;
};

// Whether a display is there to open a window on.
bool HasDisplay();
// The run is headless: asked for, or no display.
bool IsHeadless(const RunOptions& options);

// A short message window with an OK button, for a message that must be seen before the
// program ends; returns at once without a display.
void ShowNotice(const std::string& title, const std::string& text);

// Installs the sound output and the text renderer into `world`, once. Call it before the
// first scene is built so the scene's sources and labels find them; Run calls it otherwise.
void Install(Engine::World& world);

// Opens the window (or the headless screen) where `windowFile` says or fitted to the screen,
// then steps and presents frames until the world quits or `frames` have run (F11 toggles
// full screen), and keeps the window's place in `windowFile`. Returns the process exit code: 0, or
// 1 when not even the headless screen opens or a screenshot cannot be written. noexcept, so
// that a browser page's wait between frames can unwind to the page (see BrowserPage.h).
int Run(Engine::World& world, const RunOptions& options) noexcept;

}  // namespace Backend
