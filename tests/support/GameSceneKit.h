#pragma once

// Game scenes for behaviour tests of play, stepped by hand with scripted pointer input, saved
// state in memory and a data folder of each test's own:
// - Screens: the real game scene, as the app builds it and loads it by name, with the shipped
//   art and strings, a recording analytics logger and an advert stand-in whose rewarded answer
//   the test gives;
// - GameScene: the same scene built by its author alone, then given the plain tuning (dot
//   sizes, timings, clip names, camera zoom) that the controller tests pin before anything
//   wakes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Cli.h"
#include "app/Content.h"
#include "app/Scenes.h"
#include "app/Services.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/HomeScene.h"
#include "app/scenes/SceneKit.h"
#include "backends/sdl/SdlTextRenderer.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "frame/data/GameData.h"
#include "frame/sound/SoundManager.h"
#include "frame/sound/SoundPool.h"
#include "level/builder/PathCreator.h"
#include "level/builder/PathPlacer.h"
#include "level/data/LevelData.h"
#include "level/pool/DotTemplate.h"
#include "level/pool/PoolObject.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/localisation.h"
#include "platform/prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text.h"
#include "platform/tween.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Widget.h"
#include "play/color/ColorItem.h"
#include "play/color/Pen.h"
#include "play/controller/GameController.h"
#include "play/ui/CoinFlight.h"
#include "play/ui/PanelGame.h"
#include "play/ui/PanelUnlock.h"
#include "play/ui/PanelWin.h"
#include "play/ui/TextPopup.h"
#include "play/ui/UI.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/HandleFireBase.h"
#include "tests/support/AppSandbox.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingServices.h"

