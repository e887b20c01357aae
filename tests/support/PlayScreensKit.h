#pragma once

// The real game scene, as the app builds it, in a world stepped by hand with scripted pointer
// input: saved state in memory, the shipped art and strings, a recording analytics logger and
// an advert stand-in whose rewarded answer the test gives.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "app/GameScene.h"
#include "app/HomeScene.h"
#include "backends/sdl/SdlTextRenderer.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "frame/data/GameData.h"
#include "level/builder/PathPlacer.h"
#include "platform/app.h"
#include "platform/engine.h"
#include "platform/localisation.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "play/color/ColorItem.h"
#include "play/controller/GameController.h"
#include "play/ui/PanelGame.h"
#include "play/ui/PanelUnlock.h"
#include "play/ui/PanelWin.h"
#include "play/ui/TextPopup.h"
#include "play/ui/UI.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/HandleFireBase.h"
#include "tests/support/AppSandbox.h"
#include "tests/support/LogCapture.h"

namespace PlayScreensTest {

constexpr float kFrame = 1.0f / 60.0f;

// Remembers every request; a rewarded advert answers when the test calls Answer.
class StandInAds : public PluginManager::AdsManager {
public:
    struct Interstitial {
        bool isInGame;
        bool isWin;
    };
    std::vector<Interstitial> interstitials;
    std::vector<std::function<void(bool)>> pendingRewards;

    void ShowInterstitial(bool isInGame, bool isWin, std::function<void(bool)> callback) override {
        interstitials.push_back({isInGame, isWin});
        if (callback) callback(true);
    }
    void ShowVideoReward(std::function<void(bool)> callback) override {
        pendingRewards.push_back(std::move(callback));
    }
    void Answer(bool rewarded) {
        ASSERT_FALSE(pendingRewards.empty()) << "no rewarded advert was asked for";
        auto callback = std::move(pendingRewards.front());
        pendingRewards.erase(pendingRewards.begin());
        callback(rewarded);
    }
};

// A straight open path from (x0, y) to (x1, y).
inline PathCreator::PathBase Line(float x0, float x1, float y, bool fill = false) {
    const float third = (x1 - x0) / 3.0f;
    PathCreator::PathBase path(
        PathCreator::PathBase::Points{{x0, y}, {x0 + third, y}, {x1 - third, y}, {x1, y}});
    path.fillColor = fill;
    return path;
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

// Saved state in memory, the shipped content and a data folder of the test's own, with the
// log lines it writes.
class ScreensTest : public ::testing::Test {
protected:
    // Warning and error lines.
    std::vector<std::string> Warnings() const {
        return log.Texts(Engine::LogLevel::Info, /*except=*/true);
    }

    TestSupport::AppSandbox sandbox{"playscreens", /*shippedContent=*/true};
    Engine::Prefs::MemoryPreferenceStore& store = sandbox.store;
    std::filesystem::path& dataDir = sandbox.dataDir;
    TestSupport::LogCapture log;
};

// The game scene loaded by name, as at run time, with the services it talks to.
struct Screens {
    Engine::World world;
    std::shared_ptr<App::GameAssets> assets = std::make_shared<App::GameAssets>();
    std::shared_ptr<PluginManager::RecordingAnalyticsLog> events =
        std::make_shared<PluginManager::RecordingAnalyticsLog>();
    StandInAds* ads = nullptr;

    // `catalogue` null: the shipped pack. Screens for people to look at are drawn at full
    // size; the others on a small canvas of the same shape, which plays the same.
    explicit Screens(std::shared_ptr<Data::LevelData> catalogue, App::Options options = {},
                     bool withAds = true, bool fullSize = false) {
        world.GetSystem<Engine::RenderSystem>().SetMainCanvasSize(fullSize ? 720 : 180,
                                                                  fullSize ? 1280 : 320);
        world.GetSystem<Engine::TextService>().SetRenderer(
            std::make_unique<Backend::SdlTextRenderer>());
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
            auto& analytics =
                world.CreateObject("HandleFireBase").Add<PluginManager::HandleFireBase>();
            analytics.service = events;
            if (withAds) ads = &world.CreateObject("AdsManager").Add<StandInAds>();
        });
        world.RegisterScene(App::kGameScene, [this, options](Engine::World& w) {
            App::BuildGameScene(w, *assets, options);
        });
        world.RegisterScene(App::kHomeScene, App::BuildHomePlaceholder);
        world.LoadScene(App::kGameScene);
        Frame();  // builds the scene
        Frame();  // its Start: the saved level is built
    }

    void Frame(float dt = kFrame) { world.Step(dt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    Controller::UI& Ui() const { return *Controller::UI::Instance; }
    Controller::GameController& Game() const { return *Controller::GameController::Instance; }
    UI_Panel::PanelGame& Hud() const { return *Ui().panelGame; }
    UI_Panel::PanelWin& Win() const { return *Ui().panelWin; }
    UI_Panel::PanelUnlock& Unlock() const { return *Win().pUnlock; }

    Engine::Vec2 Pointer(Engine::Vec2 screen) {
        return Engine::Widgets::ScreenToPointer(world, screen);
    }
    void Press(Engine::Vec2 screen) {
        world.GetInput().PushPointerDown(Pointer(screen));
        Frame();
    }
    void Release(Engine::Vec2 screen) {
        world.GetInput().PushPointerUp(Pointer(screen));
        Frame();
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

}  // namespace PlayScreensTest
