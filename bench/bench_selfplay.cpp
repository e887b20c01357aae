// Headless self-play: the whole game (scene, demo player, snapshots, saving) stepped as fast
// as it goes, reported as game seconds per wall second (real time is 1).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Content.h"
#include "app/Game.h"
#include "app/Scenes.h"
#include "app/autoplay/AutoPlayer.h"
#include "backends/sdl/ArtAndFonts.h"
#include "backends/sdl/Backend.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "frame/data/GameData.h"
#include "platform/app.h"
#include "platform/engine/Log.h"
#include "platform/names.h"
#include "platform/prefs.h"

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
    options.scene = Names::kGameScene;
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

// One mid-sized level played by the autoplay through the pointer, headless on the SDL backend:
// from the frame the level is in play to its completion panel, timed by the player's own
// record of the level. Level 24 has 550 dots, the median of the pack.
void BM_PlayLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("inkdots-bench-playlevel-" + std::to_string(getpid()));
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine::Log::SetEnabled(false);
    Platform::AppInfo& app = Platform::App();
    app.dataDir = data.string();
    app.contentDir = INKDOTS_CONTENT_DIR;
    double gameSeconds = 0.0;
    int64_t dots = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        Engine::Prefs::MemoryPreferenceStore prefs;
        Platform::PrefsSlot::Install(&prefs);
        Data::GameData::SetLevel(level);
        App::LevelPlay played;
        {
            const Backend::ArtAndFonts artAndFonts;
            Engine::World world;
            Backend::Install(world);
            App::LoadTextAndRigs(world, app.contentDir);
            App::SceneSettings quiet;
            quiet.disableLog = true;  // the root object sets the log switch at its start
            App::RegisterScenes(world, quiet);
            world.LoadScene(App::kFirstScene);
            auto& o = world.CreateObject("AutoPlayer");
            o.DontDestroyOnLoad();
            auto& player = o.Add<App::AutoPlayer>();
            player.levels = 1;
            player.print = [&](const std::string&) {
                if (player.Totals().levels == 1) played = player.LastLevel();
            };
            Backend::RunOptions run;
            run.headless = true;
            run.flatOut = true;
            if (Backend::Run(world, run) != 0 || played.level != level) {
                state.SkipWithError("the level was not finished");
                break;
            }
        }
        Platform::PrefsSlot::Install(nullptr);
        state.SetIterationTime(played.wallMilliseconds / 1000.0);
        gameSeconds += played.gameSeconds;
        dots = played.dots;
    }
    std::filesystem::remove_all(data);
    Engine::Log::SetEnabled(true);
    state.counters["dots"] = static_cast<double>(dots);
    state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayLevel)->Arg(24)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
