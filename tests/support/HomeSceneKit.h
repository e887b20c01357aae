#pragma once

// The real home scene for behaviour tests of the menus, loaded by name as at run time and
// stepped by hand with scripted taps: saved state in memory, the shipped art, strings and
// pens, a recording advertising service behind the advert manager (or no advert manager), a
// recording analytics service, and the run-wide sound manager, dot pool and library.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Content.h"
#include "app/Scenes.h"
#include "app/Services.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/HomeScene.h"
#include "backends/sdl/SdlTextRenderer.h"
#include "menus/gallery/LevelRow.h"
#include "menus/gallery/PanelLevel.h"
#include "menus/home/PanelHome.h"
#include "menus/home/PanelSetting.h"
#include "menus/shop/PanelShop.h"
#include "platform/localisation.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/text.h"
#include "platform/widgets/PanelMotion.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/HandleFireBase.h"
#include "tests/support/AppSandbox.h"
#include "tests/support/GameSceneKit.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingServices.h"

namespace HomeKit {

struct HomeOptions {
    bool withAds = true;
    int totalLevel = 0;  // 0: the shipped pack's
    bool fullSize = false;
    bool wide = false;  // a landscape window around the portrait screen
};

struct Home : PlayKit::SteppedWorld {
    TestSupport::AppSandbox sandbox{"menus", /*shippedContent=*/true};
    TestSupport::LogCapture log;
    std::shared_ptr<App::GameAssets> assets;
    TestSupport::RecordingAnalytics events;
    TestSupport::RecordingAds recordingAds;
    TestSupport::RecordingAds* ads = nullptr;  // null without an advert manager
    TestSupport::AssumeOnline online;
    App::ServiceInstall services{{.ads = &recordingAds, .analytics = &events}};

    explicit Home(HomeOptions options = {}) {
        const int shortSide = options.fullSize ? 720 : 180;
        const int longSide = options.fullSize ? 1280 : 320;
        // The screen stays portrait; a wide window shows it with bars beside it.
        auto& render = world.GetSystem<Engine::RenderSystem>();
        render.SetMainCanvasSize(shortSide, longSide);
        if (options.wide) render.SetWindowSize(longSide * 2, longSide);
        world.GetSystem<Engine::TextService>().SetRenderer(
            std::make_unique<Backend::SdlTextRenderer>());
        App::LoadTextAndRigs(world, INKDOTS_CONTENT_DIR);
        world.GetSystem<Engine::Localisation>().SetLanguage("en");
        assets = App::LoadGameAssets(INKDOTS_CONTENT_DIR);
        if (options.totalLevel > 0) assets->totalLevel = options.totalLevel;
        world.Build([&] {
            App::PlaceRunWideSet(world, *assets);
            world.CreateObject("HandleFireBase").Add<PluginManager::HandleFireBase>();
            if (options.withAds) {
                world.CreateObject("AdsManager").Add<PluginManager::AdsManager>();
                ads = &recordingAds;
            }
        });
        world.RegisterScene(App::kHomeScene,
                            [this](Engine::World& w) { App::BuildHomeScene(w, *assets, {}); });
        world.RegisterScene(App::kGameScene,
                            [this](Engine::World& w) { App::BuildGameScene(w, *assets, {}); });
        EnterHome();
    }

    void EnterHome() {
        world.LoadScene(App::kHomeScene);
        Frames(2);
    }

    // The object of that name in the loaded scenes (inactive ones too).
    Engine::Object& Find(const std::string& path) {
        const size_t slash = path.find('/');
        Engine::Object* o = world.FindObject(path.substr(0, slash));
        if (o && slash != std::string::npos) o = o->Find(path.substr(slash + 1));
        EXPECT_TRUE(o) << "no object " << path;
        return *o;
    }
    template <class T>
    T& Panel() {
        T* panel = nullptr;
        for (Engine::Object* root : world.Roots())
            if (!panel) panel = root->GetInChildren<T>(/*includeInactive=*/true);
        EXPECT_TRUE(panel);
        return *panel;
    }
    bool Shown(const std::string& path) { return Find(path).ActiveInHierarchy(); }
    // Until no panel is on its way out.
    void Settle() {
        const auto leaving = [this] {
            for (const Engine::PanelMotion* m : world.FindAllActive<Engine::PanelMotion>())
                if (m->Leaving()) return true;
            return false;
        };
        for (int i = 0; i < 120 && leaving(); ++i) Frame();
    }
    // Taps the button and lets its panel's entrance run.
    void TapButton(const std::string& path) {
        Tap(Find(path));
        Frames(30);
    }

    void Save(const std::string& name) {
        const std::string dir = std::string(INKDOTS_OUTPUT_DIR) + "/menuscreens";
        std::filesystem::create_directories(dir);
        Engine::WritePngFile(dir + "/" + name,
                             world.GetSystem<Engine::RenderSystem>().MainCanvas().ReadBack());
    }
};

}  // namespace HomeKit
