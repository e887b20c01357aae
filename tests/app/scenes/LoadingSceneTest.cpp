// A run from its first scene: the loading scene's set-up and the way on to the home screen.
#include "app/scenes/LoadingScene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/Content.h"
#include "app/Scenes.h"
#include "app/scenes/HomeScene.h"
#include "backends/sdl/SdlTextRenderer.h"
#include "frame/data/GameData.h"
#include "frame/root/RootManager.h"
#include "frame/sound/SoundManager.h"
#include "level/pool/PoolManager.h"
#include "menus/home/PanelHome.h"
#include "menus/home/PanelSettingMore.h"
#include "platform/localisation.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/text.h"
#include "play/snapshot/Library.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/HandleFireBase.h"
#include "services/appopen/AppOpenAdManager.h"
#include "tests/support/AppSandbox.h"
#include "tests/support/LogCapture.h"

namespace {

using Data::GameData;
constexpr float kFrame = 1.0f / 60.0f;

class LoadingSceneTest : public ::testing::Test {
protected:
    // The saved language starts as "en" here, so a test that expects another one has to get it
    // from stored data. The scenes are registered last, and each test then picks its own moment to
    // load the first one.
    LoadingSceneTest() {
        world.GetSystem<Engine::RenderSystem>().SetMainCanvasSize(180, 320);
        world.GetSystem<Engine::TextService>().SetRenderer(
            std::make_unique<Backend::SdlTextRenderer>());
        App::LoadTextAndRigs(world, INKDOTS_CONTENT_DIR);
        world.GetSystem<Engine::Localisation>().SetLanguage("en");
        App::RegisterScenes(world, {});
    }

    // The names of the run-wide objects among the scene roots, in creation order.
    std::vector<std::string> RunWideRoots() const {
        // Filters the world's roots by name and keeps both their order and any repeats. A second
        // SoundManager would therefore appear twice in the result and fail a comparison with the
        // expected list.
        static const std::vector<std::string> kRunWide = {
            "RootManager", "SoundManager",     "PoolManager",   "Library",
            "AdsManager",  "AppOpenAdManager", "HandleFireBase"};
        std::vector<std::string> names;
        for (const Engine::Object* o : world.Roots())
            if (std::find(kRunWide.begin(), kRunWide.end(), o->Name()) != kRunWide.end())
                names.push_back(o->Name());
        return names;
    }

