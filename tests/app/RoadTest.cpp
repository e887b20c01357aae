// The road a player takes, through the app's own scene authors from the loading screen on, on
// a fresh data folder with the real preference store; every step a tap or a hold on the
// pointer queue at the place the screen shows the button. Then the game is started again on
// the same folder and finds everything where the first run left it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AdSandbox.h"
#include "app/Content.h"
#include "app/Scenes.h"
#include "app/Services.h"
#include "app/autoplay/Sight.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/HomeScene.h"
#include "backends/sdl/SdlTextRenderer.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "frame/data/GameData.h"
#include "platform/localisation.h"
#include "platform/names.h"
#include "platform/prefs.h"
#include "platform/render/RenderSystem.h"
#include "platform/text.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/Widget.h"
#include "play/controller/GameController.h"
#include "tests/support/AppSandbox.h"
#include "tests/support/LogCapture.h"

namespace {

using Data::GameData;
constexpr float kFrame = 1.0f / 60.0f;

// One run of the game in process: its own world and the store of the data folder, and with
// `adverts` the sandbox advertising platform of a real run.
struct GameRun {
    explicit GameRun(const std::filesystem::path& dir, bool adverts = false) : store(dir.string()) {
        if (adverts) {
            adSandbox = std::make_unique<App::AdSandbox>(world, Sandbox::SandboxSettings{});
            App::Services services;
            adSandbox->AddTo(services);
            install = std::make_unique<App::ServiceInstall>(services);
        }
        Platform::PrefsSlot::Install(&store);
        Platform::App().dataDir = dir.string();  // the snapshots beside the store
        world.GetSystem<Engine::RenderSystem>().SetMainCanvasSize(180, 320);
        world.GetSystem<Engine::TextService>().SetRenderer(
            std::make_unique<Backend::SdlTextRenderer>());
        App::LoadTextAndRigs(world, INKDOTS_CONTENT_DIR);
        world.GetSystem<Engine::Localisation>().SetLanguage("en");
        App::RegisterScenes(world, {});
        world.LoadScene(App::kFirstScene);
    }
    ~GameRun() {
        Platform::PrefsSlot::Install(nullptr);
        install.reset();
    }

    void Frame() { world.Step(kFrame); }
    // Steps until `done` holds; false when it has not within `seconds`.
    bool Until(const std::function<bool()>& done, float seconds = 20.0f) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Push(bool down, bool up, Engine::Vec2 screen) {
        const Engine::Vec2 p = Engine::Widgets::ScreenToPointer(world, screen);
        if (down) world.GetInput().PushPointerDown(p);
        if (up) world.GetInput().PushPointerUp(p);
        Frame();
    }
    // Waits until the named button shows and can be reached, then taps it.
    bool Tap(const std::string& name, const std::string& within = {}) {
        std::optional<Engine::Vec2> at;
        if (!Until([&] { return bool(at = App::TapPointOf(world, name, within)); })) return false;
        Push(true, false, *at);
        Push(false, true, *at);
        Frame();
        return true;
    }
    bool Shown(const std::string& name) { return App::FindShown(world, name) != nullptr; }
    // Holds over the picture and picks the first colour offered, until the completion panel.
    bool PlayLevel() {
        auto* game = Controller::GameController::Instance.Get();
        if (!game) return false;
        for (int step = 0; step < 400 && !Shown(Names::kPanelWin); ++step) {
            if (game->stat == Controller::Stat::FillColor && !game->canFillColor) {
                if (!Tap("Swatch0", Names::kColorPicker)) return false;
                continue;
            }
            // A scene fading in takes no press until it is in.
            std::optional<Engine::Vec2> at;
            if (!Until([&] { return bool(at = App::FreePoint(world, {0.0f, 0.0f})); }, 2.0f))
                return false;
            Push(true, false, *at);
            for (int i = 0; i < 30; ++i) Frame();
            Push(false, true, *at);
        }
        return Until([&] { return Shown(Names::kPanelWin); }, 5.0f);
    }

