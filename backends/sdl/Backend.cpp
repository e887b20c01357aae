#include "backends/sdl/Backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "backends/sdl/BrowserPage.h"
#include "backends/sdl/EventPump.h"
#include "backends/sdl/FramePacer.h"
#include "backends/sdl/Presentation.h"
#include "backends/sdl/RunWindow.h"
#include "backends/sdl/Screenshots.h"
#include "backends/sdl/SdlAudioOutput.h"
#include "backends/sdl/SdlTextRenderer.h"
#include "platform/audio.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/text.h"

namespace Backend {

namespace {

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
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
    RunWindowOptions wo;
    wo.headless = IsHeadless(options);
    wo.width = options.windowWidth;
    wo.height = options.windowHeight;
    wo.headlessWidth = options.headlessWidth;
    wo.headlessHeight = options.headlessHeight;
    wo.placeFile = options.windowFile;
    const auto byte = [](float c) {
        return static_cast<unsigned char>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
    };
    wo.bar[0] = byte(options.barColor.r);
    wo.bar[1] = byte(options.barColor.g);
    wo.bar[2] = byte(options.barColor.b);
    wo.icon = options.icon;
    wo.raiseRequested = options.raiseRequested;
    wo.software = options.renderer == Renderer::Software;
    const std::unique_ptr<RunWindow> window = RunWindow::Open(std::move(wo));
    if (!window) return 1;
    const bool headless = window->Headless();

    auto& render = world.GetSystem<Engine::RenderSystem>();
    window->SizeRender(render);
    Presentation presentation(window->Get(), render,
                              {headless, options.renderer == Renderer::Gpu, options.fullFrames});
    Screenshots shots(world, {options.screenshot, options.screenshotDir, options.screenshotEvery});
    // A run without a frame count keeps real time even headless, unless asked to go flat out;
    // a counted run goes flat out. Headless frames are exactly one period apart, so a run is
    // the same every time.
    FramePacer pacer(headless, !headless || (options.frames < 0 && !options.flatOut));
    // Pads are optional: without the subsystem the keyboard and pointer still play. Declared
    // before the pump, so the pump closes its pads before the subsystem goes.
    const PadSubsystem pads(!headless);
    EventPump events;
    InstallPageEvents();
    int frame = 0;
    // One frame; false once the run is over. A page calls it from the browser's own frame
    // loop, a desktop from the loop below.
    const auto step = [&]() -> bool {
        if (options.frames >= 0 && frame >= options.frames) return false;
        const auto begin = FramePacer::Clock::now();
        const bool resized = events.Poll(world, window->Get().GetLetterbox());
        if (window->Follow(resized, events.TakeFullscreenToggle(), render))
            presentation.ShowAgain();
        if (world.QuitRequested()) return false;
        window->RaiseIfAsked(begin);
        const int fps = std::max(1, world.GetTime().targetFrameRate);
        world.Step(pacer.Begin(begin, fps));
        presentation.Present();
        shots.AfterFrame(world, render, window->Get(), 1.0f / static_cast<float>(fps));
        if (world.QuitRequested()) return false;
        pacer.Wait();
        ++frame;
        return true;
    };
    RunFrames(step);
    const bool ok = shots.WriteLast(render, window->Get());
    window->KeepPlace();
    if (options.leaveWindow) window->Leave();
    return ok ? 0 : 1;
}

}  // namespace Backend
