/*
 * Feeds the input bytes to the level file reader and, when a level comes out, builds it as the
 * sole entry of a catalogue and steps the world one frame. The static Builder keeps the world,
 * placer and catalogue between inputs.
 */
#include <memory>

#include "fuzz/FuzzInput.h"
#include "level/builder/PathCreator.h"
#include "level/builder/PathPlacer.h"
#include "level/data/LevelFile.h"
#include "level/pool/DotTemplate.h"
#include "platform/engine/World.h"

namespace {

// One world for the whole run; each input replaces the level the last one built.
struct Builder {
    Engine::World world;
    PathCreator::PathPlacer* placer = nullptr;
    std::shared_ptr<Data::LevelData> catalogue = std::make_shared<Data::LevelData>();

    Builder() {
        auto& creator = world.CreateObject("PathCreator").Add<PathCreator::PathCreator>();
        placer = &world.CreateObject("PathPlacer").Add<PathCreator::PathPlacer>();
        placer->creator = &creator;
        placer->pointPrefab = Pooling::DotTemplate();
        placer->levelData = catalogue;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    static Builder builder;
    std::vector<Data::LevelFault> faults;
    auto level = Data::LevelFile::Parse(Fuzz::Text(data, size), "fuzz.json", faults);
    if (!level) return 0;
    builder.catalogue->lvDataList = {level};
    // Levels count from 1, so this picks the entry just stored at index 0 of the catalogue shared
    // with the placer.
    builder.placer->Load(1);
    builder.world.Step(1.0f / 60.0f);
    return 0;
}
