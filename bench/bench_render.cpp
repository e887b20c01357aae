// Drawing speed: a full frame of level dots at 1080 x 1920, and a snapshot to PNG.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "backends/sdl/GpuPresenter.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Png.h"
#include "platform/render/RegionMask.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "play/access/Patterns.h"

namespace {

using namespace Engine;

// Layers take these in turn, so layer 6 is black again. The last colour has alpha 0.8, which puts
// some translucent dots in the picture.
constexpr Color kPalette[] = {{0.0f, 0.0f, 0.0f, 1.0f},   {0.95f, 0.3f, 0.3f, 1.0f},
                              {0.3f, 0.7f, 0.95f, 1.0f},  {0.98f, 0.85f, 0.2f, 1.0f},
                              {0.4f, 0.85f, 0.45f, 1.0f}, {0.6f, 0.6f, 0.6f, 0.8f}};

// A level picture: dots laid along wobbly closed curves over the view, layer after layer,
// 12 to 25 pixels across at 100 pixels per unit. `patterned`: every dot carries the
// colour-blind pattern of its layer, as painted regions do with the aid on (made for one
// dot size, as the game's fill dots all have one).
void BuildPicture(World& world, int dots, bool patterned = false) {
    Random random(42);
    Item::DotPatterns looks(0.2f * DotSprite().WorldSize().x);
    Object& root = world.CreateObject("Level");
    int made = 0;
    for (int layer = 0; made < dots; ++layer) {
        Object& layerObject = world.CreateObject("layer", &root);
        const Color color = kPalette[layer % std::size(kPalette)];
        const float scale = random.Range(0.12f, 0.25f);
        const Item::Pattern pattern = Item::PatternOfSlot(static_cast<size_t>(layer));
        for (int path = 0; path < 8 && made < dots; ++path) {
            const float cx = random.Range(-4.0f, 4.0f);
            const float cy = random.Range(-7.5f, 7.5f);
            const float rx = random.Range(0.5f, 3.0f);
            const float ry = random.Range(0.5f, 3.0f);
            const int count = std::min(dots - made, 150);
            for (int i = 0; i < count; ++i, ++made) {
                const float t = 2.0f * std::numbers::pi_v<float> * i / count;
                const float wobble = 1.0f + 0.15f * std::sin(5.0f * t);
                Object& dot = world.CreateObject("dot", &layerObject);
                dot.SetLocalPosition(
                    {cx + rx * wobble * std::cos(t), cy + ry * wobble * std::sin(t), 0.0f});
                dot.SetLocalScale({scale, scale, scale});
                auto& r = dot.Add<SpriteRenderer>();
                r.sprite = DotSprite();
                r.color = color;
                if (patterned) {
                    const Vec3 at = dot.WorldPosition();
                    const Item::DotPatterns::Look look = looks.For(pattern, color, at.x, at.y);
                    r.sprite = look.sprite;
                    r.color = look.tint;
                }
                r.sortingOrder = -layer;
            }
        }
    }
}

// Label-sized images on the screen layer, as text will be.
class Labels : public ScreenLayer {
public:
    Labels() {
        for (int i = 0; i < 5; ++i) {
            Image image(420, 96);
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x) {
                    uint8_t* p = image.At(x, y);
                    p[0] = p[1] = p[2] = 255;
                    // Diagonal bands of full transparency between partly opaque ones, so blending
                    // meets many alpha values. At y = 0, x = 0 gives 0, x = 9 gives 137 and x =
                    // 130 gives 130. The sum peaks at 128 + 127 = 255, which still fits a byte.
                    p[3] = ((x / 9 + y / 12) % 3 == 0) ? 0 : static_cast<uint8_t>(128 + x % 128);
                }
            textures_.push_back(std::make_unique<Texture>(image));
        }
    }
    // Source and target are both 420 x 96, so labels are drawn unscaled. They alternate between x
    // = 60 and x = 160, 300 apart in height; the fifth ends at y = 1376, inside the 1920 high
    // canvas.
    void Draw(Canvas& canvas) override {
        for (size_t i = 0; i < textures_.size(); ++i)
            canvas.DrawTexture(*textures_[i], {0, 0, 420, 96},
                               {60.0f + 100.0f * (i % 2), 80.0f + 300.0f * i, 420.0f, 96.0f},
                               {0.2f, 0.2f, 0.3f, 1.0f});
    }

private:
    std::vector<std::unique_ptr<Texture>> textures_;
};

