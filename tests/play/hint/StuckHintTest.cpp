/*
 * Steps a game scene through simulated seconds and checks what the idle hint shows: a ghost pen
 * over the outline's next dots while drawing, a nudge of the palette while a colour is to be
 * picked. The fixture adds the hint and its ghost to a full scene, and the tests then advance the
 * clock with Seconds and Frames and read the hint's state and the ghost's transform. Waits are
 * chosen just under or just over five idle seconds, so their order and length are part of each
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frame/data/PlayOptions.h"
#include "play/hint/StuckHint.h"
#include "tests/support/GameSceneKit.h"

namespace {

using Controller::Stat;
using PlayKit::GameScene;
using PlayKit::kBlack;
using PlayKit::kBorder;

class StuckHintTest : public PlayKit::SceneTest {
protected:
    StuckHintTest() {
        s.world.Build([&] {
            Engine::Object& g = s.world.CreateObject("GhostPen");
            ghostSprite = &g.Add<Engine::SpriteRenderer>();
            // The sprite starts opaque, while the first test compares its alpha with the hint's
            // own ghostAlpha.
            ghostSprite->color = {0.2f, 0.2f, 0.2f, 1.0f};
            hint = &s.world.CreateObject("Hint").Add<Item::StuckHint>();
            hint->ghost = g;
        });
        s.Frame();
    }
    Engine::Object& Ghost() const { return *hint->ghost; }
    // Leaves z out, so the depth at which the ghost is placed has no effect on the comparisons.
    float Distance(Engine::Vec3 a, Engine::Vec3 b) const {
        return std::hypot(a.x - b.x, a.y - b.y);
    }

    GameScene s{{PlayKit::FullLevel()}, 5};
    Item::StuckHint* hint = nullptr;
    Engine::SpriteRenderer* ghostSprite = nullptr;
};

TEST_F(StuckHintTest, AfterFiveIdleSecondsAFaintPenGlidesOverTheNextDotsAndGoesAtThePress) {
    s.Seconds(4.9f);
    EXPECT_FALSE(hint->GhostShowing());
    s.Seconds(0.2f);
    ASSERT_TRUE(hint->GhostShowing());
    // These pointers are used again after the press, so the dots must stay the same objects while
    // they are drawn.
    const std::vector<Engine::Object*> outline = s.Dots(0);
    EXPECT_LT(Distance(Ghost().WorldPosition(), outline[0]->WorldPosition()), 0.2f);
    EXPECT_LE(ghostSprite->color.a, hint->ghostAlpha);
    EXPECT_GT(ghostSprite->color.a, 0.0f);
    s.Seconds(1.0f);
    EXPECT_GT(Distance(Ghost().WorldPosition(), outline[0]->WorldPosition()), 0.5f)
        << "it glides along the outline";
    EXPECT_EQ(s.CountWithLook(0, kBorder, kBlack), 0u) << "the hint draws nothing";

    s.Press();
    EXPECT_FALSE(hint->GhostShowing());
    EXPECT_FALSE(Ghost().ActiveSelf());
    s.Frames(3);
    s.Release();
    // The clock starts again from the last press.
    s.Seconds(4.5f);
    EXPECT_FALSE(hint->GhostShowing());
    s.Seconds(0.6f);
    ASSERT_TRUE(hint->GhostShowing());
    // Now it starts where drawing would go on.
    const size_t drawn = s.CountWithLook(0, kBorder, kBlack);
    EXPECT_LT(Distance(Ghost().WorldPosition(), outline[drawn]->WorldPosition()), 0.2f);
    // It fades and is gone.
    s.Seconds(hint->glideSeconds + hint->fadeSeconds);
    EXPECT_FALSE(hint->GhostShowing());
}

TEST_F(StuckHintTest, InTheFillStageThePaletteNudgesOnceUntilAColourIsPicked) {
    s.TraceCurrent();
    ASSERT_EQ(s.game->stat, Stat::FillColor);
    s.Seconds(5.1f);
    ASSERT_TRUE(hint->Nudging());
    EXPECT_FALSE(hint->GhostShowing());
    // The check above falls near the start of the nudge, so a little more time is given for the
    // scale to rise.
    s.Seconds(0.1f);
    EXPECT_GT(s.picker->LocalScale().x, 1.0f);
    s.Seconds(1.0f);
    EXPECT_FALSE(hint->Nudging());
    EXPECT_EQ(s.picker->LocalScale(), Engine::Vec3::One());
    s.Seconds(11.0f);
    EXPECT_FALSE(hint->Nudging()) << "once";
}

TEST_F(StuckHintTest, WithReducedMotionTheGhostStaysOnTheNextDotAndTheSwatchesDim) {
    Data::PlayOptions::SetReducedMotion(true);
    s.Seconds(5.1f);
    ASSERT_TRUE(hint->GhostShowing());
    const Engine::Vec3 first = s.Dots(0)[0]->WorldPosition();
    s.Seconds(1.0f);
    EXPECT_LT(Distance(Ghost().WorldPosition(), first), 0.01f) << "no glide";
    s.Release();
    s.TraceCurrent();
    // Slightly longer than the 5.1 s used for the ghost, so that the dimming has begun to show in
    // the alpha.
    s.Seconds(5.3f);
    ASSERT_TRUE(hint->Nudging());
    EXPECT_EQ(s.picker->LocalScale(), Engine::Vec3::One());
    EXPECT_LT(s.swatches[0]->GetObject().Get<Engine::Widget>()->alpha, 1.0f);
    s.Seconds(1.0f);
    EXPECT_EQ(s.swatches[0]->GetObject().Get<Engine::Widget>()->alpha, 1.0f);
}

TEST_F(StuckHintTest, TheSettingSwitchesTheHintsOff) {
    Data::PlayOptions::SetHints(false);
    // Twelve seconds covers two full idle periods, in the outline stage here and again in the fill
    // stage below.
    s.Seconds(12.0f);
    EXPECT_FALSE(hint->GhostShowing());
    s.TraceCurrent();
    s.Seconds(12.0f);
    EXPECT_FALSE(hint->Nudging());
}

}  // namespace