namespace PlayKit {

constexpr float kFrame = 1.0f / 60.0f;
constexpr Engine::Color kGuide{0.2f, 0.4f, 0.6f, 1.0f};
constexpr Engine::Color kInvisible{1.0f, 1.0f, 1.0f, 0.0f};
constexpr Engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Engine::Vec3 kBorder{0.5f, 0.5f, 0.5f};
constexpr Engine::Vec3 kColorSize{0.6f, 0.6f, 0.6f};
constexpr Engine::Vec3 kBuildScale{0.3f, 0.3f, 0.3f};
constexpr Engine::Vec3 kUndoScale{0.2f, 0.2f, 0.0f};

// Colour lists of the test palettes: list k, swatch i.
inline Engine::Color PaletteColor(int list, int swatch) {
    const float v = 0.2f + 0.3f * static_cast<float>(swatch);
    return list == 0 ? Engine::Color{v, 0.1f, 0.1f, 1.0f} : Engine::Color{0.1f, v, 0.9f, 1.0f};
}

// A straight open path from (x0, y) to (x1, y).
inline PathCreator::PathBase Line(float x0, float x1, float y, bool fill = false,
                                  bool autoDraw = false) {
    const float third = (x1 - x0) / 3.0f;
    PathCreator::PathBase path(
        PathCreator::PathBase::Points{{x0, y}, {x0 + third, y}, {x1 - third, y}, {x1, y}});
    path.fillColor = fill;
    path.autoDraw = autoDraw;
    return path;
}

// The paths of one layer of a level made in code.
struct LayerPaths {
    std::vector<PathCreator::PathBase> paths;
};

inline std::shared_ptr<Data::LevelDataInfo> MakeLevel(std::vector<LayerPaths> layers,
                                                      int colourLists, int colours = 3) {
    auto level = std::make_shared<Data::LevelDataInfo>();
    for (LayerPaths& paths : layers) {
        Data::DataInfo layer;
        for (auto& p : paths.paths) layer.paths.push_back(std::move(p));
        level->dataInfos.push_back(std::move(layer));
    }
    for (int k = 0; k < colourLists; ++k) {
        Data::ColorCode code;
        for (int i = 0; i < colours; ++i) code.colors.push_back(PaletteColor(k, i));
        level->colorInfo.levelColors.push_back(code);
    }
    return level;
}

// Layer 0: an outline of 13 dots (y 0); layer 1: a fill layer of 5 dots (y 1); layer 2: an
// auto-drawn fill of 5 dots (y 2); layer 3: a second fill layer of 5 dots (y 3); layer 4: an
// auto-drawn outline of 11 dots (y 4). Two colour lists.
inline std::shared_ptr<Data::LevelDataInfo> FullLevel() {
    std::vector<LayerPaths> layers(5);
    layers[0].paths.push_back(Line(0.0f, 1.25f, 0.0f));
    layers[1].paths.push_back(Line(0.0f, 1.0f, 1.0f, true));
    layers[2].paths.push_back(Line(0.0f, 1.0f, 2.0f, true, true));
    layers[3].paths.push_back(Line(0.0f, 1.0f, 3.0f, true));
    layers[4].paths.push_back(Line(0.0f, 1.05f, 4.0f, false, true));
    return MakeLevel(std::move(layers), 2);
}

// A small level: one outline line and `fillLayers` short fill lines; fill layer k offers
// `colours[k]` colours.
inline std::shared_ptr<Data::LevelDataInfo> SmallLevel(std::vector<int> colours = {3},
                                                       std::string icon = "") {
    auto level = std::make_shared<Data::LevelDataInfo>();
    Data::DataInfo outline;
    outline.paths.push_back(Line(-1.0f, 1.0f, 0.0f));
    level->dataInfos.push_back(std::move(outline));
    for (size_t k = 0; k < colours.size(); ++k) {
        Data::DataInfo fill;
        fill.paths.push_back(Line(-1.0f, 1.0f, 1.0f + static_cast<float>(k), true));
        level->dataInfos.push_back(std::move(fill));
        Data::ColorCode code;
        for (int i = 0; i < colours[k]; ++i)
            code.colors.push_back({0.2f + 0.3f * static_cast<float>(i), 0.4f, 0.1f * k, 1.0f});
        level->colorInfo.levelColors.push_back(code);
    }
    level->icon = std::move(icon);
    return level;
}

// `count` entries of the same small level.
inline std::shared_ptr<Data::LevelData> Catalogue(int count) {
    auto catalogue = std::make_shared<Data::LevelData>();
    auto level = SmallLevel();
    for (int i = 0; i < count; ++i) catalogue->lvDataList.push_back(level);
    return catalogue;
}

// Plays every clip asked of it and remembers their names; voices end with the world's clock.
class RecordingAudio : public Engine::AudioOutput {
public:
    explicit RecordingAudio(std::vector<std::string>& plays) : plays_(plays) {}
    int OpenVoice() override { return next_++; }
    void CloseVoice(int) override {}
    void Play(int, Engine::AudioClip& clip, float, bool) override {
        clip.Samples();  // a device reads the samples as it starts
        plays_.push_back(clip.Name());
    }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void SetPaused(int, bool) override {}
    bool IsPlaying(int) const override { return false; }

private:
    std::vector<std::string>& plays_;
    int next_ = 0;
};

inline Engine::AudioClipRef Clip(std::string name, float seconds) {
    const int rate = 1000;
    return std::make_shared<Engine::AudioClip>(
        std::move(name), rate, std::vector<float>(static_cast<size_t>(seconds * rate), 0.0f));
}

// A sound player template: an audio source and a SoundPool.
inline Engine::Template PlayerTemplate() {
    return [](Engine::World& world, Engine::Object* parent) -> Engine::Object& {
        Engine::Object& o = world.CreateObject("player", parent);
        o.Add<Engine::AudioSource>();
        o.Add<SoundManager::SoundPool>();
        return o;
    };
}

// Saved state in memory, the shipped content and a data folder of the test's own, with the
// log lines it writes.
class SceneTest : public ::testing::Test {
protected:
    size_t ErrorsContaining(std::string_view text) const {
        return log.Containing(Engine::LogLevel::Error, text);
    }
    // Info and warning lines.
    size_t InfosContaining(std::string_view text) const {
        return log.Containing(Engine::LogLevel::Error, text, /*except=*/true);
    }
    std::vector<std::string> Errors() const { return log.Texts(Engine::LogLevel::Error); }
    // Warning and error lines.
    std::vector<std::string> Warnings() const {
        return log.Texts(Engine::LogLevel::Info, /*except=*/true);
    }