    Engine::Prefs::SqlitePreferenceStore store;
    Engine::World world;
    // Made after the world and gone before it.
    std::unique_ptr<App::AdSandbox> adSandbox;
    std::unique_ptr<App::ServiceInstall> install;
};

struct Thumbnail {
    bool shown = false;
    std::string frame;
    bool picture = false;
};

// The gallery's thumbnail of `level` as it shows now.
Thumbnail GalleryItem(Engine::World& world, int level) {
    Thumbnail t;
    Engine::Object* scroller = App::FindShown(world, Names::kScroller, Names::kPanelLevel);
    if (!scroller) return t;
    std::vector<Engine::Label*> labels;
    scroller->GetAllInChildren(labels);
    for (Engine::Label* label : labels) {
        if (label->GetObject().Name() != Names::kIdText || label->Text() != std::to_string(level))
            continue;
        Engine::Object* item = label->GetObject().Parent();
        t.shown = label->IsVisible();
        if (auto* frame = item->FindChild("Frame")->Get<Engine::SpriteWidget>())
            t.frame = frame->SpriteName();
        if (Engine::Object* p = item->FindChild("Picture"))
            t.picture = p->ActiveInHierarchy() && p->Get<Engine::ImageWidget>()->HasSprite();
    }
    return t;
}

// Coins shown on the shop page and the first price the player can pay, with its button.
struct Offer {
    Engine::Object* button = nullptr;
    int price = 0;
};

std::optional<Offer> AffordableOffer(Engine::World& world, int coins) {
    Engine::Object* shop = App::FindShown(world, Names::kPanelShop);
    if (!shop) return std::nullopt;
    std::vector<Engine::Label*> labels;
    shop->GetAllInChildren(labels);
    for (Engine::Label* label : labels) {
        if (label->GetObject().Name() != Names::kPriceText || !label->IsVisible()) continue;
        const std::string& text = label->Text();
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) continue;
        const int price = std::stoi(text);
        Engine::Object* button = label->GetObject().Parent();
        if (price <= coins && App::TapPoint(world, *button)) return Offer{button, price};
    }
    return std::nullopt;
}

class RoadTest : public ::testing::Test {
protected:
    TestSupport::AppSandbox sandbox{"road", /*shippedContent=*/true};
    TestSupport::LogCapture log;
    std::filesystem::path dir = sandbox.dataDir / "data";
};

TEST_F(RoadTest, LoadingHomePlayGalleryShopAndAllOfItAgainAfterARestart) {
    std::filesystem::create_directories(dir);
    int price = 0;
    int pen = -1;
    {
        GameRun run(dir);
        ASSERT_TRUE(run.Until([&] { return run.world.ActiveScene() == App::kHomeScene; }))
            << "the loading screen goes on to home";
        ASSERT_TRUE(run.Tap(Names::kPlayButton, "PanelHome"));
        ASSERT_TRUE(run.Until([&] { return bool(Controller::GameController::Instance); }));
        ASSERT_TRUE(run.PlayLevel()) << "level 1 played to its completion panel";
        EXPECT_EQ(GameData::Coin(), 10);
        EXPECT_EQ(GameData::Level(), 2);
        EXPECT_TRUE(std::filesystem::exists(dir / "level_1.png"));

        ASSERT_TRUE(run.Tap(Names::kNextButton, Names::kPanelWin));
        ASSERT_TRUE(run.Until([&] {
            auto* game = Controller::GameController::Instance.Get();
            return game && game->InPlay() && game->CurrentLevel() == 2;
        }));
        ASSERT_TRUE(run.Tap(Names::kHomeButton, Names::kPanelGame));
        ASSERT_TRUE(run.Tap(Names::kLevelButton, "PanelHome"));
        ASSERT_TRUE(run.Until([&] { return GalleryItem(run.world, 1).shown; }));
        const Thumbnail first = GalleryItem(run.world, 1);
        EXPECT_EQ(first.frame, "picture_blue") << "a finished level's frame";
        EXPECT_TRUE(first.picture) << "with its snapshot";
        EXPECT_EQ(GalleryItem(run.world, 2).frame, "picture_gray");

        // As after a few more levels: enough coins for a pen.
        GameData::SetCoin(500);
        ASSERT_TRUE(run.Tap(Names::kHomeButton, Names::kPanelLevel));
        ASSERT_TRUE(run.Tap(Names::kShopButton, "PanelHome"));
        std::optional<Offer> offer;
        ASSERT_TRUE(run.Until([&] { return bool(offer = AffordableOffer(run.world, 500)); }));
        price = offer->price;
        const auto at = App::TapPoint(run.world, *offer->button);
        run.Push(true, false, *at);
        run.Push(false, true, *at);
        run.Frame();
        EXPECT_EQ(GameData::Coin(), 500 - price) << "the pen costs exactly its price";
        for (int id = 0; id < 32; ++id)
            if (id != 0 && GameData::GetPenUnlocked(id)) pen = id;
        EXPECT_GT(pen, 0) << "the bought pen is owned";
    }

    // The game started again on the same folder.
    GameRun again(dir);
    ASSERT_TRUE(again.Until([&] { return again.world.ActiveScene() == App::kHomeScene; }));
    EXPECT_EQ(GameData::Level(), 2);
    EXPECT_EQ(GameData::Coin(), 500 - price);
    EXPECT_TRUE(GameData::GetPenUnlocked(pen));
    ASSERT_TRUE(again.Tap(Names::kLevelButton, "PanelHome"));
    ASSERT_TRUE(again.Until([&] { return GalleryItem(again.world, 1).shown; }));
    EXPECT_EQ(GalleryItem(again.world, 1).frame, "picture_blue");
    EXPECT_TRUE(GalleryItem(again.world, 1).picture) << "the snapshot read back at loading";
    EXPECT_EQ(log.Containing(Engine::LogLevel::Warning, "store"), 0u) << log.Text();
}

