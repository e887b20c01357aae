// A 12-megapixel photo of a line drawing (4000 x 3000, uneven light, noise, soft focus) made
// into the importer's document, against potrace alone tracing the same ink bitmap.
#include <benchmark/benchmark.h>
#include <potracelib.h>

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
    const Photo::Grey& grey = Photo12();
    const Photo::Ink ink = Photo::Threshold(grey);
    const int bits = 8 * sizeof(potrace_word);
    const int dy = (grey.width + bits - 1) / bits;
    std::vector<potrace_word> words(static_cast<size_t>(dy) * grey.height, 0);
    for (int y = 0; y < grey.height; ++y)
        for (int x = 0; x < grey.width; ++x)
            if (ink.At(x, y))
                words[static_cast<size_t>(y) * dy + x / bits] |= potrace_word{1}
                                                                 << (bits - 1 - x % bits);
    potrace_bitmap_t bitmap{grey.width, grey.height, dy, words.data()};
    potrace_param_t* param = potrace_param_default();
    for (auto _ : state) {
        potrace_state_t* traced = potrace_trace(param, &bitmap);
        benchmark::DoNotOptimize(traced->plist);
        potrace_state_free(traced);
    }
    potrace_param_free(param);
}
BENCHMARK(BM_PotraceAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
