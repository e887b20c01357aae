// The whole front door as a player meets it: loading, home, settings, gallery, shop and on to
// play, through the real scenes and taps on the buttons by their names. Each screen is saved
// under the test output's "frontdoor" folder for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Content.h"
#include "app/Scenes.h"
#include "app/Services.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/HomeScene.h"
#include "backends/sdl/SdlTextRenderer.h"
#include "frame/data/GameData.h"
#include "platform/localisation.h"
#include "platform/names.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/text.h"
#include "tests/support/AppSandbox.h"
#include "tests/support/GameSceneKit.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingServices.h"

namespace {

// Drives the loading, home and game scenes in one stepped world and taps through them by object
// path. The constructor sets the canvas size, text renderer, content, language and scene list
// before the test loads a scene, since what the scenes show depends on them. Each step then goes
// through Press, which finds the object, requires it to be on screen, taps it and lets time pass,
// so the checks and the saved pictures after it see the result. Finished levels and their pictures
// are put in place before the first load.
struct FrontDoor : PlayKit::SteppedWorld {
    TestSupport::AppSandbox sandbox{"frontdoor", /*shippedContent=*/true};
    TestSupport::LogCapture log;
    TestSupport::RecordingAds ads;
    TestSupport::RecordingAnalytics events;
    // Takes the addresses of ads and events, so it is declared after them: members are destroyed
    // in reverse order, and both recorders outlive the install that points to them.
    App::ServiceInstall services{{.ads = &ads, .analytics = &events}};
    std::string dir = std::string(INKDOTS_OUTPUT_DIR) + "/frontdoor";

    FrontDoor(int width, int height) {
        world.GetSystem<Engine::RenderSystem>().SetMainCanvasSize(width, height);
        world.GetSystem<Engine::TextService>().SetRenderer(
            std::make_unique<Backend::SdlTextRenderer>());
        App::LoadTextAndRigs(world, INKDOTS_CONTENT_DIR);
        world.GetSystem<Engine::Localisation>().SetLanguage("en");
        App::RegisterScenes(world, {});
        std::filesystem::create_directories(dir);
    }
    Engine::Object& Named(const std::string& path) {
        // Only the first slash matters: "PanelAbout/Card/CloseButton" looks up "PanelAbout" in the
        // world and then "Card/CloseButton" below it. Without a slash, find gives npos and
        // substr(0, npos) keeps the whole name.
        const size_t slash = path.find('/');
        Engine::Object* o = world.FindObject(path.substr(0, slash));
        if (o && slash != std::string::npos) o = o->Find(path.substr(slash + 1));
        EXPECT_TRUE(o) << path;
        return *o;
    }
    void Press(const std::string& path) {
        Engine::Object& o = Named(path);
        // An object that is active itself but sits under an inactive parent fails here too, before
        // the tap.
        ASSERT_TRUE(o.ActiveInHierarchy()) << path << " is not on screen";
        Tap(o);
        Seconds(0.6f);
    }
    void Save(const std::string& name) {
        Engine::WritePngFile(dir + "/" + name,
                             world.GetSystem<Engine::RenderSystem>().MainCanvas().ReadBack());
    }
};

TEST(FrontDoorTest, LoadingHomeSettingsGalleryShopThenPlay) {
    struct Shape {
        const char* name;
        int width, height;
    };
    for (const Shape& shape : {Shape{"tall", 720, 1280}, Shape{"wide", 1366, 768}}) {
        SCOPED_TRACE(shape.name);
        // A new world and sandbox for each shape, so the wide run does not start from where the
        // tall one ended. The prefix keeps their pictures apart, as "tall_2_home.png" and
        // "wide_2_home.png".
        FrontDoor d(shape.width, shape.height);
        const std::string prefix = std::string(shape.name) + "_";
        // Four levels finished, their pictures standing in for the snapshots.
        Data::GameData::SetLevel(5);
        Data::GameData::SetCoin(40);
        const char* pictures[] = {"airplane", "anchor", "artist-palette", "avocado"};
        // Levels count from 1 and the array from 0, so level 1 copies airplane.png to level_1.png
        // and level 4 copies avocado.png to level_4.png.
        for (int level = 1; level <= 4; ++level)
            std::filesystem::copy_file(
                std::string(INKDOTS_CONTENT_DIR) + "/levels/" + pictures[level - 1] + ".png",
                d.sandbox.dataDir / ("level_" + std::to_string(level) + ".png"),
                std::filesystem::copy_options::overwrite_existing);
        d.world.LoadScene(App::kFirstScene);
        d.Seconds(0.5f);
        d.Save(prefix + "1_loading.png");
        // Stops at the first frame on which home is active, and after 300 frames at the latest, so
        // a loading that never ends fails the assertion below instead of hanging.
        for (int i = 0; i < 300 && d.world.ActiveScene() != App::kHomeScene; ++i) d.Frame();
        ASSERT_EQ(d.world.ActiveScene(), App::kHomeScene);
        d.Seconds(0.8f);
        d.Save(prefix + "2_home.png");

        d.Press(Names::kSettingButton);
        d.Save(prefix + "3_settings.png");
        d.Press(Names::kAboutButton);
        d.Save(prefix + "4_about.png");
        // The about panel opened over the settings, so they close in the reverse order; the second
        // Press also proves that the settings were still active underneath.
        d.Press("PanelAbout/Card/CloseButton");
        d.Press("PanelSetting/Card/CloseButton");
        EXPECT_FALSE(d.Named(Names::kPanelSetting).ActiveSelf());

        d.Press(Names::kLevelButton);
        d.Save(prefix + "5_gallery.png");
        d.Press("PanelLevel/HomeButton");
        EXPECT_TRUE(d.Named("PanelHome").ActiveSelf());

        d.Press(Names::kShopButton);
        d.Save(prefix + "6_shop.png");
        d.Press("PanelShop/HomeButton");
        EXPECT_TRUE(d.Named("PanelHome").ActiveSelf());

        d.Press(Names::kPlayButton);
        // Press has already stepped 0.6 s, so the scene change gets 1.1 s in all before it is
        // checked.
        d.Seconds(0.5f);
        ASSERT_EQ(d.world.ActiveScene(), App::kGameScene);
        d.Save(prefix + "7_play.png");
        d.Press(Names::kHomeButton);
        EXPECT_EQ(d.world.ActiveScene(), App::kHomeScene);
    }
}

}  // namespace
