// Finished pictures: rebuilding one from its level and drawing it at 2048 x 2048 as a PNG,
// and its eight-second replay encoded as an animated WebP, for a level of 20,000 dots
// (outline rows above fill rows), about ten times the pack's largest picture; and the pack's
// largest picture drawn from its vectors.
#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <memory>
#include <vector>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "level/data/LevelFile.h"
#include "level/picture/PictureRender.h"
#include "platform/engine/Log.h"
#include "platform/prefs.h"
#include "platform/render/Png.h"
#include "platform/render/Sprite.h"
#include "play/picture/PictureExport.h"
#include "play/picture/PictureStage.h"

namespace {

// `rows` outline rows and as many fill rows of 100 dots each (fill dots 0.25 apart).
std::shared_ptr<Data::LevelData> RowLevel(int rows) {
    auto level = std::make_shared<Data::LevelDataInfo>();
    Data::DataInfo outline, fill;
    for (int r = 0; r < rows; ++r) {
        const float y = -5.0f + 10.0f * static_cast<float>(r) / static_cast<float>(rows);
        outline.paths.emplace_back(
            PathCreator::PathBase::Points{{-5.0f, y}, {-1.7f, y}, {1.6f, y}, {4.95f, y}});
        PathCreator::PathBase row(
            PathCreator::PathBase::Points{{-12.5f, y}, {-4.2f, y}, {4.1f, y}, {12.45f, y}});
        row.fillColor = true;
        fill.paths.push_back(std::move(row));
    }
    level->dataInfos.push_back(std::move(outline));
    level->dataInfos.push_back(std::move(fill));
    Data::ColorCode colours;
    colours.colors = {{0.9f, 0.3f, 0.2f, 1.0f}, {0.2f, 0.5f, 0.9f, 1.0f}, {0.3f, 0.8f, 0.4f, 1.0f}};
    level->colorInfo.levelColors.push_back(colours);
    auto catalogue = std::make_shared<Data::LevelData>();
    catalogue->lvDataList.push_back(level);
    return catalogue;
}

struct Picture {
    Engine::Prefs::MemoryPreferenceStore store;
    std::unique_ptr<Data::PictureStage> stage;
    Picture() {
        Platform::PrefsSlot::Install(&store);
        Engine::Log::SetEnabled(false);
        stage = std::make_unique<Data::PictureStage>(RowLevel(100), 1, std::nullopt,
                                                     Data::PictureLook{});
    }
    ~Picture() { Platform::PrefsSlot::Install(nullptr); }
};

void BM_HighResPicture(benchmark::State& state) {
    Picture picture;
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = picture.stage->RenderFinishedPng(Data::PictureExport::kHighResSize).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["dots"] = static_cast<double>(picture.stage->StepCount());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_HighResPicture)->Unit(benchmark::kMillisecond);

void BM_Timelapse(benchmark::State& state) {
    Picture picture;
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = Data::PictureExport::EncodeTimelapse(*picture.stage, {}).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Timelapse)->Unit(benchmark::kMillisecond)->Iterations(2);

// The pack's largest level file (the soccer ball, the most shapes and points), or null when it
// keeps no vector picture.
std::shared_ptr<Data::LevelDataInfo> SoccerBall() {
    std::vector<Data::LevelFault> faults;
    auto level = Data::LevelFile::Load(
        std::string(INKDOTS_CONTENT_DIR) + "/levels/soccer-ball.json", faults);
    return level && level->picture ? level : nullptr;
}

// The saved picture drawn clean from its vectors: the pack's largest level file (the soccer
// ball, the most shapes and points) at 2048 x 2048, drawing only and drawing with the PNG.
void BM_VectorPicture(benchmark::State& state) {
    const auto level = SoccerBall();
    if (!level) {
        state.SkipWithError("the soccer ball keeps no vector picture");
        return;
    }
    const bool encode = state.range(0) != 0;
    size_t bytes = 0;
    for (auto _ : state) {
        const Engine::Image image =
            ::Picture::Render(*level->picture, Data::PictureExport::kHighResSize, {});
        bytes = encode ? Engine::EncodePng(image).size() : image.pixels.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["shapes"] = static_cast<double>(level->picture->shapes.size());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_VectorPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The anchor for the two saves above: libpng alone encoding the same pixels (drawn once,
// outside the timing) at the game's compression level and filter, into memory. /0: the dot
// picture of BM_HighResPicture; /1: the soccer ball of BM_VectorPicture.
void OnPngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void OnPngFlush(png_structp) {}

void BM_LibpngAnchor(benchmark::State& state) {
    Engine::Image image;
    if (state.range(0) == 0) {
        Picture picture;
        image = picture.stage->Render(Data::PictureExport::kHighResSize);
    } else {
        const auto level = SoccerBall();
        if (!level) {
            state.SkipWithError("the soccer ball keeps no vector picture");
            return;
        }
        image = ::Picture::Render(*level->picture, Data::PictureExport::kHighResSize, {});
    }
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[static_cast<size_t>(y)] =
            image.pixels.data() + static_cast<size_t>(y) * image.width * 4;
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> out;
        out.reserve(image.pixels.size() / 4);
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_set_write_fn(png, &out, OnPngWrite, OnPngFlush);
        png_set_compression_level(png, Z_BEST_SPEED);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                     static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_write_rows(png, rows.data(), static_cast<png_uint_32>(image.height));
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        bytes = out.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LibpngAnchor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The completion's reveal: the same picture drawn at the size it covers on a window (1152 px
// on a 1080 x 1920 one, once zoomed; 2048 the most it draws) and made a sprite, on the frame
// the last region is painted.
void BM_RevealPicture(benchmark::State& state) {
    const auto level = SoccerBall();
    if (!level) {
        state.SkipWithError("the soccer ball keeps no vector picture");
        return;
    }
    const int size = static_cast<int>(state.range(0));
    const ::Picture::Framing frame = ::Picture::Framing::Of(*level->picture);
    for (auto _ : state) {
        const Engine::Sprite sprite = Engine::Sprite::FromImage(
            ::Picture::Render(*level->picture, size, {}, {1, 1, 1, 1}, frame), {0.5f, 0.5f},
            static_cast<float>(size) / frame.side);
        benchmark::DoNotOptimize(sprite.GetTexture());
    }
}
BENCHMARK(BM_RevealPicture)->Arg(1152)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
