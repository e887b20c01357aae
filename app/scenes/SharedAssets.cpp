/*
 * Loads the run's shared content into one GameAssets and places the long-lived objects that use
 * it. LoadGameAssets reads the level list and the pens at once, but can leave the level files to a
 * CatalogueReading, which reads them on its own thread. In that case someone has to call Start to
 * begin early, and FinishReading before the catalogue is used. The placing functions check for a
 * living instance first, so each scene can call them again. Pens are not placed here: PenTemplate
 * returns a builder for them.
 */
#include "app/scenes/SharedAssets.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "frame/sound/SoundManager.h"
#include "frame/sound/SoundPool.h"
#include "level/data/LevelFile.h"
#include "level/pool/DotTemplate.h"
#include "level/pool/PoolManager.h"
#include "platform/audio.h"
#include "platform/engine/Log.h"
#include "platform/files.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "play/color/Pen.h"
#include "play/snapshot/Library.h"

namespace App {

using Engine::Object;
using Engine::World;

// All or nothing: a missing key, a wrong type or an id outside 0 to 1000 throws, and the handler
// clears the pens read so far. Callers therefore get the complete list or an empty one.
std::vector<PenArt> ReadPenList(const std::string& file) {
    std::vector<PenArt> pens;
    try {
        // Twenty pens are 2 KB.
        const std::optional<std::string> text = Platform::ReadFileWithin(file, 1u << 20);
        if (!text) {
            Engine::Log::Error("Pens: cannot read " + file);
            return pens;
        }
        const nlohmann::json doc = nlohmann::json::parse(*text);
        if (!doc.is_array() || doc.empty())
            throw std::runtime_error("expected a non-empty array of pens");
        for (const auto& entry : doc) {
            PenArt pen;
            pen.id = entry.at("id").get<int>();
            // Turns a file name into the atlas name, which has no extension: "pen0.svg" becomes
            // "pen0", and a name without ".svg" is kept as it is.
            auto stem = [](std::string name) {
                const size_t dot = name.rfind(".svg");
                return dot == std::string::npos ? name : name.substr(0, dot);
            };
            pen.body = stem(entry.at("body").get<std::string>());
            pen.tint = stem(entry.at("tint").get<std::string>());
            const auto& tip = entry.at("tip");
            // The file counts y from the top; sprites from the bottom.
            pen.tip = {tip.at(0).get<float>(), 1.0f - tip.at(1).get<float>()};
            if (pen.id < 0 || pen.id > 1000) throw std::runtime_error("pen id out of range");
            pens.push_back(pen);
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(Engine::Str("Pens: ", file, ": ", e.what()));
        pens.clear();
    }
    return pens;
}

// The returned builder holds its own copy of the pen, so it stays valid after the list it came
// from is gone.
Engine::Template PenTemplate(const PenArt& art, float worldSize) {
    return [art, worldSize](World& world, Object* parent) -> Object& {
        Object& pen = world.CreateObject("Pen", parent);
        // Waits by the lower right of the picture until the first stroke.
        pen.SetLocalPosition({1.4f, -3.1f, 0.0f});
        auto& component = pen.Add<Item::Pen>();
        Engine::Atlas& atlas = world.GetSystem<Engine::RenderSystem>().GetAtlas();
        auto part = [&](const std::string& name, const std::string& sprite, int order) {
            Object& o = world.CreateObject(name, &pen);
            auto& r = o.Add<Engine::SpriteRenderer>();
            const Engine::Sprite found = atlas.Find(sprite);
            // The last argument is pixels per unit: a picture 256 pixels wide with worldSize 2
            // gives 128, so it is drawn 2 units across. Using the tip as the pivot puts the
            // drawing point on the pen object's position. If the atlas lacks the sprite, the
            // renderer stays without a picture and the pen is still built.
            if (found)
                r.sprite = Engine::Sprite(found.SharedTexture(), found.Rect(), art.tip,
                                          static_cast<float>(found.Rect().w) / worldSize);
            r.sortingOrder = order;
            return &r;
        };
        part("body", art.body, 60);
        // Only the tint renderer goes into partColor; the body is left out of it.
        component.partColor.emplace_back(part("tint", art.tint, 61));
        return pen;
    };
}

namespace {

Engine::Template SoundPlayerTemplate() {
    return [](World& world, Object* parent) -> Object& {
        Object& o = world.CreateObject("SoundPool", parent);
        o.Add<Engine::AudioSource>();
        o.Add<SoundManager::SoundPool>();
        return o;
    };
}

void PlaceSoundManager(World& world, const GameAssets& assets) {
    auto& manager = world.CreateObject("SoundManager").Add<SoundManager::SoundManager>();
    manager.soundItem = SoundPlayerTemplate();
    manager.amount = 3;
    manager.shouldExpand = true;
    using Data = SoundManager::Sound::SoundData;
    manager.soundSources = {{Data::Button, assets.sounds.button},
                            {Data::DoneLayer, assets.sounds.layerDone},
                            {Data::Complete, assets.sounds.complete},
                            {Data::Coin, assets.sounds.coin}};
    // The music source is a child of the manager's object, separate from the pooled players, which
    // are built from soundItem.
    auto& music = world.CreateObject("Music", &manager.GetObject()).Add<Engine::AudioSource>();
    music.clip = assets.sounds.music;
    music.loop = true;
    music.playOnEnable = true;
    music.volume = 0.35f;
    manager.music = music;
}

}  // namespace

void PlaceRunWideSet(World& world, const GameAssets& assets) {
    if (!SoundManager::SoundManager::Existing()) PlaceSoundManager(world, assets);
    if (!Pooling::PoolManager::Existing()) {
        auto& pool = world.CreateObject("PoolManager").Add<Pooling::PoolManager>();
        pool.prefab = Pooling::DotTemplate(kDotPulseSeconds);
        pool.amount = 0;
        pool.expand = true;
    }
    PlaceLibrary(world, assets);
}

void PlaceLibrary(World& world, const GameAssets& assets) {
    if (Data::Library::Existing()) return;
    // Needs only the level count, which is known from the list, so the library can be filled while
    // the level files are still being read.
    world.CreateObject("Library").Add<Data::Library>().Fill(assets.totalLevel);
}

CatalogueReading::CatalogueReading(std::string dir, std::vector<std::string> entries)
    : dir_(std::move(dir)),
      entries_(std::move(entries)),
      data_(std::make_shared<Data::LevelData>()) {}

// Moves the folder and the entries into the thread, leaving the members empty, so the reading can
// run only once; started_ guards that. The flag is a plain bool, so Start and Finish belong on one
// thread.
void CatalogueReading::Start() {
    if (started_) return;
    started_ = true;
    thread_ = std::thread([this, dir = std::move(dir_), entries = std::move(entries_)] {
        std::vector<Data::LevelFault> faults;
        for (const std::string& entry : entries) {
            if (stop_) return;
            // An empty entry still takes a place, as null, so positions match the list: "a", "",
            // "c" gives a level, null, a level.
            data_->lvDataList.push_back(
                entry.empty() ? nullptr : Data::LevelFile::Load(dir + "/" + entry, faults));
        }
        // Faults are logged together after the last file; a reading that was stopped returns
        // earlier and logs none.
        for (const Data::LevelFault& fault : faults) Engine::Log::Error(fault.Line());
#ifdef __GLIBC__
        // The files' parse trees are freed by now, but glibc would keep this thread's arena
        // pages resident for the run.
        malloc_trim(0);
#endif
    });
}

// The join is required: the thread uses stop_ and data_ through this object, and destroying a
// std::thread that is still joinable ends the program. A reading never started, or already
// finished, has nothing to join.
CatalogueReading::~CatalogueReading() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

// The join is also what makes data_ readable without a lock, as the thread has written its last by
// then. Later calls return the same data at once.
std::shared_ptr<const Data::LevelData> CatalogueReading::Finish() {
    Start();
    if (thread_.joinable()) thread_.join();
    return data_;
}

// Does nothing when the levels were loaded directly or an earlier call has already collected them,
// so it can precede any use of the catalogue.
void FinishReading(GameAssets& assets) {
    if (!assets.reading) return;
    assets.catalogue = assets.reading->Finish();
    assets.reading.reset();
}

std::shared_ptr<GameAssets> LoadGameAssets(const std::string& contentDir, bool levelsInBackground) {
    auto assets = std::make_shared<GameAssets>();
    const std::string levels = contentDir + "/levels";
    std::vector<Data::LevelFault> faults;
    const std::vector<std::string> list =
        Data::LevelCatalogue::ReadList(levels + "/" + Data::LevelCatalogue::kFileName, faults);
    for (const Data::LevelFault& f : faults) Engine::Log::Error(f.Line());
    // The whole pack is playable.
    assets->totalLevel = static_cast<int>(list.size());
    // The reading is only created here, not started. An empty list never goes to the background:
    // it gets an empty LevelData at once, so the catalogue is not null.
    if (levelsInBackground && !list.empty())
        assets->reading = std::make_shared<CatalogueReading>(levels, list);
    else
        assets->catalogue = std::make_shared<const Data::LevelData>(
            list.empty() ? Data::LevelData{}
                         : Data::LevelCatalogue::Load(levels, assets->totalLevel));
    assets->pens = ReadPenList(contentDir + "/pens/pens.json");
    assets->sounds = MakeGameSounds();
    assets->praiseTerms = {"PRAISE_1", "PRAISE_2", "PRAISE_3", "PRAISE_4", "PRAISE_5", "PRAISE_6"};
    return assets;
}

}  // namespace App
