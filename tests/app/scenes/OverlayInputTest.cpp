// Each overlay of the game takes every input while it shows: for each advert card, the rating
// dialog and each modal panel, Esc, Space, 1, 2, 3, a tap and a wheel turn reach the overlay
// and nothing under it (the scene, the panel below, the game's drawing and colour keys). Esc
// closes the top overlay alone, where it can be closed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/scenes/AdvertManagers.h"
#include "app/scenes/PictureView.h"
#include "platform/names.h"
#include "platform/widgets/InputLayer.h"
#include "sandbox/ads/SandboxStage.h"
#include "sandbox/review/RatingDialog.h"
#include "services/ads/AdsManager.h"
#include "tests/support/GameSceneKit.h"
#include "tests/support/HomeSceneKit.h"

namespace {

using Engine::Key;
using PlayKit::Screens;

enum class Poke { Esc, Space, One, Two, Three, Tap, Wheel };

const char* Name(Poke p) {
    static const char* names[] = {"Esc", "Space", "1", "2", "3", "tap", "wheel"};
    return names[static_cast<int>(p)];
}

constexpr Poke kPokes[] = {Poke::Esc, Poke::Two,   Poke::One,  Poke::Three,
                           Poke::Tap, Poke::Wheel, Poke::Space};

Key KeyOf(Poke p) {
    switch (p) {
        case Poke::Esc:
            return Key::Escape;
        case Poke::One:
            return Key::Digit1;
        case Poke::Two:
            return Key::Digit2;
        case Poke::Three:
            return Key::Digit3;
        default:
            return Key::Space;
    }
}

// Sends the poke at `at` (a tap; the wheel turns over it) and reports whether the top layer
// had it in the frame it came, while the scene's view of that frame was empty.
bool Send(PlayKit::SteppedWorld& w, Poke p, Engine::Vec2 at) {
    Engine::World& world = w.world;
    Engine::Input& input = world.GetInput();
    input.PushPointerMove(w.Pointer(at));
    w.Frame();
    // The layer on top when the poke came had it (one it closed is no longer on top), and
    // the scene's view of the frame was empty.
    const Engine::Ref<Engine::InputLayer> top(Engine::Widgets::TopLayer(world));
    if (!top) return false;
    const auto layerHas = [&](const std::function<bool(const Engine::InputFrame&)>& seen) {
        if (!seen(input.Raw()) || seen(input.Scene())) return false;
        return !top || !top->IsTop() || seen(top->Input());
    };
    bool reached = false;
    if (p == Poke::Tap) {
        // The widget under the finger must be the overlay's.
        Engine::Widget* hit = Engine::Widgets::HitTest(world, at);
        reached = hit && Engine::Widgets::UnderTopLayer(world, hit->GetObject());
        w.Press(at);
        w.Release(at);
    } else if (p == Poke::Wheel) {
        input.PushWheel({0.0f, -3.0f});
        w.Frame();
        reached = layerHas([](const Engine::InputFrame& f) { return f.Wheel().y != 0.0f; });
    } else {
        const Key k = KeyOf(p);
        input.PushKey(k);
        w.Frame();
        reached = layerHas([k](const Engine::InputFrame& f) { return f.GetKeyDown(k); });
        // Space is held a while, as a player draws with it.
        if (k == Key::Space) w.Frames(20);
        input.PushKeyUp(k);
        w.Frame();
    }
    w.Frames(30);
    return reached;
}

// The game in its colouring stage with the palette offered, so that a key or a hold reaching
// it would pick a swatch or paint; the sandbox advert cards beside it.
struct ColouringGame {
    Screens s{PlayKit::Catalogue(3), {}, /*withAds=*/false};
    Sandbox::Stage stage{s.world};
    int level = 0;
    size_t dots = 0;

