#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/GameSounds.h"
#include "level/data/LevelData.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace App {

// How long a dot's grey pulse takes each way, for the pool's dots and the builder's.
inline constexpr float kDotPulseSeconds = 0.45f;

// One pen of content/pens/pens.json.
struct PenArt {
    int id = 0;
    std::string body;  // atlas sprite names
    std::string tint;
    Engine::Vec2 tip;  // drawing point, fractions of the picture from its lower-left corner
};

class CatalogueReading;

// What the scenes read from content, once per run (at loading, or at the first build of a
// scene started alone).
struct GameAssets {
    // Null while the level files are still being read in the background: call
    // FinishReading first.
    std::shared_ptr<const Data::LevelData> catalogue;
    std::shared_ptr<CatalogueReading> reading;
    int totalLevel = 0;  // the pack size
    std::vector<PenArt> pens;
    GameSounds sounds;
    std::vector<std::string> praiseTerms;
};

// The level files of a catalogue read on a thread of its own, from Start on; going away
// stops it after the file in hand.
class CatalogueReading {
public:
    CatalogueReading(std::string dir, std::vector<std::string> entries);
    ~CatalogueReading();
    CatalogueReading(const CatalogueReading&) = delete;
    CatalogueReading& operator=(const CatalogueReading&) = delete;
    // Begins the reading (once; later calls do nothing).
    void Start();
    bool Started() const { return started_; }
    // Starts the reading if it has not begun, and waits for the last file.
    std::shared_ptr<const Data::LevelData> Finish();

private:
    std::string dir_;
    std::vector<std::string> entries_;
    bool started_ = false;
    std::atomic<bool> stop_{false};
    std::shared_ptr<Data::LevelData> data_;
    std::thread thread_;
};

// The pens of a pens.json; a file that cannot be read gives none (logged).
std::vector<PenArt> ReadPenList(const std::string& file);

// Reads the catalogue, the pen list and makes the sounds. Errors are logged; what failed is
// empty (no levels: the game shows its coming-soon panel).
// With `levelsInBackground` the level files are read on a thread of their own once its
// `reading` is started, so the first frame need not wait for them nor share the processor
// with them; a run that ends first stops it after the file in hand.
std::shared_ptr<GameAssets> LoadGameAssets(const std::string& contentDir,
                                           bool levelsInBackground = false);
// Waits for the level files read in the background, if any, and puts them in `catalogue`.
void FinishReading(GameAssets& assets);

// A pen: the body with its tint parts over it, the tip on the pen object's position, drawn
// `worldSize` units across.
Engine::Template PenTemplate(const PenArt& art, float worldSize);

// Places, in this order, the sound manager (with its clips and music), the dot pool and the
// snapshot library, each unless one is already alive.
void PlaceRunWideSet(Engine::World& world, const GameAssets& assets);
// The snapshot library, filled with the pictures of the finished levels of the pack, unless one
// is already alive.
void PlaceLibrary(Engine::World& world, const GameAssets& assets);

}  // namespace App
