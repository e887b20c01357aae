// Level content speed: sampling paths into dots, and building a whole level.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "level/builder/PathPlacer.h"
#include "level/pool/DotTemplate.h"

namespace {

using Engine::Vec2;
using PathCreator::PathBase;

// One cubic segment whose anchors are 1 to 3 units apart, controls near the chord.
PathBase RandomSegment(std::mt19937& random) {
    // The draws below happen in a fixed order from the caller's generator, so the same seed yields
    // the same shapes; adding or moving a draw changes every later segment.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float length = 1.0f + 2.0f * unit(random);
    const float angle = 6.2831853f * unit(random);
    const Vec2 a{unit(random) * 4.0f - 2.0f, unit(random) * 4.0f - 2.0f};
    const Vec2 dir{std::cos(angle), std::sin(angle)};
    const Vec2 normal{-dir.y, dir.x};
    const Vec2 d = a + dir * length;
    // The controls sit a third and two thirds along the chord, pushed sideways by at most a
    // quarter of its length: for a chord of 2 units, up to 0.5 to either side.
    const Vec2 b = a + dir * (length / 3.0f) + normal * ((unit(random) - 0.5f) * length * 0.5f);
    const Vec2 c =
        a + dir * (2.0f * length / 3.0f) + normal * ((unit(random) - 0.5f) * length * 0.5f);
    return PathBase(PathBase::Points{a, b, c, d});
}

void BM_EvenlySpaced(benchmark::State& state) {
    // A fixed seed, so every run samples the same thousand segments and results can be compared.
    std::mt19937 random(42);
    std::vector<PathBase> segments;
    for (int i = 0; i < 1000; ++i) segments.push_back(RandomSegment(random));
    std::vector<Vec2> out;
    size_t points = 0;
    for (auto _ : state) {
        for (const PathBase& segment : segments) {
            // Clearing keeps the capacity, so the buffer soon stops growing and the timing is
            // mostly sampling rather than allocation.
            out.clear();
            segment.CalculateEvenlySpacedPoints(0.1f, 1.0f, out, nullptr);
            points += out.size();
        }
        benchmark::DoNotOptimize(out.data());
    }
    // points adds up over all passes, so it can be divided by the total time directly.
    state.counters["points/s"] =
        benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EvenlySpaced);

// A level of about `dots` dots: outline layers of long curvy closed paths and fill layers of
// hatching, as an imported picture has.
std::shared_ptr<Data::LevelDataInfo> BigLevel(int dots) {
    auto level = std::make_shared<Data::LevelDataInfo>();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    // Outline: 40% of the dots at spacing 0.1; fill: 60% at spacing 0.25.
    const int layers = 10;
    // Even layers are outlines and odd ones fills, which gives five of each.
    for (int l = 0; l < layers; ++l) {
        Data::DataInfo layer;
        const bool fill = l % 2 == 1;
        const float spacing = fill ? 0.25f : 0.1f;
        const float share = fill ? 0.6f : 0.4f;
        // Works back from the wanted dots to a path length. For 20,000 dots an outline layer gets
        // 20000 * 0.4 / 5 = 1600 dots, at spacing 0.1 that is 160 units, or 16 for each of the ten
        // paths. A fill layer gets 2400 dots, 600 units and 60 per path.
        const float length = dots * share / (layers / 2) * spacing / 10.0f;  // per path
        for (int p = 0; p < 10; ++p) {
            PathBase::Points points;
            const int segments = 8;
            const float step = length / segments;
            Vec2 at{jitter(random) * 10.0f, jitter(random) * 10.0f};
            points.push_back(at);
            // Each round adds two controls and an end anchor, and the next segment starts from
            // that anchor. Eight segments thus make 1 + 3 * 8 = 25 points.
            for (int s = 0; s < segments; ++s) {
                // Advances slightly less than a full step sideways because the vertical jitter, up
                // to 0.15 of a step, and the bent controls add length. The dot total is therefore
                // approximate.
                const Vec2 next = at + Vec2{step * 0.97f, jitter(random) * step * 0.5f};
                points.push_back(at + (next - at) * (1.0f / 3.0f) + Vec2{0, jitter(random)});
                points.push_back(at + (next - at) * (2.0f / 3.0f) + Vec2{0, jitter(random)});
                points.push_back(next);
                at = next;
            }
            PathBase path(std::move(points));
            path.fillColor = fill;
            layer.paths.push_back(std::move(path));
        }
        level->dataInfos.push_back(std::move(layer));
        // One colour entry per fill layer, so the entries line up with the fills and not with all
        // ten layers.
        if (fill)
            level->colorInfo.levelColors.push_back({{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}});
    }
    return level;
}

void BM_BuildLevel(benchmark::State& state) {
    Engine::World world;
    auto catalogue = std::make_shared<Data::LevelData>();
    catalogue->lvDataList = {BigLevel(static_cast<int>(state.range(0)))};
    Engine::Object& object = world.CreateObject("PathPlacer");
    auto& placer = object.Add<PathCreator::PathPlacer>();
    placer.pointPrefab = Pooling::DotTemplate();
    placer.levelData = catalogue;
    // An untimed first load, made after the template and catalogue are set. It supplies the real
    // dot count, which the per-dot figure needs because BigLevel only approximates the number
    // asked for.
    placer.Load(1);
    size_t dots = 0;
    for (const auto& layer : placer.lvInfo.layers)
        for (const auto& path : layer->pathInfo) dots += path.pointList.size();
    for (auto _ : state) placer.Load(1);
    state.counters["dots"] = static_cast<double>(dots);
    // Dots over all rounds in millions, as an inverted rate, read as microseconds per dot: 20,000
    // dots in 5 ms give 0.25.
    state.counters["us/dot"] = benchmark::Counter(
        static_cast<double>(dots) * static_cast<double>(state.iterations()) / 1e6,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildLevel)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