    TestSupport::AppSandbox sandbox{"play", /*shippedContent=*/true};
    Engine::Prefs::MemoryPreferenceStore& store = sandbox.store;
    std::filesystem::path& dataDir = sandbox.dataDir;
    TestSupport::LogCapture log;
};

// A world stepped by hand, and a player's finger on its screen (centre origin, y up).
struct SteppedWorld {
    Engine::World world;
    // Runs after each frame, where a window presents it.
    std::function<void()> afterFrame;

    void Frame(float dt = kFrame) {
        world.Step(dt);
        if (afterFrame) afterFrame();
    }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    Engine::Vec2 Pointer(Engine::Vec2 screen) {
        return Engine::Widgets::ScreenToPointer(world, screen);
    }
    void Press(Engine::Vec2 screen, float dt = kFrame) {
        world.GetInput().PushPointerDown(Pointer(screen));
        Frame(dt);
    }
    void Release(Engine::Vec2 screen, float dt = kFrame) {
        world.GetInput().PushPointerUp(Pointer(screen));
        Frame(dt);
    }
    // A press and release on the centre of `widgetObject`, as a player's tap.
    void Tap(const Engine::Object& widgetObject) {
        const Engine::Vec3 p = widgetObject.WorldPosition();
        Press({p.x, p.y});
        Release({p.x, p.y});
    }
    template <class C>
    void Tap(const Engine::Ref<C>& component) {
        ASSERT_TRUE(component) << "nothing to tap";
        Tap(component->GetObject());
    }
};

// The game scene loaded by name, as at run time, with the services it talks to.
struct Screens : SteppedWorld {
    std::shared_ptr<App::GameAssets> assets = std::make_shared<App::GameAssets>();
    std::shared_ptr<TestSupport::RecordingAnalytics> events =
        std::make_shared<TestSupport::RecordingAnalytics>();
    std::shared_ptr<TestSupport::RecordingAds> recordingAds =
        std::make_shared<TestSupport::RecordingAds>();
    TestSupport::RecordingAds* ads = nullptr;  // null without adverts
    std::shared_ptr<TestSupport::RecordingReview> review =
        std::make_shared<TestSupport::RecordingReview>();
    TestSupport::AssumeOnline online;
    App::ServiceInstall services{
        {.ads = recordingAds.get(), .analytics = events.get(), .review = review.get()}};

    // `catalogue` null: the shipped pack. Screens for people to look at are drawn at full
    // size; the others on a small canvas of the same shape, which plays the same.
    explicit Screens(std::shared_ptr<Data::LevelData> catalogue, App::Options options = {},
                     bool withAds = true, bool fullSize = false) {
        world.GetSystem<Engine::RenderSystem>().SetMainCanvasSize(fullSize ? 720 : 180,
                                                                  fullSize ? 1280 : 320);
        world.GetSystem<Engine::TextService>().SetRenderer(
            std::make_unique<Backend::SdlTextRenderer>());
        App::LoadTextAndRigs(world, INKDOTS_CONTENT_DIR);
        world.GetSystem<Engine::Localisation>().SetLanguage("en");
        if (catalogue) {
            assets->catalogue = catalogue;
            assets->totalLevel = static_cast<int>(catalogue->lvDataList.size());
            assets->pens = App::ReadPenList(std::string(INKDOTS_CONTENT_DIR) + "/pens/pens.json");
            assets->praiseTerms = {"PRAISE_1", "PRAISE_2"};
        } else {
            assets = App::LoadGameAssets(INKDOTS_CONTENT_DIR);
        }
        world.Build([&] {
            world.CreateObject("HandleFireBase").Add<PluginManager::HandleFireBase>();
            if (withAds) {
                world.CreateObject("AdsManager").Add<PluginManager::AdsManager>();
                ads = recordingAds.get();
            }
        });
        world.RegisterScene(App::kGameScene, [this, options](Engine::World& w) {
            App::BuildGameScene(w, *assets, App::SettingsFrom(options));
        });
        world.RegisterScene(App::kHomeScene, [this, options](Engine::World& w) {
            App::BuildHomeScene(w, *assets, App::SettingsFrom(options));
        });
        world.LoadScene(App::kGameScene);
        Frame();  // builds the scene
        Frame();  // its Start: the saved level is built
    }

