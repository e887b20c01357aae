// What the simulated player takes for tappable must be what a person could tap: a visible,
// enabled widget whose centre no other widget covers.
#include "app/autoplay/Sight.h"

#include <gtest/gtest.h>

#include "platform/widgets/Button.h"
#include "tests/engine/widgets/WidgetTestKit.h"

namespace {

// A panel with one button, 200 x 80 at (100, 50).
struct Screen {
    // Runs one frame at the end, so a test can query the button at once. The pointers refer to
    // objects in the stage's world and are valid only as long as this Screen.
    Screen() {
        panel = &stage.world.CreateObject("Panel");
        Engine::Object& o = stage.Make("OkButton", {100.0f, 50.0f}, {200.0f, 80.0f}, panel);
        o.Get<Engine::SpriteWidget>()->raycastTarget = true;
        button = &o.Add<Engine::Button>();
        ok = &o;
        stage.Frame();
    }
    WidgetTest::Stage stage;
    Engine::Object* panel = nullptr;
    Engine::Object* ok = nullptr;
    Engine::Button* button = nullptr;
};

TEST(Sight, AShownButtonIsTappedAtItsCentre) {
    Screen screen;
    auto& stage = screen.stage;
    // The last argument limits the search to widgets under that panel: the same button is not
    // found under another panel's name.
    const auto at = App::TapPointOf(stage.world, "OkButton", "Panel");
    ASSERT_TRUE(at);
    EXPECT_EQ(*at, (Engine::Vec2{100.0f, 50.0f}));
    EXPECT_FALSE(App::TapPointOf(stage.world, "OkButton", "OtherPanel"));
}

TEST(Sight, NothingToTapWhenHiddenDisabledCoveredOrOffTheScreen) {
    // Each case changes one thing on a fresh Screen, so no case hides the effect of another.
    const struct {
        const char* what;
        void (*make)(Screen&);
    } cases[] = {
        {"panel hidden", [](Screen& t) { t.panel->SetActive(false); }},
        {"disabled", [](Screen& t) { t.button->SetInteractable(false); }},
        {"faded out", [](Screen& t) { t.ok->Get<Engine::SpriteWidget>()->alpha = 0.0f; }},
        {"covered",
         [](Screen& t) {
             auto& cover = t.stage.Make("Advert", {0.0f, 0.0f}, {720.0f, 1280.0f});
             auto* w = cover.Get<Engine::SpriteWidget>();
             w->raycastTarget = true;
             // Puts the cover in front of the button; at 720 x 1280 it fills the logical screen.
             w->depth = 10;
         }},
        {"off the screen",
         [](Screen& t) {
             // Positions count from the screen's centre, so the right edge is at 360, while the
             // button now spans 800 to 1000.
             t.ok->SetLocalPosition({900.0f, 0.0f, 0.0f});
         }},
    };
    for (const auto& c : cases) {
        Screen t;
        c.make(t);
        // Lets the change take effect before the query.
        t.stage.Frame();
        EXPECT_FALSE(App::TapPointOf(t.stage.world, "OkButton")) << c.what;
    }
}

TEST(Sight, TheFingerHoldsWhereNoWidgetTakesIt) {
    Screen screen;
    auto& stage = screen.stage;
    // The button covers the preferred point; a free one nearby is found.
    const auto free = App::FreePoint(stage.world, {100.0f, 50.0f});
    ASSERT_TRUE(free);
    EXPECT_EQ(Engine::Widgets::HitTest(stage.world, *free), nullptr);
    // Reaches 1000 units from the centre each way, past the screen's 360 and 640, so no free point
    // is left.
    auto& cover = stage.Make("Cover", {0.0f, 0.0f}, {2000.0f, 2000.0f});
    cover.Get<Engine::SpriteWidget>()->raycastTarget = true;
    stage.Frame();
    EXPECT_FALSE(App::FreePoint(stage.world, {0.0f, 0.0f}));
}

}  // namespace
