// Headless self-play: the whole game (scene, demo player, snapshots, saving) stepped as fast
// as it goes, reported as game seconds per wall second (real time is 1).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Game.h"
#include "platform/engine/Log.h"

namespace {

void BM_HeadlessSelfPlay(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("inkdots-bench-selfplay-" + std::to_string(getpid()));
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine::Log::SetEnabled(false);
    App::Options options;
    options.headless = true;
    options.autoplay = true;
    options.frames = frames;
    options.scene = "Game";
    options.dataDir = data.string();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        state.ResumeTiming();
        if (App::RunGame(options) != 0) state.SkipWithError("the game failed");
    }
    std::filesystem::remove_all(data);
    Engine::Log::SetEnabled(true);
    state.counters["game_s_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * frames / 60.0, benchmark::Counter::kIsRate);
}
// 60 game seconds: start-up, a dozen levels and their snapshots.
BENCHMARK(BM_HeadlessSelfPlay)->Arg(3600)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
