// Play speed: starting a level (build, sorting, the dot list), a frame of drawing with the
// finger held on a big picture, and the completion snapshot.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "frame/data/GameData.h"
#include "level/builder/PathPlacer.h"
#include "level/pool/DotTemplate.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "play/GameUtils.h"
#include "play/controller/GameController.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Outline rows of 100 dots (10 units at spacing 0.1), `rows` of them one above the other.
std::shared_ptr<Data::LevelDataInfo> RowLevel(int rows) {
    auto level = std::make_shared<Data::LevelDataInfo>();
    Data::DataInfo layer;
    for (int r = 0; r < rows; ++r) {
        // Rows start at -5 and stay below 5 whatever their number: 100 rows lie 0.1 apart and end
        // at 4.9, 300 lie about 0.033 apart.
        const float y = -5.0f + 10.0f * static_cast<float>(r) / static_cast<float>(rows);
        layer.paths.emplace_back(
            PathCreator::PathBase::Points{{-5.0f, y}, {-1.7f, y}, {1.6f, y}, {4.95f, y}});
    }
    level->dataInfos.push_back(std::move(layer));
    return level;
}

// A playable one-level world without a window. The store is declared before the world, so it is
// destroyed after it; game and cam point to components of that world and must not be used once it
// is gone.
struct Scene {
    Engine::Prefs::MemoryPreferenceStore store;
    Engine::World world;
    std::shared_ptr<Data::LevelData> catalogue = std::make_shared<Data::LevelData>();
    Controller::GameController* game = nullptr;
    Engine::Camera* cam = nullptr;

    explicit Scene(int rows) {
        // Installed before the world is built, so preferences reached through the slot while
        // building or stepping come from this store.
        Platform::PrefsSlot::Install(&store);
        Engine::Log::SetEnabled(false);  // "Load Level" and snapshot lines at every round
        catalogue->lvDataList = {RowLevel(rows)};
        world.Build([&] {
            auto& placer = world.CreateObject("PathPlacer").Add<PathCreator::PathPlacer>();
            placer.pointPrefab = Pooling::DotTemplate();
            placer.levelData = catalogue;
            cam = &world.CreateObject("Camera").Add<Engine::Camera>();
            cam->orthographicSize = 6.0f;
            game = &world.CreateObject("GameController").Add<Controller::GameController>();
            game->placer = placer;
            // Matches the single level put in the catalogue above.
            game->totalLevel = 1;
            game->drawTime = 0.02f;
        });
        world.GetSystem<Engine::RenderSystem>().SetMainCanvasSize(360, 640);
        // One step before any timing, so first-step work such as the components' starts stays out
        // of the results.
        world.Step(kFrame);
    }
    // Runs before the members are destroyed, so the slot never points to a dead store.
    ~Scene() { Platform::PrefsSlot::Install(nullptr); }
};

void BM_LoadLevel(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    // The same scene is loaded again each round, so the time includes replacing the level that is
    // already there.
    for (auto _ : state) scene.game->LoadLevel();
    state.counters["dots"] = static_cast<double>(scene.game->DotsLeft());
}
BENCHMARK(BM_LoadLevel)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// One frame of the world with the finger held: the drawing ticks and the render of every dot.
void BM_DrawingFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    // No release is ever pushed, so the finger stays down through the timed frames. The step after
    // it lets the world take in the press before timing starts.
    scene.world.GetInput().PushPointerDown({360.0f, 200.0f});
    scene.world.Step(kFrame);
    for (auto _ : state) {
        // Drawing uses up the dots, so a nearly finished level is loaded afresh with the clock
        // stopped; otherwise later rounds would time frames with nothing left to draw. The press
        // and the step are repeated to resume drawing on the new level.
        if (scene.game->DotsLeft() < 10) {
            state.PauseTiming();
            scene.game->LoadLevel();
            scene.world.GetInput().PushPointerDown({360.0f, 200.0f});
            scene.world.Step(kFrame);
            state.ResumeTiming();
        }
        scene.world.Step(kFrame);
    }
}
BENCHMARK(BM_DrawingFrame)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_TakeScreenshot(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    const auto dir = std::filesystem::temp_directory_path() / "inkdots-bench-play";
    std::filesystem::create_directories(dir);
    // Set once the directory exists and before the first snapshot. The directory is removed only
    // after the loop, so neither its creation nor its removal is timed.
    Platform::App().dataDir = dir.string();
    for (auto _ : state) Core::GameUtils::TakeScreenshot(*scene.cam, 1, false);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TakeScreenshot)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