// The dot frame's scene: `dots` dots, a white background and the labels.
struct DotScene {
    World world;
    Labels labels;
    bool withLabels;
    explicit DotScene(int dots, bool patterned = false, bool labelled = true)
        : withLabels(labelled) {
        auto& system = world.GetSystem<RenderSystem>();
        system.SetMainCanvasSize(1080, 1920);
        auto& camera = world.CreateObject("Camera").Add<Camera>();
        camera.orthographicSize = 9.6f;
        camera.backgroundColor = {1.0f, 1.0f, 1.0f, 1.0f};
        BuildPicture(world, dots, patterned);
        if (withLabels) system.AddScreenLayer(&labels);
    }
    ~DotScene() {
        if (withLabels) world.GetSystem<RenderSystem>().RemoveScreenLayer(&labels);
    }
    DotScene(const DotScene&) = delete;
    DotScene& operator=(const DotScene&) = delete;
};

// The GPU path's CPU side: recording the frame as a draw list.
// The second argument 1: every dot patterned (the colour-blind aid).
void BM_FrameDotsRecorded(benchmark::State& state) {
    DotScene scene(static_cast<int>(state.range(0)), state.range(1) == 1);
    auto& system = scene.world.GetSystem<RenderSystem>();
    system.SetRecordMain(true);
    scene.world.Step(0.016f);
    for (auto _ : state) {
        system.Render();
        benchmark::DoNotOptimize(system.MainList().items.data());
    }
    state.counters["items"] = static_cast<double>(system.MainList().items.size());
}
BENCHMARK(BM_FrameDotsRecorded)
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// ...and handing the recorded list to SDL's accelerated renderer: vertices built and queued,
// textures already up. The GPU's own drawing (on Mesa's llvmpipe under Xvfb, the CPU's) is
// left out: the queue is flushed outside the timing. Needs a display.
void BM_FrameDotsGpuSubmit(benchmark::State& state) {
    // An unset or empty DISPLAY skips the run before any scene or SDL window is made.
    if (const char* d = std::getenv("DISPLAY"); !d || !*d) {
        state.SkipWithError("no DISPLAY for a GPU renderer");
        return;
    }
    DotScene scene(static_cast<int>(state.range(0)));
    auto& system = scene.world.GetSystem<RenderSystem>();
    system.SetRecordMain(true);
    // Records the list once. Each Draw below submits this same list, so recording costs nothing in
    // the timing.
    scene.world.Step(0.016f);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    // The reason reported when the window or renderer can't be made, since Make isn't called then.
    std::string why = "no accelerated renderer";
    std::unique_ptr<Backend::GpuPresenter> gpu =
        renderer ? Backend::GpuPresenter::Make(renderer, why) : nullptr;
    if (gpu) {
        gpu->Draw(system.MainList());  // sends the textures up
        SDL_RenderFlush(renderer);
        for (auto _ : state) {
            gpu->Draw(system.MainList());
            state.PauseTiming();
            SDL_RenderFlush(renderer);
            state.ResumeTiming();
        }
        state.counters["calls"] = gpu->LastCalls();
        state.counters["uploads"] = gpu->LastUploads();
    } else {
        state.SkipWithError(why.c_str());
    }
    // Taken down in reverse order of creation: the presenter works on the renderer, and the
    // renderer on the window, so each goes before what it uses.
    gpu.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_FrameDotsGpuSubmit)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A hidden window with SDL's accelerated renderer, for the benchmarks below; null renderer
// (and the reason in `why`) where there is none.
struct GpuWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string why;
    GpuWindow() {
        if (const char* d = std::getenv("DISPLAY"); !d || !*d) {
            why = "no DISPLAY for a GPU renderer";
            return;
        }
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer) why = "no accelerated renderer";
    }
    ~GpuWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (!why.starts_with("no DISPLAY")) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    GpuWindow(const GpuWindow&) = delete;
    GpuWindow& operator=(const GpuWindow&) = delete;
};

