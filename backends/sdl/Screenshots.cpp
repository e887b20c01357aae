/*
 * Waits until the scene has settled and the canvas shows more than one colour, then writes
 * numbered PNGs as their times come due; the last frame's PNG is written separately, on request.
 * Both go through one writer, which turns exceptions into an error line and false.
 */
#include "backends/sdl/Screenshots.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/Png.h"

namespace Backend {

namespace {

bool WriteShot(Engine::RenderSystem& render, Window& window, const std::string& path) {
    // With drawing on demand the canvas can lag behind the world, so it is brought up to date
    // before it is read.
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
    // Every pixel is compared with the first, all four channels; less than one whole pixel counts
    // as nothing.
    for (size_t i = 4; i + 3 < p.size(); i += 4)
        if (p[i] != p[0] || p[i + 1] != p[1] || p[i + 2] != p[2] || p[i + 3] != p[3]) return false;
    return true;
}

std::string NumberedShot(const std::string& dir, int n) {
    char name[32];
    // Pads to at least four digits: 7 gives shot_0007.png, 10000 gives shot_10000.png.
    std::snprintf(name, sizeof name, "shot_%04d.png", n);
    return (std::filesystem::path(dir) / name).string();
}

}  // namespace

Screenshots::Screenshots(const Engine::World& world, ScreenshotOptions options)
    : options_(std::move(options)), lastScene_(world.ActiveScene()) {}

void Screenshots::AfterFrame(const Engine::World& world, Engine::RenderSystem& render,
                             Window& window, float period) {
    // A scene loaded this frame has run no Start yet.
    const bool sceneChanged = world.ActiveScene() != lastScene_;
    lastScene_ = world.ActiveScene();
    // Once shooting starts it stays on, through later scene changes and flat frames.
    if (!options_.dir.empty() && !shooting_ && !sceneChanged) {
        render.DrawIfStale();
        shooting_ = !ShowsNothing(window.ReadFrame(render.MainCanvas()));
        next_ = world.GetTime().unscaledTime;
    }
    if (shooting_ && world.GetTime().unscaledTime >= next_) {
        // The number advances even when the write fails, leaving a gap.
        WriteShot(render, window, NumberedShot(options_.dir, ++taken_));
        // Counted from the due time, not the present one, so lateness does not add up: due at 2.0,
        // taken at 2.01, next at 3.0 for a one-second interval.
        next_ += std::max(options_.every, period);
    }
}

bool Screenshots::WriteLast(Engine::RenderSystem& render, Window& window) {
    return options_.last.empty() || WriteShot(render, window, options_.last);
}

}  // namespace Backend