    ColouringGame() {
        EXPECT_TRUE(s.TraceCurrent());
        EXPECT_TRUE(s.Ui().colorPicker->ActiveSelf());
        level = Data::GameData::Level();
        dots = s.Game().DotsLeft();
    }
    // The scene, the controller's stage and the level are as they were.
    void ExpectUntouched() {
        EXPECT_EQ(s.world.ActiveScene(), App::kGameScene);
        EXPECT_FALSE(s.Game().canFillColor) << "a colour key reached the palette";
        EXPECT_EQ(s.Game().DotsLeft(), dots) << "a hold reached the picture";
        EXPECT_EQ(Data::GameData::Level(), level);
    }
    Engine::Vec2 HomeButton() const {
        const Engine::Vec3 p = s.Hud().homeButton->GetObject().WorldPosition();
        return {p.x, p.y};
    }
};

struct Overlay {
    const char* name;
    // Opens it over the game; returns its object.
    std::function<Engine::Object*(ColouringGame&)> open;
    bool closedByEsc;
};

Sandbox::CardOptions Card(const char* title, float closeAfter, float watchSeconds = 0.0f) {
    Sandbox::CardOptions o;
    o.title = title;
    o.network = "Sandbox";
    o.closeAfter = closeAfter;
    o.watchSeconds = watchSeconds;
    return o;
}

Engine::Object* OpenCard(ColouringGame& g, const Sandbox::CardOptions& o, float wait) {
    g.stage.OpenCard(o);
    g.s.Seconds(wait);
    return g.s.world.FindObject(Sandbox::kCardName);
}

class OverlayInputTest : public PlayKit::SceneTest {
protected:
    // A tap on the picture view may save a picture: into the test's own folder.
    OverlayInputTest() { ::setenv("INKDOTS_PICTURES_DIR", (dataDir / "Pictures").c_str(), 1); }
    ~OverlayInputTest() override { ::unsetenv("INKDOTS_PICTURES_DIR"); }
};

TEST_F(OverlayInputTest, OverTheGameEveryInputReachesTheOverlayAndNothingUnderIt) {
    const std::vector<Overlay> overlays = {
        {"interstitial before its close button",
         [](ColouringGame& g) { return OpenCard(g, Card("Interstitial", 3.0f), 0.5f); }, false},
        {"interstitial",
         [](ColouringGame& g) { return OpenCard(g, Card("Interstitial", 3.0f), 3.2f); }, true},
        {"rewarded",
         [](ColouringGame& g) { return OpenCard(g, Card("Rewarded", 3.0f, 5.0f), 0.5f); }, true},
        {"app-open advert",
         [](ColouringGame& g) { return OpenCard(g, Card("App open", 2.0f), 2.2f); }, true},
        {"rating dialog",
         [](ColouringGame& g) {
             Engine::Object* o = &Sandbox::RatingDialog::Open(g.s.world, [](int) {}).GetObject();
             g.s.Frame();
             return o;
         },
         true},
        {"loading-advert overlay",
         [](ColouringGame& g) {
             g.s.world.Build([&] { App::PlaceAdvertManagers(g.s.world, {}); });
             g.s.Frames(2);
             Engine::Object* o = PluginManager::AdsManager::Instance->_loadingAds.Get();
             o->SetActive(true);
             g.s.Frame();
             return o;
         },
         true},
    };
    for (const Overlay& overlay : overlays) {
        for (Poke poke : kPokes) {
            SCOPED_TRACE(std::string(overlay.name) + ", " + Name(poke));
            ColouringGame g;
            Engine::Object* o = overlay.open(g);
            ASSERT_TRUE(o && o->ActiveInHierarchy());
            const Engine::Ref<Engine::Object> shown(o);
            // Taps go to the top bar's home button, which the overlay covers.
            EXPECT_TRUE(Send(g.s, poke, g.HomeButton())) << "the overlay did not have it";
            g.ExpectUntouched();
            const bool closed = !shown || !shown->ActiveInHierarchy();
            EXPECT_EQ(closed, poke == Poke::Esc && overlay.closedByEsc);
        }
    }
}

// The completion panel, and what opens over it: the rating dialog, the new-pen panel and the
// finished-picture view.
TEST_F(OverlayInputTest, OverTheCompletionPanelOnlyTheTopOneHearsAndEscClosesItAlone) {
    enum class Top { Panel, Rating, NewPen, Picture };
    const char* names[] = {"completion panel", "rating dialog over it", "new pen over it",
                           "picture view over it"};
    for (Top top : {Top::Panel, Top::Rating, Top::NewPen, Top::Picture}) {
        for (Poke poke : kPokes) {
            SCOPED_TRACE(std::string(names[static_cast<int>(top)]) + ", " + Name(poke));
            Data::GameData::SetLevel(1);
            Screens s(PlayKit::Catalogue(3), {}, /*withAds=*/false);
            s.PlayToCompletion();
            s.WaitForPanel();
            Engine::Object& win = s.Win().GetObject();
            ASSERT_TRUE(win.ActiveInHierarchy());
            const int level = Data::GameData::Level();
            Engine::Ref<Engine::Object> over;
            int stars = -1;
            if (top == Top::Rating) {
                over = &Sandbox::RatingDialog::Open(s.world, [&](int n) { stars = n; }).GetObject();
            } else if (top == Top::NewPen) {
                s.Unlock().GetObject().SetActive(true);
                over = &s.Unlock().GetObject();
            } else if (top == Top::Picture) {
                UI_Panel::PanelPicture* view = nullptr;
                s.world.Build([&] {
                    view = &App::BuildPictureView(s.world, nullptr, s.assets->catalogue, 90);
                });
                ASSERT_TRUE(view->Show(1));
                over = &view->GetObject();
            }
            s.Frame();
            const Engine::Vec3 next = s.Win().nextButton->GetObject().WorldPosition();
            // A tap lands where Next is: on the top overlay, or on Next when the panel is top.
            const Engine::Vec2 at =
                top == Top::Panel ? Engine::Vec2{0.0f, -600.0f} : Engine::Vec2{next.x, next.y};
            EXPECT_TRUE(Send(s, poke, at)) << "the top overlay did not have it";
            EXPECT_EQ(s.world.ActiveScene(), App::kGameScene);
            if (top == Top::Panel) {
                // Esc is Next, the panel's one way on; nothing else leaves it.
                EXPECT_EQ(win.ActiveInHierarchy(), poke != Poke::Esc);
                continue;
            }
            EXPECT_TRUE(win.ActiveInHierarchy()) << "the panel below stayed";
            EXPECT_EQ(Data::GameData::Level(), level) << "Next was not pressed";
            const bool closed = !over || !over->ActiveInHierarchy();
            EXPECT_EQ(closed, poke == Poke::Esc);
            if (top == Top::Rating) {
                EXPECT_EQ(stars, poke == Poke::Esc ? 0 : -1);
            }
        }
    }
}

// The home screen's pages and windows, over the home panel or each other; the wheel over the
// gallery's list moves it only while nothing is over it.
TEST(HomeOverlayInputTest, EachPageOrWindowHearsEverythingAndEscClosesItAlone) {
    struct Page {
        const char* name;
        std::vector<const char*> open;  // buttons tapped to open it, in turn
        const char* shown;              // its object
        const char* below;              // what must stay open under it, if anything
    };
    const std::vector<Page> pages = {
        {"gallery", {Names::kLevelButton}, Names::kPanelLevel, nullptr},
        {"shop", {Names::kShopButton}, Names::kPanelShop, nullptr},
        {"settings", {Names::kSettingButton}, Names::kPanelSetting, nullptr},
        {"about",
         {Names::kSettingButton, Names::kAboutButton},
         Names::kPanelAbout,
         Names::kPanelSetting},
        {"help", {Names::kSettingButton, "ComfortButton"}, "PanelComfort", Names::kPanelSetting},
    };
    for (const Page& page : pages) {
        for (Poke poke : kPokes) {
            SCOPED_TRACE(std::string(page.name) + ", " + Name(poke));
            HomeKit::Home h({.withAds = false});
            for (const char* button : page.open) h.TapButton(button);
            Engine::Object* o = h.world.FindObject(page.shown);
            ASSERT_TRUE(o && o->ActiveInHierarchy());
            // Taps and the wheel at the middle of the screen: the play button below.
            EXPECT_TRUE(Send(h, poke, {0.0f, -160.0f})) << "the page did not have it";
            EXPECT_EQ(h.world.ActiveScene(), App::kHomeScene) << "play was not pressed";
            if (page.below) {
                EXPECT_TRUE(h.world.FindObject(page.below)->ActiveInHierarchy());
            }
            if (poke == Poke::Esc) {
                EXPECT_FALSE(o->ActiveInHierarchy()) << "Esc closes it";
            }
        }
    }
}

TEST(HomeOverlayInputTest, TheGalleryScrollsWithTheWheelButNotUnderAnAdvert) {
    HomeKit::Home h({.withAds = false});
    h.TapButton(Names::kLevelButton);
    Engine::Object& list = *h.world.FindObject(Names::kScroller);
    const Engine::Vec3 c = list.WorldPosition();
    const float start = list.LocalPosition().y;
    h.world.GetInput().PushPointerMove(h.Pointer({c.x, c.y - 200.0f}));
    h.world.GetInput().PushWheel({0.0f, -2.0f});
    h.Frames(2);
    const float moved = list.LocalPosition().y - start;
    EXPECT_NEAR(moved, 2.0f * list.Get<Engine::ScrollView>()->wheelStep, 1.0f);

    Sandbox::Stage stage(h.world);
    stage.OpenCard(Card("App open", 2.0f));
    h.Frame();
    h.world.GetInput().PushWheel({0.0f, -2.0f});
    h.Frames(2);
    EXPECT_NEAR(list.LocalPosition().y - start, moved, 1e-3f) << "the list under the advert";
}

}  // namespace

namespace {

TEST(HomeOverlayInputTest, TheShopScrollsItsOffersWithTheWheelDownToTheLastRow) {
    HomeKit::Home h({.withAds = false});
    h.TapButton(Names::kShopButton);
    Engine::Object* found = h.world.FindObject("OfferView");
    ASSERT_TRUE(found) << "the offers are in a scroll view";
    Engine::Object& view = *found;
    auto* clip = view.Get<Engine::ClipPanel>();
    const Engine::Vec3 top = view.WorldPosition();
    h.world.GetInput().PushPointerMove(h.Pointer({top.x, top.y - 100.0f}));
    h.world.GetInput().PushWheel({0.0f, -20.0f});
    h.Frames(2);
    EXPECT_GT(view.LocalPosition().y, 0.0f) << "the offers moved up";
    // Every offer's buy button lies inside the window now or before the turn.
    std::vector<Engine::Button*> buttons;
    view.GetAllInChildren(buttons);
    ASSERT_FALSE(buttons.empty());
    float lowest = 1e9f;
    for (Engine::Button* b : buttons) lowest = std::min(lowest, b->GetObject().WorldPosition().y);
    EXPECT_GE(lowest, clip->ClipRect().y) << "the last row comes into the window";
}

}  // namespace
