// A 12-megapixel photo of a line drawing (4000 x 3000, uneven light, noise, soft focus) made
// into the importer's document, against potrace alone tracing the same ink bitmap.
#include <benchmark/benchmark.h>

#include "bench/PotraceAlone.h"
#include "platform/render/Png.h"
#include "tests/tools/image/DrawnPage.h"
#include "tools/image/LineArt.h"
#include "tools/image/Picture.h"
#include "tools/svg/PictureImporter.h"

namespace {

const Photo::Grey& Photo12() {
    static const Photo::Grey grey = [] {
        const Engine::Image image = DrawnPage::Draw(4000, 3000);
        Photo::Grey g{image.width, image.height, {}};
        g.pixels.resize(static_cast<size_t>(image.width) * image.height);
        for (size_t i = 0; i < g.pixels.size(); ++i) g.pixels[i] = image.pixels[i * 4];
        return g;
    }();
    return grey;
}

// The picture to a playable level: threshold, specks, trace and the importer's stages.
void BM_PhotoToLevel(benchmark::State& state) {
    const Photo::Grey& grey = Photo12();
    for (auto _ : state) {
        const Photo::Traced traced = Photo::TraceLineArt(grey, {});
        const Svg::ImportResult result = Svg::ImportPicture(traced.document);
        if (!result.ok && result.errors.empty()) state.SkipWithError("no level");
        benchmark::DoNotOptimize(result.outlineDots);
    }
}
BENCHMARK(BM_PhotoToLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

// potrace alone on the same picture's ink, the bitmap made outside the timing.
void BM_PotraceAlone(benchmark::State& state) {
    Bench::PotraceAlone potrace(Photo12());
    for (auto _ : state) benchmark::DoNotOptimize(potrace.Trace());
}
BENCHMARK(BM_PotraceAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
