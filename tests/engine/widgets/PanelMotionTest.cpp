/*
 * Checks how a panel enters, leaves and waits its turn by reading its card's scale between frames.
 * MakePanel builds a hidden panel and lists its tween in the PanelMotion on the root. Activating
 * the root starts the entrance; Hide starts the way out and keeps the root active until that ends.
 * FramesFor turns seconds into frames, so that the checks fall at chosen points of the motion.
 */
#include "platform/widgets/PanelMotion.h"

#include <gtest/gtest.h>

#include "platform/tween.h"
#include "platform/widgets/Button.h"
#include "tests/engine/widgets/WidgetTestKit.h"

namespace {

using Engine::Object;

// A panel whose card grows in over `seconds`, with a button on the card.
struct Panel {
    // Borrowed pointers into the stage's world: a Panel owns none of them and must not be used
    // after its stage is gone.
    Object* root = nullptr;
    Object* card = nullptr;
    Engine::Button* button = nullptr;
    Engine::PanelMotion* motion = nullptr;
    Engine::TweenScale* grow = nullptr;
};

Panel MakePanel(WidgetTest::Stage& stage, const char* name, float seconds) {
    Panel p;
    p.root = &stage.world.CreateObject(name);
    p.card = &stage.Make("Card", {}, {200.0f, 200.0f}, p.root);
    p.button = &p.card->Add<Engine::Button>();
    auto& grow = p.card->Add<Engine::TweenScale>();
    grow.from = {0.5f, 0.5f, 1.0f};
    grow.to = {1.0f, 1.0f, 1.0f};
    grow.duration = seconds;
    // The tween starts switched off and the root inactive, so nothing moves until a test activates
    // the panel.
    grow.SetEnabled(false);
    p.grow = &grow;
    auto& motion = p.root->Add<Engine::PanelMotion>();
    motion.tweens.emplace_back(&grow);
    // The way out takes this share of the entrance: 0.4 s in gives 0.2 s out, or 12 frames.
    motion.leaveShare = 0.5f;
    p.motion = &motion;
    p.root->SetActive(false);
    return p;
}

void FramesFor(WidgetTest::Stage& stage, float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one: 0.07 s is 4.2 and gives 4 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) stage.Frame();
}

TEST(PanelMotionTest, AHiddenPanelGoesOutTheWayItCameDeafToTapsThenComesBackFromItsStart) {
    WidgetTest::Stage stage;
    Panel p = MakePanel(stage, "Panel", 0.4f);
    p.root->SetActive(true);
    EXPECT_FLOAT_EQ(p.card->LocalScale().x, 0.5f) << "an opening starts from the entrance's start";
    FramesFor(stage, 0.5f);
    EXPECT_FLOAT_EQ(p.card->LocalScale().x, 1.0f);

    int clicks = 0;
    p.button->onClick.Add([&clicks] { ++clicks; });
    Engine::PanelMotion::Hide(*p.root);
    EXPECT_TRUE(p.root->ActiveSelf()) << "still on its way out";
    EXPECT_TRUE(p.motion->Leaving());
    stage.Tap({0.0f, 0.0f});
    EXPECT_EQ(clicks, 0) << "a panel going out takes no tap";
    EXPECT_TRUE(p.button->IsInteractable()) << "nor looks switched off";
    FramesFor(stage, 0.07f);
    EXPECT_LT(p.card->LocalScale().x, 1.0f);
    EXPECT_GT(p.card->LocalScale().x, 0.5f);
    FramesFor(stage, 0.15f);  // the way out takes half the way in
    EXPECT_FALSE(p.root->ActiveSelf());

    p.root->SetActive(true);
    EXPECT_FLOAT_EQ(p.card->LocalScale().x, 0.5f);
    FramesFor(stage, 0.5f);
    stage.Tap({0.0f, 0.0f});
    EXPECT_EQ(clicks, 1) << "opened again, its buttons work";
    EXPECT_FLOAT_EQ(p.card->LocalScale().x, 1.0f) << "the same entrance every time";
    // The shorter time of the way out must not stay on the tween, or the next entrance would run
    // at half its length.
    EXPECT_FLOAT_EQ(p.grow->duration, 0.4f);
}

TEST(PanelMotionTest, APanelShownWhileAnotherGoesOutWaitsForItThenEnters) {
    WidgetTest::Stage stage;
    Panel first = MakePanel(stage, "First", 0.4f);
    Panel second = MakePanel(stage, "Second", 0.4f);
    first.root->SetActive(true);
    FramesFor(stage, 0.5f);
    Engine::PanelMotion::Hide(*first.root);
    second.root->SetActive(true);
    // Nine frames, while the first panel needs 12 to go.
    FramesFor(stage, 0.15f);
    EXPECT_FLOAT_EQ(second.card->LocalScale().x, 0.5f) << "waits while the first goes";
    FramesFor(stage, 0.1f);
    EXPECT_FALSE(first.root->ActiveSelf());
    // By the end of this, 42 frames have passed since Hide: enough for 12 of waiting and 24 of
    // entrance.
    FramesFor(stage, 0.45f);
    EXPECT_FLOAT_EQ(second.card->LocalScale().x, 1.0f);
    // Its own timing is back for the next opening.
    second.root->SetActive(false);
    // A wait left in the delay would hold up the next opening even with no other panel leaving.
    EXPECT_FLOAT_EQ(second.grow->delay, 0.0f);
}

TEST(PanelMotionTest, WithoutAMotionOrNotShownAPanelHidesAtOnce) {
    WidgetTest::Stage stage;
    Object& plain = stage.Make("Plain", {}, {10.0f, 10.0f});
    Engine::PanelMotion::Hide(plain);
    EXPECT_FALSE(plain.ActiveSelf());

    // Closed before its entrance began: nothing to play back.
    Panel p = MakePanel(stage, "Panel", 0.4f);
    // The delay lasts 18 frames, so after the single frame below the card has not begun to grow.
    p.grow->delay = 0.3f;
    p.root->SetActive(true);
    stage.Frame();
    Engine::PanelMotion::Hide(*p.root);
    EXPECT_FALSE(p.root->ActiveSelf());
}

}  // namespace
