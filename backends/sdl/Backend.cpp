#include "backends/sdl/Backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "backends/sdl/BrowserPage.h"
#include "backends/sdl/EventPump.h"
#include "backends/sdl/SdlAudioOutput.h"
#include "backends/sdl/SdlTextRenderer.h"
#include "backends/sdl/Window.h"
#include "backends/sdl/WindowPlacement.h"
#include "platform/audio.h"
#include "platform/engine/Log.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/text.h"

namespace Backend {

namespace {

using Clock = std::chrono::steady_clock;

// Longest step a stall (a drag of the window, a debugger) may hand the world at once.
constexpr float kMaxStep = 0.1f;

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

bool WriteShot(Engine::RenderSystem& render, Window& window, const std::string& path) {
    render.DrawIfStale();
    try {
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent);
        Engine::WritePngFile(path, window.ReadFrame(render.MainCanvas()));
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Error(Engine::Str("screenshot: cannot write ", path, ": ", e.what()));
        return false;
    }
}

// A canvas of one flat colour shows nothing yet (a scene still loading, only a camera clear).
bool ShowsNothing(const Engine::Image& frame) {
    const std::vector<uint8_t>& p = frame.pixels;
    if (p.size() < 4) return true;
    for (size_t i = 4; i + 3 < p.size(); i += 4)
        if (p[i] != p[0] || p[i + 1] != p[1] || p[i + 2] != p[2] || p[i + 3] != p[3]) return false;
    return true;
}

std::string NumberedShot(const std::string& dir, int n) {
    char name[32];
    std::snprintf(name, sizeof name, "shot_%04d.png", n);
    return (std::filesystem::path(dir) / name).string();
}

}  // namespace

bool HasDisplay() {
    return PageHasCanvas() || EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
}

bool IsHeadless(const RunOptions& options) {
    return options.headless || !HasDisplay();
}

void ShowNotice(const std::string& title, const std::string& text) {
    if (!HasDisplay()) return;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(),
                                 nullptr) != 0)
        Engine::Log::Warning(Engine::Str("notice: no message window: ", SDL_GetError()));
}

void Install(Engine::World& world) {
    auto& text = world.GetSystem<Engine::TextService>();
    if (text.Renderer()) return;  // installed already
    text.SetRenderer(std::make_unique<SdlTextRenderer>());
    world.GetSystem<Engine::AudioSystem>().SetOutput(SdlAudioOutput::Open());
}