    Controller::UI& Ui() const { return *Controller::UI::Instance; }
    Controller::GameController& Game() const { return *Controller::GameController::Instance; }
    UI_Panel::PanelGame& Hud() const { return *Ui().panelGame; }
    UI_Panel::PanelWin& Win() const { return *Ui().panelWin; }
    UI_Panel::PanelUnlock& Unlock() const { return *Win().pUnlock; }

    // A point of the picture that no widget covers.
    static constexpr Engine::Vec2 kPicture{0.0f, 0.0f};

    // Holds the finger on the picture until the stage or layer ends (the palette is offered
    // for the next layer, or the level is complete); returns whether it did.
    bool TraceCurrent(int limit = 3000) {
        Press(kPicture);
        int frames = 0;
        while (!Ui().colorPicker->ActiveSelf() && !Game().win && frames++ < limit) Frame();
        Release(kPicture);
        return frames < limit;
    }
    // Plays the level in play to its end: the outline, then each fill layer with swatch 0.
    void PlayToCompletion() {
        ASSERT_TRUE(TraceCurrent());
        while (!Game().win) {
            ASSERT_TRUE(Ui().colorPicker->ActiveSelf()) << "no palette offered";
            Tap(Ui().colorItems[0]);
            ASSERT_TRUE(TraceCurrent());
        }
    }
    // From the last dot to the completion panel.
    void WaitForPanel() { Seconds(Controller::GameController::kWinDelay + 0.7f); }
    // Then until the level's coins have all flown to the counter.
    void WaitForCoins() {
        const Item::CoinFlight* coins = Win().coins.Get();
        for (int i = 0; i < 600 && coins && coins->Flying(); ++i) Frame();
    }
    // Until `panel` has gone out of sight the way it came in.
    void WaitUntilHidden(const Engine::Object& panel) {
        for (int i = 0; i < 120 && panel.ActiveSelf(); ++i) Frame();
    }

    bool HasEvent(const std::string& name) const {
        for (const auto& e : events->events)
            if (e == name) return true;
        return false;
    }
    size_t CountEvent(const std::string& name) const {
        size_t n = 0;
        for (const auto& e : events->events) n += e == name ? 1 : 0;
        return n;
    }

    void Save(const std::string& name) {
        std::filesystem::create_directories(std::string(INKDOTS_OUTPUT_DIR) + "/playscreens");
        Engine::WritePngFile(std::string(INKDOTS_OUTPUT_DIR) + "/playscreens/" + name,
                             world.GetSystem<Engine::RenderSystem>().MainCanvas().ReadBack());
    }
};

// The game scene as the scene author builds it, with the authored values the controller
// tests pin (dot sizes, guide colour, timings, clip names, camera and zoom) set after the author
// and before any Awake. Everything is built before the first Step; the controller's Start (and
// so the first LoadLevel) runs in the first frame. `Parts::Play` builds the play alone (the
// controller and what it owns, no screen); `Parts::Screen` the screen alone, no controller.
struct GameScene : SteppedWorld {
    enum class Parts { Whole, Play, Screen };

    std::shared_ptr<Data::LevelData> catalogue = std::make_shared<Data::LevelData>();
    App::GameAssets assets;
    std::shared_ptr<TestSupport::RecordingAnalytics> events =
        std::make_shared<TestSupport::RecordingAnalytics>();
    std::shared_ptr<TestSupport::RecordingReview> review =
        std::make_shared<TestSupport::RecordingReview>();
    App::ServiceInstall services{{.analytics = events.get(), .review = review.get()}};
    std::vector<std::string> sounds;  // clip names played, in order

