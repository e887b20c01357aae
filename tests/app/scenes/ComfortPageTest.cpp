// The help and comfort settings page opened over a screen, flipped by taps, with a
// screenshot for people to look at.
#include <gtest/gtest.h>

#include "app/scenes/ComfortPage.h"
#include "app/scenes/SceneKit.h"
#include "frame/data/PlayOptions.h"
#include "platform/widgets/Toggle.h"
#include "tests/support/GameSceneKit.h"

namespace {

using Data::PlayOptions;

class ComfortPageTest : public PlayKit::SceneTest {};

TEST_F(ComfortPageTest, TheRowsShowTheSavedOptionsAndATapSavesIt) {
    // Saved before the page is built, so the page has to read the stored value to show it.
    PlayOptions::SetLargeText(true);
    PlayKit::Screens s(nullptr, {}, true, /*fullSize=*/true);
    UI_Panel::PanelComfort* panel = nullptr;
    Engine::Button* open = nullptr;
    s.world.Build([&] {
        Engine::Object& root = s.world.CreateObject("Settings");
        open = &App::Kit::PillButton(s.world, "ComfortButton", &root, {0.0f, -560.0f},
                                     "button_blue", {300.0f, 96.0f}, "SETTINGS_COMFORT", 80);
        panel = &App::BuildComfortPage(s.world, root, open, 90);
    });
    s.Frame();
    // The page is built closed; only the tap on the button opens it.
    EXPECT_FALSE(panel->page->ActiveSelf());
    s.Tap(open->GetObject());
    ASSERT_TRUE(panel->page->ActiveSelf());
    const Engine::Object& card = *panel->page->FindChild("Card");
    // Rows are found by the key of their text, so renaming a key means changing it here too.
    auto toggle = [&](const char* row) {
        return card.FindChild(row)->FindChild("Toggle")->Get<Engine::Toggle>();
    };
    // Only large text was set above, so the other two rows show their defaults: hints on,
    // left-handed off.
    EXPECT_TRUE(toggle("SETTINGS_HINTS")->Value());
    EXPECT_TRUE(toggle("SETTINGS_LARGE_TEXT")->Value());
    EXPECT_FALSE(toggle("SETTINGS_LEFT_HANDED")->Value());

    // One option goes from off to on and the other from on to off; large text is left alone, to
    // show that a tap changes only its own row's option.
    s.Tap(toggle("SETTINGS_LEFT_HANDED")->GetObject());
    s.Tap(toggle("SETTINGS_HINTS")->GetObject());
    EXPECT_TRUE(PlayOptions::LeftHanded());
    EXPECT_FALSE(PlayOptions::Hints());
    EXPECT_TRUE(PlayOptions::LargeText());
    s.Save("settings-comfort.png");

    s.Tap(panel->closeButton);
    EXPECT_FALSE(panel->page->ActiveSelf());
    s.Tap(open->GetObject());
    // The key is only queued here; the frame after it is what handles it.
    s.world.GetInput().PushKey(Engine::Key::Escape);  // the back key closes it too
    s.Frame();
    EXPECT_FALSE(panel->page->ActiveSelf());
}

}  // namespace
