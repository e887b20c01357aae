#include <gtest/gtest.h>

#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Toggle.h"
#include "tests/engine/widgets/WidgetTestKit.h"

namespace {

using Engine::Button;
using Engine::Vec2;
using WidgetTest::Clicks;
using WidgetTest::Stage;

struct ButtonStage : Stage {
    Engine::Object& go = Make("button", {0, 0}, {200, 100});
    Button& button = go.Add<Button>();
    Clicks& clicks = go.Add<Clicks>();
    ButtonStage() { button.onClick.Add(&clicks, &Clicks::OnClick); }
};

TEST(ButtonTest, APressAndReleaseOnTheButtonIsOneClick) {
    ButtonStage s;
    s.Down({10, 10});
    EXPECT_EQ(s.button.GetState(), Button::State::Pressed);
    EXPECT_EQ(s.clicks.count, 0);
    // The release is away from the press point but still inside the button, which is enough for a
    // click.
    s.Up({20, -20});
    EXPECT_EQ(s.clicks.count, 1);
    s.Tap({-90, 40});  // down and up in one frame
    EXPECT_EQ(s.clicks.count, 2);
}

TEST(ButtonTest, APressDraggedOffTheButtonIsNoClick) {
    ButtonStage s;
    s.Down({0, 0});
    // The button ends at x = 100, so the pointer is well outside and the pressed look is dropped
    // before the release.
    s.Move({300, 0});
    EXPECT_EQ(s.button.GetState(), Button::State::Normal);
    s.Up({300, 0});
    EXPECT_EQ(s.clicks.count, 0);
    // Nor is a press that starts elsewhere and ends on the button.
    s.Down({0, 400});
    s.Move({0, 0});
    s.Up({0, 0});
    EXPECT_EQ(s.clicks.count, 0);
}

TEST(ButtonTest, AHandlerAddedTwiceRunsOncePerClick) {
    ButtonStage s;
    // The stage's constructor has already added this same object and method, so this is the
    // duplicate; the tap must count 1, not 2.
    s.button.onClick.Add(&s.clicks, &Clicks::OnClick);
    s.Tap({0, 0});
    EXPECT_EQ(s.clicks.count, 1);
}

TEST(ButtonTest, ADisabledOrHiddenButtonTakesNoClick) {
    ButtonStage s;
    s.button.SetInteractable(false);
    EXPECT_EQ(s.button.GetState(), Button::State::Disabled);
    s.Tap({0, 0});
    EXPECT_EQ(s.clicks.count, 0);
    // Interaction is restored first, so that being inactive is the only thing left to block the
    // next tap.
    s.button.SetInteractable(true);
    s.go.SetActive(false);
    s.Tap({0, 0});
    EXPECT_EQ(s.clicks.count, 0);
    s.go.SetActive(true);
    s.Tap({0, 0});
    EXPECT_EQ(s.clicks.count, 1);
}

TEST(ButtonTest, TheTopmostWidgetTakesThePress) {
    ButtonStage s;
    // The cover spans x from -50 to 150. A tap at 60 lies on both widgets and goes to the cover's
    // higher depth, while -90 lies on the button alone.
    Engine::Object& cover = s.Make("cover", {50, 0}, {200, 200});
    cover.Get<Engine::Widget>()->raycastTarget = true;
    cover.Get<Engine::Widget>()->depth = 5;
    s.Tap({60, 0});
    EXPECT_EQ(s.clicks.count, 0);
    s.Tap({-90, 0});  // the part of the button the cover leaves free
    EXPECT_EQ(s.clicks.count, 1);
}

TEST(ButtonTest, StateColoursTintTheTargetWithoutTouchingItsOwnColour) {
    ButtonStage s;
    auto* w = s.go.Get<Engine::Widget>();
    w->color = {1.0f, 0.0f, 0.0f, 1.0f};
    s.button.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    s.Down({0, 0});
    EXPECT_EQ(w->stateTint, (Engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(w->color, (Engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    s.Up({0, 0});
    // The pointer is still over the button after the release, so the tint goes to the hover colour
    // and not to the normal one.
    EXPECT_EQ(w->stateTint, s.button.hoverColor);
}

TEST(ButtonTest, ToggleFlipsOnClickAndCallsItsChangeHandlersOnce) {
    Stage s;
    Engine::Object& go = s.Make("toggle", {0, -200}, {120, 60});
    auto& toggle = go.Add<Engine::Toggle>();
    auto& clicks = go.Add<Clicks>();
    toggle.onChange.Add(&clicks, &Clicks::OnToggle);
    toggle.onChange.Add(&clicks, &Clicks::OnToggle);
    ASSERT_TRUE(toggle.Value());
    s.Tap({0, -200});
    EXPECT_FALSE(toggle.Value());
    EXPECT_EQ(clicks.toggles, 1);
    EXPECT_FALSE(clicks.last);
    toggle.SetValue(false);  // no change, no call
    EXPECT_EQ(clicks.toggles, 1);
    // This turns the toggle back on silently, so the tap below flips it to off and brings the
    // count from 1 to 2.
    toggle.SetValueWithoutNotify(true);
    EXPECT_EQ(clicks.toggles, 1);
    s.Tap({0, -200});
    EXPECT_FALSE(toggle.Value());
    EXPECT_EQ(clicks.toggles, 2);
}

TEST(ButtonTest, PointerOnWidgetFollowsVisibleInputWidgetsOnly) {
    ButtonStage s;
    Engine::Object& label = s.world.CreateObject("label");
    label.SetLocalPosition({0, 300, 0});
    label.Add<Engine::Label>().SetText("not a target");
    auto& input = s.world.GetInput();
    input.PushPointerMove(s.Pointer({0, 0}));
    s.Frame();
    EXPECT_TRUE(Engine::Widgets::IsPointerOverWidget(s.world));
    input.PushPointerMove(s.Pointer({0, 300}));
    s.Frame();
    EXPECT_FALSE(Engine::Widgets::IsPointerOverWidget(s.world));
    input.PushPointerMove(s.Pointer({0, 0}));
    s.Frame();
    // No frame runs between these changes and the queries, so the answer must come from the
    // widgets' present state and not from the last frame's result.
    s.go.SetActive(false);
    EXPECT_FALSE(Engine::Widgets::IsPointerOverWidget(s.world));
    s.go.SetActive(true);
    s.go.Get<Engine::Widget>()->alpha = 0.0f;  // faded out
    EXPECT_FALSE(Engine::Widgets::IsPointerOverWidget(s.world));
}

}  // namespace