TEST_F(RoadTest, TheLastPlayableLevelAndNextShowComingSoon) {
    std::filesystem::create_directories(dir);
    const int last = App::LoadGameAssets(INKDOTS_CONTENT_DIR)->totalLevel;
    GameRun run(dir);
    GameData::SetLevel(last);  // a saved game standing at the last level
    ASSERT_TRUE(run.Until([&] { return run.world.ActiveScene() == App::kHomeScene; }));
    ASSERT_TRUE(run.Tap(Names::kPlayButton, "PanelHome"));
    ASSERT_TRUE(run.Until([&] { return bool(Controller::GameController::Instance); }));
    auto& game = *Controller::GameController::Instance;
    ASSERT_EQ(game.PlayableLimit(), last);
    ASSERT_TRUE(run.PlayLevel());
    EXPECT_EQ(GameData::Level(), last + 1);
    ASSERT_TRUE(run.Tap(Names::kNextButton, Names::kPanelWin));
    EXPECT_TRUE(run.Until([&] { return run.Shown(Names::kPanelComingSoon); }, 3.0f));
    EXPECT_FALSE(game.InPlay());
}

TEST_F(RoadTest, ARewardedClaimThroughTheSandboxAdvertPaysTwentyAndGoesOn) {
    std::filesystem::create_directories(dir);
    GameRun run(dir, /*adverts=*/true);
    ASSERT_TRUE(run.Until([&] { return run.world.ActiveScene() == App::kHomeScene; }));
    ASSERT_TRUE(run.Tap(Names::kPlayButton, "PanelHome"));
    ASSERT_TRUE(run.Until([&] { return bool(Controller::GameController::Instance); }));
    ASSERT_TRUE(run.PlayLevel());
    ASSERT_EQ(GameData::Coin(), 10);
    ASSERT_TRUE(run.Tap(Names::kWatchClaimButton, Names::kPanelWin));
    // The advert plays full-screen; its close button shows once it has run its time.
    ASSERT_TRUE(run.Until([&] { return run.Shown(Names::kAdCard); }, 10.0f));
    ASSERT_TRUE(run.Until(
        [&] { return App::TextShown(run.world, "Countdown", Names::kAdCard) == "Reward earned!"; },
        10.0f));
    ASSERT_TRUE(run.Tap("btn_close_ad", Names::kAdCard));
    run.Until([&] { return GameData::Coin() == 30; }, 3.0f);
    EXPECT_EQ(GameData::Coin(), 30) << "the reward pays 20 on top of the level's 10";
    EXPECT_TRUE(run.Until([&] {
        auto* game = Controller::GameController::Instance.Get();
        return game && game->InPlay() && game->CurrentLevel() == 2;
    })) << "and goes on to the next level";
}

}  // namespace
