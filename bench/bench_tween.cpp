// Frame cost of many running tweens: the highlight pulse of a fill layer's dots.
#include <benchmark/benchmark.h>

#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween.h"

// Times one world step over many objects that each run a looping colour tween. The scene is built
// before the timing loop, so its cost stays out of the result.
static void BM_PulsingDots(benchmark::State& state) {
    Engine::World world;
    Engine::Object& root = world.CreateObject("layer");
    for (int i = 0; i < state.range(0); ++i) {
        Engine::Object& dot = world.CreateObject("dot", &root);
        dot.Add<Engine::SpriteRenderer>();
        auto& tween = dot.Add<Engine::TweenColor>();
        // Ping-pong keeps the tweens working however many iterations run; a single pass of 0.6 s
        // would end after about 36 steps.
        tween.style = Engine::Tween::Style::PingPong;
        tween.duration = 0.6f;
        tween.from = {1.0f, 0.3f, 0.3f, 1.0f};
        tween.to = {0.7f, 0.7f, 0.7f, 1.0f};
        tween.PlayForward();
    }
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.counters["tweens"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PulsingDots)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
