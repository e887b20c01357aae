/*
 * Sends Escape through a two-panel stage and counts which panel's button gets clicked. Both panels
 * carry a counting button, but a test adds BackKey only where it wants one, so a panel without it
 * never answers. Back() queues the key and steps a frame, after which the counters can be read.
 */
#include <gtest/gtest.h>

#include "platform/widgets/BackKey.h"
#include "tests/engine/widgets/WidgetTestKit.h"

namespace {

using Engine::BackKey;
using Engine::Button;

struct BackStage : WidgetTest::Stage {
    int screenBacks = 0;
    int panelBacks = 0;
    // Members initialise in declaration order, so both objects must stay above the buttons added
    // to them.
    Engine::Object& screen = Make("screen", {0, 0}, {100, 100});
    Engine::Object& panel = Make("panel", {0, 200}, {100, 100});
    Button& screenButton = screen.Add<Button>();
    Button& panelButton = panel.Add<Button>();

    BackStage() {
        screen.Get<Engine::SpriteWidget>()->depth = 10;
        panel.Get<Engine::SpriteWidget>()->depth = 50;
        screenButton.onClick.Add([this] { ++screenBacks; });
        panelButton.onClick.Add([this] { ++panelBacks; });
    }
    void Back() {
        world.GetInput().PushKey(Engine::Key::Escape);
        Frame();
    }
};

TEST(BackKeyTest, TheKeyOfTheTopmostPanelAnswersWhateverTheOrderEnabled) {
    BackStage s;
    // The panel's key first, the screen's after: depth decides, not order.
    s.panel.Add<BackKey>();
    s.screen.Add<BackKey>();
    s.Back();
    EXPECT_EQ(s.panelBacks, 1);
    EXPECT_EQ(s.screenBacks, 0);
    // With the upper panel inactive, its key no longer competes and the next Escape falls through
    // to the screen.
    s.panel.SetActive(false);
    s.Back();
    EXPECT_EQ(s.screenBacks, 1);
    // Another key on the press frame only.
    s.world.GetInput().PushKey(Engine::Key::Enter);
    s.Frame();
    EXPECT_EQ(s.screenBacks, 1);
}

TEST(BackKeyTest, ADisabledButtonIsNotPressedButTheSignalStillComes) {
    BackStage s;
    auto& key = s.panel.Add<BackKey>();
    int signalled = 0;
    key.onBack.Add([&] { ++signalled; });
    s.panelButton.SetInteractable(false);
    s.Back();
    EXPECT_EQ(s.panelBacks, 0);
    EXPECT_EQ(signalled, 1);
    EXPECT_TRUE(key.IsTop());
}

TEST(BackKeyTest, AHandlerThatDestroysItsPanelIsSafe) {
    BackStage s;
    s.panel.Add<BackKey>();
    s.panelButton.onClick.Add([&] { s.world.DestroyImmediate(s.panel); });
    // The panel and panelButton references dangle after this frame, so the later checks read only
    // the stage's own counters.
    s.Back();
    EXPECT_EQ(s.panelBacks, 1);
    s.Back();
    EXPECT_EQ(s.screenBacks, 0);  // the screen has no key
}

}  // namespace
