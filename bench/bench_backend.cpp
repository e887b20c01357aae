// Costs of the SDL backend's per-frame and start-up work.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/Synth.h"
#include "backends/sdl/Art.h"
#include "backends/sdl/SdlTextRenderer.h"
#include "backends/sdl/Window.h"
#include "platform/art.h"
#include "platform/render/Canvas.h"

namespace {

// Handing the main canvas to SDL each frame (headless: software renderer, dummy driver).
void BM_PresentMainCanvas(benchmark::State& state) {
    Backend::WindowOptions options;
    options.headless = true;
    options.width = 720;
    options.height = 1280;
    auto window = Backend::Window::Open(options);
    // Returning here keeps the null window from being used below.
    if (!window) {
        state.SkipWithError("no headless window");
        return;
    }
    // Sized from the window, not from the options, so the canvas follows the size the window
    // reports. It is filled once before the loop, so clearing it is not timed.
    Engine::Canvas canvas(window->CanvasWidth(), window->CanvasHeight());
    canvas.Clear({0.9f, 0.8f, 0.7f, 1.0f});
    for (auto _ : state) window->Present(canvas);
    state.counters["pixels"] = canvas.Width() * canvas.Height();
}
BENCHMARK(BM_PresentMainCanvas)->Unit(benchmark::kMillisecond);

// A label whose text changes every frame (a counter) misses the cache each time.
void BM_TextLineUncached(benchmark::State& state) {
    Backend::SdlTextRenderer text(Backend::FindFonts(), 1);
    // Kept outside the loop so that no text comes back within a run: Coins 0, Coins 1, Coins 2.
    // Building the string is timed too.
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            text.RenderLine("Coins " + std::to_string(n++), 48, Engine::Font::Bold));
}
BENCHMARK(BM_TextLineUncached)->Unit(benchmark::kMicrosecond);

// Text, size and font stay the same, so after the first round the line can come from the cache;
// the gap to BM_TextLineUncached is what the cache saves.
void BM_TextLineCached(benchmark::State& state) {
    Backend::SdlTextRenderer text;
    for (auto _ : state)
        benchmark::DoNotOptimize(text.RenderLine("Level 12", 48, Engine::Font::Bold));
}
BENCHMARK(BM_TextLineCached)->Unit(benchmark::kMicrosecond);

void BM_SvgRasterise(benchmark::State& state) {
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>"
        "<rect x='5' y='5' width='90' height='90' rx='20' fill='#f5e6c8' stroke='#333' "
        "stroke-width='4'/><circle cx='50' cy='50' r='25' fill='#e05a47'/></svg>";
    // Used as both width and height: 128 gives 16,384 pixels and 512 gives 262,144, sixteen times
    // as many, which tells the cost per pixel from the fixed cost per picture.
    const int side = static_cast<int>(state.range(0));
    Backend::SdlArt art;
    for (auto _ : state) benchmark::DoNotOptimize(art.RasteriseSvg(svg, side, side, "svg"));
}
BENCHMARK(BM_SvgRasterise)->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);

// Made on first play of each clip; the music loop is the largest.
void BM_SynthMusicLoop(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(App::Synth::MusicLoop(22050));
}
BENCHMARK(BM_SynthMusicLoop)->Unit(benchmark::kMillisecond);

// All four sounds share one time, so a slower result does not tell which of them changed.
void BM_SynthEffects(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(App::Synth::DrawingLoop(44100));
        benchmark::DoNotOptimize(App::Synth::LayerDoneChime(44100));
        benchmark::DoNotOptimize(App::Synth::CompletionFanfare(44100));
        benchmark::DoNotOptimize(App::Synth::ButtonClick(44100));
    }
}
BENCHMARK(BM_SynthEffects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