    PathCreator::PathPlacer* placer = nullptr;
    Controller::GameController* game = nullptr;
    Controller::UI* ui = nullptr;
    Engine::Object* picker = nullptr;
    std::vector<Item::ColorItem*> swatches;
    Engine::Object* comingSoon = nullptr;
    Engine::Object* hud = nullptr;  // the heads-up panel's object
    UI_Panel::PanelWin* panelWin = nullptr;
    Item::TextPopup* popup = nullptr;
    Engine::Label* popupLabel = nullptr;
    Engine::Camera* cam = nullptr;
    Engine::TweenOrthoSize* zoom = nullptr;
    Engine::AudioSource* drawing = nullptr;
    Engine::Object* blocker = nullptr;              // the top bar's home button
    std::vector<Engine::SpriteRenderer*> penTints;  // the tinted part of each pen made

    static constexpr Engine::Color kPenBody{0.9f, 0.8f, 0.7f, 1.0f};
    // On the home button in the top-left corner of the 720 x 1280 screen.
    static constexpr Engine::Vec2 kBlockerAt{-300.0f, 580.0f};

    // `adjust` runs after the author and the kit's own values, before any Awake: a test's
    // further authored values.
    explicit GameScene(std::vector<std::shared_ptr<Data::LevelDataInfo>> levels, int totalLevel,
                       int penTemplates = 2,
                       const std::function<void(GameScene&)>& adjust = nullptr,
                       Parts parts = Parts::Whole) {
        catalogue->lvDataList = std::move(levels);
        world.GetSystem<Engine::AudioSystem>().SetOutput(std::make_unique<RecordingAudio>(sounds));
        // A small canvas of the screen's shape plays the same and draws fast.
        world.GetSystem<Engine::RenderSystem>().SetMainCanvasSize(180, 320);
        world.GetSystem<Engine::TextService>().SetRenderer(
            std::make_unique<Backend::SdlTextRenderer>());
        App::LoadTextAndRigs(world, INKDOTS_CONTENT_DIR);
        world.GetSystem<Engine::Localisation>().SetLanguage("en");

        assets.catalogue = catalogue;
        assets.totalLevel = totalLevel;
        std::vector<App::PenArt> pens =
            App::ReadPenList(std::string(INKDOTS_CONTENT_DIR) + "/pens/pens.json");
        pens.resize(std::min(pens.size(), static_cast<size_t>(penTemplates)));
        assets.pens = std::move(pens);
        assets.sounds = {.drawing = Clip("drawing", 1.0f),
                         .layerDone = Clip("done_layer", 0.1f),
                         .complete = Clip("complete", 0.1f),
                         .button = Clip("button", 0.1f),
                         .coin = Clip("coin", 0.1f),
                         .music = Clip("music", 1.0f)};
        assets.praiseTerms = {"PRAISE_1"};

        world.Build([&] {
            world.CreateObject("HandleFireBase").Add<PluginManager::HandleFireBase>();
            if (parts == Parts::Whole) {
                App::BuildGameScene(world, assets, {});
            } else if (parts == Parts::Play) {
                App::BuildGamePlay(world, assets);
            } else {
                App::Kit::EnsureArt(world);
                App::PlaceRunWideSet(world, assets);
                App::BuildGameUi(world, assets, {});
            }
            Find();
            Pin();
            if (adjust) adjust(*this);
        });
    }

    // Component C of the author's object `name`.
    template <class C>
    C* Authored(std::string_view name) {
        Engine::Object* o = world.FindObject(name);
        EXPECT_NE(o, nullptr) << "the author made no " << name;
        C* c = o ? o->Get<C>() : nullptr;
        EXPECT_NE(c, nullptr) << "a component missing on " << name;
        return c;
    }

    // The author's objects and components the tests reach.
    void Find() {
        if (world.FindObject("GameController")) {
            placer = Authored<PathCreator::PathPlacer>("PathPlacer");
            game = Authored<Controller::GameController>("GameController");
            cam = Authored<Engine::Camera>("Main Camera");
            zoom = Authored<Engine::TweenOrthoSize>("Main Camera");
            drawing = Authored<Engine::AudioSource>("GameController");
        }
        if (!world.FindObject("UI")) return;
        ui = Authored<Controller::UI>("UI");
        picker = ui->colorPicker.Get();
        for (const auto& item : ui->colorItems) swatches.push_back(item.Get());
        comingSoon = ui->panelComingSoon.Get();
        hud = &ui->panelGame->GetObject();
        panelWin = ui->panelWin.Get();
        popup = ui->textPopup.Get();
        popupLabel = popup->text.Get();
        blocker = &ui->panelGame->homeButton->GetObject();
    }