    // Members are built in this order and destroyed in reverse, so the sandbox's folder and the
    // log are in place before the world exists and outlast it.
    TestSupport::AppSandbox sandbox{"loading", /*shippedContent=*/true};
    TestSupport::LogCapture log;
    Engine::World world;
};

TEST_F(LoadingSceneTest, SetsUpTheRunInOrderAndFillsTheLibraryBeforeTheGame) {
    // Level 1 finished on an earlier run of this version.
    GameData::SetLevel(2);
    // Level 1 gets a small picture in the data folder before the scene loads. The check on S(1)
    // below depends on that file being there when the start-up fill runs.
    Engine::Image picture(4, 4);
    Engine::WritePngFile((sandbox.dataDir / "level_1.png").string(), picture);

    world.LoadScene(App::kFirstScene);
    world.Step(kFrame);
    ASSERT_EQ(world.ActiveScene(), App::kLoadingScene);
    // Comparing whole vectors checks order, presence and number in one go: a missing, repeated or
    // early manager fails it.
    EXPECT_EQ(RunWideRoots(),
              (std::vector<std::string>{"RootManager", "SoundManager", "PoolManager", "Library",
                                        "AdsManager", "AppOpenAdManager", "HandleFireBase"}));
    // The root object's check ran first: the first launch is recorded.
    EXPECT_FALSE(GameData::FirstPlay());
    EXPECT_TRUE(GameData::NewInstall());
    ASSERT_TRUE(Data::Library::Existing());
    EXPECT_TRUE(Data::Library::Existing()->S(1)) << "the start-up fill runs at loading";
}

TEST_F(LoadingSceneTest, TheLevelFilesAreReadOnlyOnceTheFirstFrameIsDrawn) {
    world.LoadScene(App::kFirstScene);
    world.Step(kFrame);
    const Engine::Object* holder = nullptr;
    // The search keeps the last root of that name and leaves null if there is none, which the
    // assertion below stops on.
    for (const Engine::Object* o : world.Roots())
        if (o->Name() == "LevelReading") holder = o;
    ASSERT_TRUE(holder);
    const auto reading = holder->Get<App::StartAfterFirstFrame>()->reading;
    ASSERT_TRUE(reading);
    // This must be asked before the second step, since that step is the one that starts the
    // reading.
    EXPECT_FALSE(reading->Started()) << "the first frame shares the processor with no parsing";
    world.Step(kFrame);
    EXPECT_TRUE(reading->Started());
    EXPECT_FALSE(reading->Finish()->lvDataList.empty());
}

TEST_F(LoadingSceneTest, GoesOnToHomeKeepingOneOfEachRunWideManager) {
    world.LoadScene(App::kFirstScene);
    world.Step(kFrame);
    // The addresses are noted after the first frame and compared again at home. An equal pointer
    // shows that the same object came through the scene change, not a new one in its place.
    SoundManager::SoundManager* sound = SoundManager::SoundManager::Existing();
    Pooling::PoolManager* pool = Pooling::PoolManager::Existing();
    Data::Library* library = Data::Library::Existing();
    ASSERT_TRUE(sound && pool && library);
    // The bar fills in about a second and a half.
    for (int i = 0; i < 300 && world.ActiveScene() != App::kHomeScene; ++i) world.Step(kFrame);
    // The loop stops as soon as home is the active scene, well inside its 300 steps, which make
    // five seconds at 1/60 s each. One more step runs before the home panel is looked for.
    world.Step(kFrame);
    ASSERT_EQ(world.ActiveScene(), App::kHomeScene);
    EXPECT_TRUE(world.FindActive<UI_Panel::PanelHome>());

    EXPECT_EQ(SoundManager::SoundManager::Existing(), sound);
    EXPECT_EQ(Pooling::PoolManager::Existing(), pool);
    EXPECT_EQ(Data::Library::Existing(), library);
    // Existing() hands back a single object and would not reveal a second copy, so the active ones
    // are counted too.
    EXPECT_EQ(world.FindAllActive<SoundManager::SoundManager>().size(), 1u);
    EXPECT_EQ(world.FindAllActive<Pooling::PoolManager>().size(), 1u);
    EXPECT_EQ(world.FindAllActive<Data::Library>().size(), 1u);
    EXPECT_TRUE(PluginManager::RootManager::Instance);
    EXPECT_TRUE(PluginManager::AdsManager::Instance);
    EXPECT_TRUE(AppOpenAdManager::Instance);
    EXPECT_TRUE(PluginManager::HandleFireBase::Instance);
    // The sound manager placed at loading carries its authored players.
    for (const std::string& line : log.Texts(Engine::LogLevel::Info, /*except=*/true))
        EXPECT_EQ(line.find("SoundManager:"), std::string::npos) << line;
}

TEST_F(LoadingSceneTest, ThePlayersSavedLanguageIsInUseFromTheFirstScene) {
    // Stored before the scene loads, because the language has to be picked up during start-up,
    // replacing the fixture's "en".
    GameData::SetDataString(UI_Panel::PanelSettingMore::kLanguageKey, "fr", "");
    world.LoadScene(App::kFirstScene);
    world.Step(kFrame);
    EXPECT_EQ(world.GetSystem<Engine::Localisation>().Language(), "fr");
    const Engine::Object* text = world.FindObject("LoadingText");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Get<Engine::Label>()->Text(),
              world.GetSystem<Engine::Localisation>().Get("LOADING"));
    // The comparison with the table would also pass if the table gave the English words, so this
    // rules them out.
    EXPECT_NE(text->Get<Engine::Label>()->Text(), "Loading...");
}

}  // namespace
