// Frame cost of the widget toolkit's input step over a busy screen.
#include <benchmark/benchmark.h>

#include "platform/engine/World.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/SpriteWidget.h"

// Times a world step with one pointer move queued before it, over a grid of button widgets built
// outside the timing loop.
static void BM_WidgetInputFrame(benchmark::State& state) {
    Engine::World world;
    Engine::Object& root = world.CreateObject("UI");
    for (int i = 0; i < state.range(0); ++i) {
        Engine::Object& o = world.CreateObject("button", &root);
        // Six columns 110 apart and rows 20 apart: button 7 sits at (-190, -580). At 100 units
        // high, neighbouring rows overlap.
        o.SetLocalPosition({static_cast<float>(i % 6) * 110.0f - 300.0f,
                            static_cast<float>(i / 6) * 20.0f - 600.0f, 0.0f});
        o.Add<Engine::SpriteWidget>().size = {100, 100};
        o.Add<Engine::Button>();
    }
    auto& input = world.GetInput();
    float x = 0.0f;
    for (auto _ : state) {
        // The pointer moves on each frame, from 7 up to 707, then back to 0.
        x = x > 700.0f ? 0.0f : x + 7.0f;
        input.PushPointerMove({x, 640.0f});
        world.Step(1.0f / 60.0f);
    }
    state.counters["widgets"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_WidgetInputFrame)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