// The GPU path's whole CPU side of a frame while the player traces: one dot of 20,000
// recoloured, the frame recorded in part (the changed area only) and drawn into the frame
// texture, the GPU's work included (on llvmpipe it is the CPU's too). Against
// BM_AnchorOneGeometryCall.
void BM_FrameDotsChangedGpu(benchmark::State& state) {
    GpuWindow gw;
    if (!gw.renderer) {
        state.SkipWithError(gw.why.c_str());
        return;
    }
    DotScene scene(static_cast<int>(state.range(0)), false, false);
    auto& system = scene.world.GetSystem<RenderSystem>();
    system.SetRecordMain(true);
    system.SetSkipUnchanged(true);
    system.SetDrawChangesOnly(true);
    const std::vector<SpriteRenderer*> dots = scene.world.FindAllActive<SpriteRenderer>();
    std::string why;
    std::unique_ptr<Backend::GpuPresenter> gpu = Backend::GpuPresenter::Make(gw.renderer, why);
    if (!gpu || dots.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    scene.world.Step(0.016f);
    gpu->Draw(system.MainList());  // the whole first frame, and the textures up
    SDL_RenderFlush(gw.renderer);
    size_t next = 0;
    double area = 0;
    for (auto _ : state) {
        SpriteRenderer& dot = *dots[next++ % dots.size()];
        dot.color = dot.color.r > 0.5f ? kPalette[0] : kPalette[1];
        system.Render();
        gpu->Draw(system.MainList());
        SDL_RenderFlush(gw.renderer);
        area += static_cast<double>(system.ChangedArea().w) * system.ChangedArea().h;
    }
    state.counters["recorded"] = static_cast<double>(system.MainList().items.size());
    state.counters["area_px"] =
        area / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_FrameDotsChangedGpu)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: `n` textured quads of 12-25 px built and drawn in one SDL_RenderGeometry call
// into a 1080 x 1920 target texture, flushed (the GPU's work included), as a program that
// draws the whole dot frame in the fewest calls would.
void BM_AnchorOneGeometryCall(benchmark::State& state) {
    GpuWindow gw;
    if (!gw.renderer) {
        state.SkipWithError(gw.why.c_str());
        return;
    }
    SDL_Texture* target = SDL_CreateTexture(gw.renderer, SDL_PIXELFORMAT_RGBA32,
                                            SDL_TEXTUREACCESS_TARGET, 1080, 1920);
    SDL_Texture* dot =
        SDL_CreateTexture(gw.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 32, 32);
    std::vector<uint32_t> white(32 * 32, 0xffffffffu);
    SDL_UpdateTexture(dot, nullptr, white.data(), 32 * 4);
    SDL_SetTextureBlendMode(dot, SDL_BLENDMODE_BLEND);
    const int n = static_cast<int>(state.range(0));
    Random random(42);
    std::vector<SDL_FRect> places(n);
    for (SDL_FRect& p : places) {
        const float size = random.Range(12.0f, 25.0f);
        p = {random.Range(0.0f, 1060.0f), random.Range(0.0f, 1900.0f), size, size};
    }
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (auto _ : state) {
        vertices.clear();
        indices.clear();
        for (const SDL_FRect& p : places) {
            const int base = static_cast<int>(vertices.size());
            const SDL_Color c{40, 40, 60, 255};
            vertices.push_back({{p.x, p.y}, c, {0.0f, 0.0f}});
            vertices.push_back({{p.x + p.w, p.y}, c, {1.0f, 0.0f}});
            vertices.push_back({{p.x + p.w, p.y + p.h}, c, {1.0f, 1.0f}});
            vertices.push_back({{p.x, p.y + p.h}, c, {0.0f, 1.0f}});
            for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
        }
        SDL_SetRenderTarget(gw.renderer, target);
        SDL_RenderGeometry(gw.renderer, dot, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_SetRenderTarget(gw.renderer, nullptr);
        SDL_RenderFlush(gw.renderer);
    }
    SDL_DestroyTexture(dot);
    SDL_DestroyTexture(target);
}
BENCHMARK(BM_AnchorOneGeometryCall)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

void FrameDots(benchmark::State& state, int threads, bool patterned = false) {
    World world;
    auto& system = world.GetSystem<RenderSystem>();
    system.SetMainCanvasSize(1080, 1920);
    if (threads > 0) system.SetThreadCount(threads);
    Object& eye = world.CreateObject("Camera");
    auto& camera = eye.Add<Camera>();
    camera.orthographicSize = 9.6f;
    camera.backgroundColor = {1.0f, 1.0f, 1.0f, 1.0f};
    BuildPicture(world, static_cast<int>(state.range(0)), patterned);
    Labels labels;
    system.AddScreenLayer(&labels);
    world.Step(0.016f);  // first frame builds the scaled dot images
    for (auto _ : state) {
        system.Render();
        benchmark::DoNotOptimize(system.MainCanvas().Pixels());
    }
    state.counters["drawn"] = static_cast<double>(system.LastDrawnCount());
    system.RemoveScreenLayer(&labels);
}

// A finished region as the game shows it: fill dots 0.5 units across, 0.25 apart, over a
// disc of 3.25 units at the game's view (13 units high at 1080 x 1920), clipped to the
// disc's mask when the argument is 1, and with the colour-blind patterns over it when 2 (a
// third of the disc each).
void FillRegion(benchmark::State& state, int threads) {
    World world;
    auto& system = world.GetSystem<RenderSystem>();
    system.SetMainCanvasSize(1080, 1920);
    if (threads > 0) system.SetThreadCount(threads);
    Object& eye = world.CreateObject("Camera");
    auto& camera = eye.Add<Camera>();
    camera.orthographicSize = 6.5f;
    camera.backgroundColor = {1.0f, 1.0f, 1.0f, 1.0f};
    auto mask = std::make_shared<RegionMask>();
    mask->origin = {-3.5f, -3.5f};
    mask->cell = 0.025f;
    mask->width = mask->height = 280;
    mask->alpha.resize(280 * 280);
    for (int j = 0; j < 280; ++j)
        for (int i = 0; i < 280; ++i)
            mask->alpha[static_cast<size_t>(j * 280 + i)] =
                std::hypot((i + 0.5f) * 0.025f - 3.5f, (j + 0.5f) * 0.025f - 3.5f) < 3.25f ? 255
                                                                                           : 0;
    Object& root = world.CreateObject("Level");
    Item::DotPatterns looks(0.5f);
    int dots = 0;
    for (float y = -3.25f; y <= 3.25f; y += 0.25f)
        for (float x = -3.25f; x <= 3.25f; x += 0.25f) {
            if (std::hypot(x, y) > 3.25f) continue;
            Object& dot = world.CreateObject("dot", &root);
            dot.SetLocalPosition({x, y, 0.0f});
            dot.SetLocalScale({0.5f, 0.5f, 0.5f});
            auto& r = dot.Add<SpriteRenderer>();
            r.sprite = DotSprite();
            r.color = kPalette[3];
            if (state.range(0) >= 1) r.mask = mask;
            if (state.range(0) == 2) {
                const auto third = static_cast<size_t>(std::clamp((x + 3.25f) / 2.17f, 0.0f, 2.0f));
                const Item::DotPatterns::Look look =
                    looks.For(Item::PatternOfSlot(third), r.color, x, y);
                r.sprite = look.sprite;
                r.color = look.tint;
            }
            ++dots;
        }
    world.Step(0.016f);
    for (auto _ : state) {
        system.Render();
        benchmark::DoNotOptimize(system.MainCanvas().Pixels());
    }
    state.counters["dots"] = dots;
}
void BM_FrameFillRegion(benchmark::State& state) {
    FillRegion(state, 0);
}
BENCHMARK(BM_FrameFillRegion)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// On one thread: steadier on a loaded machine, for the patterns' ratio.
void BM_FrameFillRegionOneThread(benchmark::State& state) {
    FillRegion(state, 1);
}
BENCHMARK(BM_FrameFillRegionOneThread)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_FrameDots(benchmark::State& state) {
    FrameDots(state, 0);
}
// Measured in wall time, because the library's default CPU time covers the calling thread alone
// and would miss work done on render threads.
BENCHMARK(BM_FrameDots)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame with the colour-blind aid on every dot, against BM_FrameDots.
void BM_FrameDotsPatterned(benchmark::State& state) {
    FrameDots(state, 0, true);
}
BENCHMARK(BM_FrameDotsPatterned)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameDotsPatternedOneThread(benchmark::State& state) {
    FrameDots(state, 1, true);
}
BENCHMARK(BM_FrameDotsPatternedOneThread)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same picture on one thread; set against BM_FrameDots it shows what threading gains.
void BM_FrameDotsOneThread(benchmark::State& state) {
    FrameDots(state, 1);
}
BENCHMARK(BM_FrameDotsOneThread)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Times the whole snapshot: drawing, reading back and encoding. The camera draws straight into its
// own canvas, without a world step. At 250 pixels for 19.2 units, about 13 per unit, the dots are
// only some 2 to 3 pixels across.
void BM_Snapshot(benchmark::State& state) {
    World world;
    Object& eye = world.CreateObject("SnapshotCamera");
    auto& camera = eye.Add<Camera>();
    camera.orthographicSize = 9.6f;
    camera.backgroundColor = {1.0f, 1.0f, 1.0f, 1.0f};
    BuildPicture(world, 20000);
    Canvas canvas(250, 250);
    size_t bytes = 0;
    for (auto _ : state) {
        camera.RenderTo(canvas);
        const std::vector<uint8_t> png = EncodePng(canvas.ReadBack());
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond)->UseRealTime();

// Draws the dots once, ahead of the loop, so that encoding alone is timed.
void BM_EncodePng(benchmark::State& state) {
    World world;
    Object& eye = world.CreateObject("SnapshotCamera");
    auto& camera = eye.Add<Camera>();
    camera.orthographicSize = 9.6f;
    BuildPicture(world, 20000);
    Canvas canvas(250, 250);
    camera.RenderTo(canvas);
    const Image image = canvas.ReadBack();
    // The temporary PNG lives until the end of the full expression, so the pointer is still good
    // inside the call.
    for (auto _ : state) benchmark::DoNotOptimize(EncodePng(image).data());
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
