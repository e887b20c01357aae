#include "app/GameScene.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/SceneKit.h"
#include "frame/sound/SoundManager.h"
#include "frame/sound/SoundPool.h"
#include "level/builder/PathCreator.h"
#include "level/builder/PathPlacer.h"
#include "level/data/LevelFile.h"
#include "level/pool/DotTemplate.h"
#include "level/pool/PoolManager.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "play/color/Pen.h"
#include "play/controller/GameController.h"

namespace App {

namespace {

using Engine::Object;
using Engine::Vec3;
using Engine::World;

// The view: 13 world units high (98 screen units each), so a picture of about 6.5 units fits
// between the top bar and the palette of a 9:16 screen.
constexpr float kViewSize = 6.5f;
// The completion zoom closes in on the finished picture but stops where a 6.5-unit picture
// still fits the width of a 9:16 screen; the square snapshot then frames it with a margin.
constexpr float kZoomSize = 5.8f;
constexpr Engine::Color kPaper{0.985f, 0.975f, 0.95f, 1.0f};
constexpr Engine::Color kGuide{0.66f, 0.7f, 0.78f, 1.0f};
// Pens are drawn about 190 screen units across.
constexpr float kPenWorldSize = 1.9f;

}  // namespace

std::vector<PenArt> ReadPenList(const std::string& file) {
    std::vector<PenArt> pens;
    std::ifstream in(file);
    if (!in) {
        Engine::Log::Error("Pens: cannot read " + file);
        return pens;
    }
    try {
        const nlohmann::json doc = nlohmann::json::parse(in);
        for (const auto& entry : doc) {
            PenArt pen;
            pen.id = entry.at("id").get<int>();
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

namespace {

// A pen template: the body with its tint parts over it, the tip on the pen object's position.
Engine::Template PenTemplate(const PenArt& art) {
    return [art](World& world, Object* parent) -> Object& {
        Object& pen = world.CreateObject("Pen", parent);
        // Waits by the lower right of the picture until the first stroke.
        pen.SetLocalPosition({1.4f, -3.1f, 0.0f});
        auto& component = pen.Add<Item::Pen>();
        Engine::Atlas& atlas = world.GetSystem<Engine::RenderSystem>().GetAtlas();
        auto part = [&](const std::string& name, const std::string& sprite, int order) {
            Object& o = world.CreateObject(name, &pen);
            auto& r = o.Add<Engine::SpriteRenderer>();
            const Engine::Sprite found = atlas.Find(sprite);
            if (found)
                r.sprite = Engine::Sprite(found.SharedTexture(), found.Rect(), art.tip,
                                          static_cast<float>(found.Rect().w) / kPenWorldSize);
            r.sortingOrder = order;
            return &r;
        };
        part("body", art.body, 60);
        component.partColor.emplace_back(part("tint", art.tint, 61));
        return pen;
    };
}

Engine::Template SoundPlayerTemplate() {
    return [](World& world, Object* parent) -> Object& {
        Object& o = world.CreateObject("SoundPool", parent);
        o.Add<Engine::AudioSource>();
        o.Add<SoundManager::SoundPool>();
        return o;
    };
}

void BuildSound(World& world, const GameAssets& assets) {
    auto& manager = world.CreateObject("SoundManager").Add<SoundManager::SoundManager>();
    manager.soundItem = SoundPlayerTemplate();
    manager.amount = 3;
    manager.shouldExpand = true;
    using Data = SoundManager::Sound::SoundData;
    manager.soundSources = {{Data::Button, assets.sounds.button},
                            {Data::DoneLayer, assets.sounds.layerDone},
                            {Data::Complete, assets.sounds.complete}};
    auto& music = world.CreateObject("Music", &manager.GetObject()).Add<Engine::AudioSource>();
    music.clip = assets.sounds.music;
    music.loop = true;
    music.playOnEnable = true;
    music.volume = 0.35f;
    manager.music = music;
}

}  // namespace

std::shared_ptr<GameAssets> LoadGameAssets(const std::string& contentDir) {
    auto assets = std::make_shared<GameAssets>();
    const std::string levels = contentDir + "/levels";
    std::vector<Data::LevelFault> faults;
    const std::vector<std::string> list =
        Data::LevelCatalogue::ReadList(levels + "/" + Data::LevelCatalogue::kFileName, faults);
    for (const Data::LevelFault& f : faults) Engine::Log::Error(f.Line());
    // The whole pack is playable.
    assets->totalLevel = static_cast<int>(list.size());
    assets->catalogue = std::make_shared<const Data::LevelData>(
        list.empty() ? Data::LevelData{} : Data::LevelCatalogue::Load(levels, assets->totalLevel));
    assets->pens = ReadPenList(contentDir + "/pens/pens.json");
    assets->sounds = Engine::MakeGameSounds();
    assets->praiseTerms = {"PRAISE_1", "PRAISE_2", "PRAISE_3", "PRAISE_4", "PRAISE_5", "PRAISE_6"};
    return assets;
}

void BuildGameScene(World& world, const GameAssets& assets, const Options& options) {
    Kit::EnsureArt(world);

    Object& cameraObject = world.CreateObject("Main Camera");
    auto& camera = cameraObject.Add<Engine::Camera>();
    camera.orthographicSize = kViewSize;
    camera.backgroundColor = kPaper;
    auto& zoom = cameraObject.Add<Engine::TweenOrthoSize>();
    zoom.from = kViewSize;
    zoom.to = kZoomSize;
    // The confetti of completion is gone before the zoom ends and the snapshot is taken.
    zoom.delay = 0.35f;
    zoom.duration = 0.8f;
    zoom.curve = Engine::Ease::EaseInOut;
    zoom.SetEnabled(false);

    auto& creator = world.CreateObject("PathCreator").Add<PathCreator::PathCreator>();
    creator.pointColor = kGuide;
    auto& placer = world.CreateObject("PathPlacer").Add<PathCreator::PathPlacer>();
    placer.creator = creator;
    placer.pointPrefab = Pooling::DotTemplate(0.45f);
    placer.levelData = assets.catalogue;
    placer.spacing = 0.1f;
    placer.resolution = 1.0f;
    placer.scale = 0.2f;  // the guide dots

    auto& pool = world.CreateObject("PoolManager").Add<Pooling::PoolManager>();
    pool.prefab = Pooling::DotTemplate(0.45f);
    pool.amount = 0;
    pool.expand = true;

    BuildSound(world, assets);

    Object& controllerObject = world.CreateObject("GameController");
    auto& controller = controllerObject.Add<Controller::GameController>();
    controller.placer = placer;
    controller.cam = camera;
    controller.camTween = zoom;
    controller.totalLevel = assets.totalLevel;
    controller.drawTime = 0.02f;
    controller.colorTime = 0.01f;
    // Outline dots stand 0.1 apart: 0.2 draws a smooth line about 20 screen units thick.
    controller.borderSize = {0.2f, 0.2f, 0.2f};
    // Fill dots stand 0.25 apart along rows 0.25 apart: 0.38 covers the region without gaps
    // and hardly reaches past the outline.
    controller.colorSize = {0.38f, 0.38f, 0.38f};
    for (const PenArt& pen : assets.pens) {
        if (controller.penPrefab.size() <= static_cast<size_t>(pen.id))
            controller.penPrefab.resize(static_cast<size_t>(pen.id) + 1);
        controller.penPrefab[static_cast<size_t>(pen.id)] = PenTemplate(pen);
    }
    auto& drawing = controllerObject.Add<Engine::AudioSource>();
    drawing.clip = assets.sounds.drawing;
    drawing.loop = true;
    drawing.volume = 0.5f;
    controller.drawingSound = drawing;

    auto& confetti = world.CreateObject("Confetti").Add<Engine::ParticleSystem>();
    confetti.count = 220;
    confetti.lifetimeMin = 0.6f;
    confetti.lifetimeMax = 1.05f;  // gone before the zoom ends and the snapshot is taken
    confetti.speedMin = 7.0f;
    confetti.speedMax = 17.0f;
    confetti.angle = 90.0f;
    confetti.spread = 360.0f;
    confetti.gravity = 10.0f;
    confetti.drag = 1.2f;
    confetti.sizeMin = 0.14f;
    confetti.sizeMax = 0.28f;
    confetti.fadeStart = 0.6f;
    confetti.colors = {{1.0f, 0.42f, 0.42f, 1.0f},  {1.0f, 0.78f, 0.24f, 1.0f},
                       {0.36f, 0.8f, 0.42f, 1.0f},  {0.31f, 0.64f, 0.97f, 1.0f},
                       {0.61f, 0.49f, 0.95f, 1.0f}, {1.0f, 0.62f, 0.27f, 1.0f}};
    controller.fx = confetti;

    BuildGameUi(world, assets, options);
}

void RegisterGameScene(World& world, const Options& options) {
    auto assets = std::make_shared<std::shared_ptr<GameAssets>>();
    world.RegisterScene(kGameScene, [assets, options](World& w) {
        if (!*assets) *assets = LoadGameAssets(Platform::App().contentDir);
        BuildGameScene(w, **assets, options);
    });
}

}  // namespace App