namespace {

struct PadSubsystem {
    explicit PadSubsystem(bool wanted)
        : on(wanted && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}
    ~PadSubsystem() {
        if (on) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    PadSubsystem(const PadSubsystem&) = delete;
    PadSubsystem& operator=(const PadSubsystem&) = delete;
    bool on;
};

}  // namespace

int Run(Engine::World& world, const RunOptions& options) noexcept {
    Install(world);
    bool headless = IsHeadless(options);
    std::optional<WindowPlace> saved;
    if (!headless && !options.windowFile.empty()) {
        std::string error;
        saved = ReadWindowPlace(options.windowFile, error);
        if (!error.empty())
            Engine::Log::Warning("window: " + error + "; the window opens fitted to the screen");
    }
    const auto open = [&] {
        WindowOptions wo;
        wo.headless = headless;
        wo.width = headless ? options.headlessWidth : options.windowWidth;
        wo.height = headless ? options.headlessHeight : options.windowHeight;
        wo.saved = saved;
        const auto byte = [](float c) {
            return static_cast<unsigned char>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
        };
        wo.bar[0] = byte(options.barColor.r);
        wo.bar[1] = byte(options.barColor.g);
        wo.bar[2] = byte(options.barColor.b);
        if (!headless) wo.icon = options.icon;
        return Window::Open(wo);
    };
    std::unique_ptr<Window> window = open();
    if (!window && !headless) {
        Engine::Log::Warning("window: no window on this display; running headless");
        headless = true;
        window = open();
    }
    if (!window) return 1;
    // A run without a frame count keeps real time even headless, unless asked to go flat out;
    // a counted run goes flat out.
    const bool paced = !headless || (options.frames < 0 && !options.flatOut);

    auto& render = world.GetSystem<Engine::RenderSystem>();
    render.SetMainCanvasSize(window->CanvasWidth(), window->CanvasHeight());
    render.SetWindowSize(window->GetLetterbox().WindowWidth(),
                         window->GetLetterbox().WindowHeight());
    // Nobody sees a headless screen: frames are drawn only for the screenshots that read them.
    render.SetDrawOnDemand(headless);
    // A window shows a frame again only when it differs from the one on screen.
    render.SetSkipUnchanged(!headless);
    render.SetDrawChangesOnly(!headless && !options.fullFrames);
    const bool gpu = !headless && options.renderer == Renderer::Gpu && window->StartGpu();
    render.SetRecordMain(gpu);
    bool showAgain = true;
    // Pads are optional: without the subsystem the keyboard and pointer still play. Declared
    // before the pump, so the pump closes its pads before the subsystem goes.
    const PadSubsystem pads(!headless);
    EventPump events;
    InstallPageEvents();
    bool ok = true;
    int shots = 0;
    bool shooting = false;
    std::string lastScene = world.ActiveScene();
    double nextShot = 0.0;
    auto last = Clock::now();
    auto nextRaiseCheck = last;
    int frame = 0;
    // One frame; false once the run is over. A page calls it from the browser's own frame
    // loop, a desktop from the loop below.
    const auto step = [&]() -> bool {
        if (options.frames >= 0 && frame >= options.frames) return false;
        const auto begin = Clock::now();
        const int fps = std::max(1, world.GetTime().targetFrameRate);
        const float period = 1.0f / fps;
        bool resized = events.Poll(world, window->GetLetterbox());
        if (events.TakeFullscreenToggle()) {
            window->ToggleFullscreen();
            resized = true;  // the screen behind the window is new, whatever its size
        }
        if (resized) {
            showAgain = true;
            window->Refresh();
            render.SetMainCanvasSize(window->CanvasWidth(), window->CanvasHeight());
            render.SetWindowSize(window->GetLetterbox().WindowWidth(),
                                 window->GetLetterbox().WindowHeight());
        }
        if (world.QuitRequested()) return false;
        if (options.raiseRequested && begin >= nextRaiseCheck) {
            nextRaiseCheck = begin + std::chrono::milliseconds(500);
            if (options.raiseRequested()) {
                Engine::Log::Info("window: brought to the front for a second copy of the game");
                window->Raise();
            }
        }
        // Headless frames are exactly one period apart, so a run is the same every time.
        float dt = period;
        if (!headless && frame > 0)
            dt = std::min(kMaxStep, std::chrono::duration<float>(begin - last).count());
        last = begin;
        world.Step(dt);
        if (!headless && render.FrameDrawn()) {
            if (gpu)
                window->Present(render.MainList());
            else
                window->Present(render.MainCanvas(), render.ChangedArea());
            showAgain = false;
        } else if (!headless && showAgain) {
            window->PresentAgain();
            showAgain = false;
        }
        // The numbered screenshots start with the first frame that shows something, once the
        // scene on it has started (a scene loaded this frame has run no Start yet).
        const bool sceneChanged = world.ActiveScene() != lastScene;
        lastScene = world.ActiveScene();
        if (!options.screenshotDir.empty() && !shooting && !sceneChanged) {
            render.DrawIfStale();
            shooting = !ShowsNothing(window->ReadFrame(render.MainCanvas()));
            nextShot = world.GetTime().unscaledTime;
        }
        if (shooting && world.GetTime().unscaledTime >= nextShot) {
            WriteShot(render, *window, NumberedShot(options.screenshotDir, ++shots));
            nextShot += std::max(options.screenshotEvery, period);
        }
        if (world.QuitRequested()) return false;
        if (paced) WaitForNextFrame(begin + std::chrono::nanoseconds(1'000'000'000 / fps));
        ++frame;
        return true;
    };
    RunFrames(step);
    if (!options.screenshot.empty()) ok &= WriteShot(render, *window, options.screenshot);
    if (!headless && !options.windowFile.empty()) {
        std::string error;
        if (!WriteWindowPlace(options.windowFile, window->Place(), error))
            Engine::Log::Warning("window: the window's place is not kept: " + error);
    }
    if (options.leaveWindow) (void)window.release();
    return ok ? 0 : 1;
}

}  // namespace Backend