    // Plain tuning the controller tests count on.
    void Pin() {
        if (ui) ui->textList = {"Great!"};
        if (!game) return;
        placer->creator->pointColor = kGuide;
        placer->scale = kBuildScale.x;

        cam->GetObject().SetLocalPosition({0.6f, 2.0f, -10.0f});
        cam->orthographicSize = 3.0f;
        cam->backgroundColor = {1.0f, 1.0f, 1.0f, 1.0f};
        zoom->from = 3.0f;
        zoom->to = 2.5f;

        game->borderSize = kBorder;
        game->colorSize = kColorSize;
        game->drawTime = 100.0f;  // only the per-frame step draws unless a test says otherwise
        game->colorTime = 100.0f;
        // The authored pens, each named by its id and its tinted part kept.
        for (size_t id = 0; id < game->penPrefab.size(); ++id) {
            Engine::Template authored = game->penPrefab[id];
            if (!authored) continue;
            game->penPrefab[id] = [this, authored, id](Engine::World& w,
                                                       Engine::Object* parent) -> Engine::Object& {
                Engine::Object& pen = authored(w, parent);
                pen.SetName("pen_" + std::to_string(id));
                pen.FindChild("body")->Get<Engine::SpriteRenderer>()->color = kPenBody;
                penTints.push_back(pen.Get<Item::Pen>()->partColor.at(0).Get());
                return pen;
            };
        }
    }

    // Screen point (centre origin, y up) of the picture, clear of every widget.
    static constexpr Engine::Vec2 kPicture{0.0f, 200.0f};

    using SteppedWorld::Press;
    using SteppedWorld::Release;
    void Press() { Press(kPicture); }
    void Release() { Release(kPicture); }
    Engine::Vec2 SwatchAt(int i) const {
        const Engine::Vec3 p = swatches.at(static_cast<size_t>(i))->GetObject().WorldPosition();
        return {p.x, p.y};
    }
    void TapSwatch(int i) {
        Press(SwatchAt(i));
        Release(SwatchAt(i));
    }

    // The dots of layer `layer` of the current build, every path joined.
    std::vector<Engine::Object*> Dots(size_t layer) const {
        std::vector<Engine::Object*> out;
        for (const auto& path : placer->lvInfo.layers.at(layer)->pathInfo)
            for (const auto& ref : path.pointList) out.push_back(ref.Get());
        return out;
    }
    static Engine::Color ColorOf(const Engine::Object* dot) {
        return dot->Get<Engine::SpriteRenderer>()->color;
    }
    static bool Pulsing(const Engine::Object* dot) {
        const auto* tween = dot->Get<Engine::TweenColor>();
        return tween && tween->Enabled();
    }
    size_t CountWithLook(size_t layer, Engine::Vec3 scale, Engine::Color color) const {
        size_t n = 0;
        for (const Engine::Object* dot : Dots(layer))
            n += dot->LocalScale() == scale && ColorOf(dot) == color ? 1 : 0;
        return n;
    }
    size_t Played(std::string_view clip) const {
        size_t n = 0;
        for (const auto& s : sounds) n += s == clip ? 1 : 0;
        return n;
    }
    Engine::Color PenTint() const { return penTints.back()->color; }
    // The part of the pen in play that keeps its look.
    Engine::Color PenBody() const {
        return Pen()->FindChild("body")->Get<Engine::SpriteRenderer>()->color;
    }
    Engine::Object* Pen() const {
        return game->currentPen ? &game->currentPen->GetObject() : nullptr;
    }

    // Holds the finger on the picture until the current stage or layer ends (at most
    // `limit` frames); returns the frames held after the press frame.
    int TraceCurrent(int limit = 200) {
        const int before = static_cast<int>(Played("done_layer") + Played("complete"));
        Press();
        int frames = 0;
        while (frames < limit &&
               static_cast<int>(Played("done_layer") + Played("complete")) == before) {
            Frame();
            ++frames;
        }
        Release();
        return frames;
    }
};

}  // namespace PlayKit
