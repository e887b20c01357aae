/*
 * Checks the hints an idle player gets: a faint pen gliding over the next dots while outlines are
 * traced, and a nudge of the palette while colours are chosen. The first fixture wires one hint to
 * a small game and moves its clock in steps that land just before and just after the five idle
 * seconds. The second loads the real scenes by name and watches, frame by frame, that the resting
 * pen and the hint's pen take turns. Its helpers read the live scene again at each call, so they
 * still work after a level or scene change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/scenes/GameScene.h"
#include "frame/data/PlayOptions.h"
#include "platform/names.h"
#include "play/hint/StuckHint.h"
#include "tests/support/GameSceneKit.h"

namespace {

using Controller::Stat;
using PlayKit::GameScene;
using PlayKit::kBlack;
using PlayKit::kBorder;

// The hint is built by hand beside the kit's game, so a test can read its ghost, its sprite and
// its timings directly.
class StuckHintTest : public PlayKit::SceneTest {
protected:
    StuckHintTest() {
        // The ghost has to exist before the hint can point at it, and the hint has to be connected
        // to the game before the first frame runs. The sprite starts at alpha 1, and the tests
        // later read back the alpha it has while the hint shows.
        s.world.Build([&] {
            Engine::Object& g = s.world.CreateObject("GhostPen");
            ghostSprite = &g.Add<Engine::SpriteRenderer>();
            ghostSprite->color = {0.2f, 0.2f, 0.2f, 1.0f};
            hint = &s.world.CreateObject("Hint").Add<Item::StuckHint>();
            hint->ghost = g;
            App::ConnectStuckHint(*hint, *s.game);
        });
        s.Frame();
    }
    Engine::Object& Ghost() const { return *hint->ghost; }
    // Depth is left out, so a ghost drawn in front of or behind the dots still counts as being on
    // them.
    float Distance(Engine::Vec3 a, Engine::Vec3 b) const {
        return std::hypot(a.x - b.x, a.y - b.y);
    }

    GameScene s{{PlayKit::FullLevel()}, 5};
    Item::StuckHint* hint = nullptr;
    Engine::SpriteRenderer* ghostSprite = nullptr;
};

TEST_F(StuckHintTest, AfterFiveIdleSecondsAFaintPenGlidesOverTheNextDotsAndGoesAtThePress) {
    // 4.9 s stays short of the five idle seconds, and 0.2 s more makes 5.1, just past them. The
    // ghost has then had about a tenth of a second to move, hence the 0.2 allowed around the first
    // dot.
    s.Seconds(4.9f);
    EXPECT_FALSE(hint->GhostShowing());
    s.Seconds(0.2f);
    ASSERT_TRUE(hint->GhostShowing());
    const std::vector<Engine::Object*> outline = s.Dots(0);
    EXPECT_LT(Distance(Ghost().WorldPosition(), outline[0]->WorldPosition()), 0.2f);
    EXPECT_LE(ghostSprite->color.a, hint->ghostAlpha);
    EXPECT_GT(ghostSprite->color.a, 0.0f);
    s.Seconds(1.0f);
    EXPECT_GT(Distance(Ghost().WorldPosition(), outline[0]->WorldPosition()), 0.5f)
        << "it glides along the outline";
    // None of the outline's dots may have taken the traced size and colour while the ghost passed
    // over them.
    EXPECT_EQ(s.CountWithLook(0, kBorder, kBlack), 0u) << "the hint draws nothing";

    s.Press();
    EXPECT_FALSE(hint->GhostShowing());
    EXPECT_FALSE(Ghost().ActiveSelf());
    s.Frames(3);
    s.Release();
    // The clock starts again from the last press.
    s.Seconds(4.5f);
    // The three held frames and 4.5 s still fall short of five seconds; 0.6 s more brings the time
    // since the release to 5.1.
    EXPECT_FALSE(hint->GhostShowing());
    s.Seconds(0.6f);
    ASSERT_TRUE(hint->GhostShowing());
    // Now it starts where drawing would go on.
    const size_t drawn = s.CountWithLook(0, kBorder, kBlack);
    // The count of traced dots is also the index of the next one: with 3 traced, dots 0 to 2 are
    // done and outline[3] is where drawing goes on.
    EXPECT_LT(Distance(Ghost().WorldPosition(), outline[drawn]->WorldPosition()), 0.2f);
    // It fades and is gone.
    s.Seconds(hint->glideSeconds + hint->fadeSeconds);
    EXPECT_FALSE(hint->GhostShowing());
}

// An idle screen draws only when something on it changes: the ghost moves in a few steps a
// second, not every frame.
TEST_F(StuckHintTest, TheGhostMovesInAFewStepsASecond) {
    s.Seconds(5.1f);
    ASSERT_TRUE(hint->GhostShowing());
    int changes = 0;
    Engine::Vec3 at = Ghost().WorldPosition();
    float alpha = ghostSprite->color.a;
    // The loop also ends when the ghost goes, so its disappearance is not counted as movement.
    for (int i = 0; i < 60 && hint->GhostShowing(); ++i) {
        s.Frames(1);
        const Engine::Vec3 now = Ghost().WorldPosition();
        // A frame that alters both position and alpha counts once, because either one makes the
        // screen draw again.
        if (Distance(now, at) > 0.0f || ghostSprite->color.a != alpha) ++changes;
        at = now;
        alpha = ghostSprite->color.a;
    }
    EXPECT_GE(changes, 3) << "it still glides";
    // The extra one allows for a step on the edge of the window: at 10 steps a second, up to 11
    // changes would pass.
    EXPECT_LE(changes, static_cast<int>(hint->ghostStepsPerSecond) + 1);
}

TEST_F(StuckHintTest, InTheFillStageThePaletteNudgesOnceUntilAColourIsPicked) {
    // Tracing the outline to its end moves the game to the fill stage, where the hint has no next
    // outline dot to show and turns to the palette.
    s.TraceCurrent();
    ASSERT_EQ(s.game->stat, Stat::FillColor);
    s.Seconds(5.1f);
    ASSERT_TRUE(hint->Nudging());
    EXPECT_FALSE(hint->GhostShowing());
    // The scale is read a little way into the nudge, when the palette has visibly grown. A second
    // later it must be back at exactly one, so that no leftover size stays on the palette.
    s.Seconds(0.1f);
    EXPECT_GT(s.picker->LocalScale().x, 1.0f);
    s.Seconds(1.0f);
    EXPECT_FALSE(hint->Nudging());
    EXPECT_EQ(s.picker->LocalScale(), Engine::Vec3::One());
    // Eleven seconds cover two more idle spans of five with no colour picked, and no nudge may be
    // running at the end of them.
    s.Seconds(11.0f);
    EXPECT_FALSE(hint->Nudging()) << "once";
}

TEST_F(StuckHintTest, WithReducedMotionTheGhostStaysOnTheNextDotAndTheSwatchesDim) {
    Data::PlayOptions::SetReducedMotion(true);
    s.Seconds(5.1f);
    ASSERT_TRUE(hint->GhostShowing());
    const Engine::Vec3 first = s.Dots(0)[0]->WorldPosition();
    s.Seconds(1.0f);
    // The same second carries the ghost more than 0.5 away when motion is allowed; here it may not
    // leave the dot by even 0.01.
    EXPECT_LT(Distance(Ghost().WorldPosition(), first), 0.01f) << "no glide";
    s.Release();
    s.TraceCurrent();
    s.Seconds(5.3f);
    ASSERT_TRUE(hint->Nudging());
    // The nudge is running but the palette keeps its size; the swatches' alpha carries the signal
    // instead and must return to exactly 1.
    EXPECT_EQ(s.picker->LocalScale(), Engine::Vec3::One());
    EXPECT_LT(s.swatches[0]->GetObject().Get<Engine::Widget>()->alpha, 1.0f);
    s.Seconds(1.0f);
    EXPECT_EQ(s.swatches[0]->GetObject().Get<Engine::Widget>()->alpha, 1.0f);
}

TEST_F(StuckHintTest, TheSettingSwitchesTheHintsOff) {
    Data::PlayOptions::SetHints(false);
    // Twelve seconds is more than twice the idle time, and the wait is repeated after the outline
    // because the two stages have different hints.
    s.Seconds(12.0f);
    EXPECT_FALSE(hint->GhostShowing());
    s.TraceCurrent();
    s.Seconds(12.0f);
    EXPECT_FALSE(hint->Nudging());
}

}  // namespace

namespace {

using PlayKit::Screens;

// The real game scene, loaded by name, with the pen at rest and the faint pen of the idle
// help: at most one of them shows at a time, and the help comes after every way into play.
class IdlePenTest : public PlayKit::SceneTest {
protected:
    static Item::StuckHint& Hint(Screens& s) { return *s.world.FindActive<Item::StuckHint>(); }
    // The pens drawn now: the drawing controller's and the idle help's.
    static size_t PensShown(Screens& s) { return s.world.FindAllActive<Item::Pen>().size(); }
    // A missing or hidden pen, or a level with no dot left to draw, gives false. The positions are
    // compared exactly, since a resting pen is expected on the dot itself and not near it.
    static bool PenAtRestOnNextDot(Screens& s) {
        const Item::Pen* pen = s.Game().currentPen.Get();
        const auto next = s.Game().NextDots(1);
        return pen && pen->GetObject().ActiveInHierarchy() && !next.empty() &&
               pen->GetObject().WorldPosition() == next[0]->WorldPosition();
    }
    // A tap whose press and release come in the same frame, as a quick mouse click does.
    static void QuickTap(Screens& s, Engine::Vec2 at) {
        s.world.GetInput().PushPointerDown(s.Pointer(at));
        s.world.GetInput().PushPointerUp(s.Pointer(at));
        s.Frame();
    }
    static Engine::Vec2 At(const Engine::Object& o) {
        const Engine::Vec3 p = o.WorldPosition();
        return {p.x, p.y};
    }
    // Idle from now: one pen every frame, the help within idleSeconds, and once it has faded
    // the pen at rest on the next dot.
    static void ExpectIdleHelp(Screens& s) {
        Item::StuckHint& hint = Hint(s);
        bool helped = false;
        // The wait is counted in frames so that each one can be checked for a second pen. With 5
        // idle seconds and frames of 1/60 s it comes to about 312 frames, the last 0.2 s being
        // slack.
        const int frames = static_cast<int>((hint.idleSeconds + 0.2f) / PlayKit::kFrame);
        for (int i = 0; i < frames && !helped; ++i) {
            s.Frame();
            ASSERT_LE(PensShown(s), 1u) << "two pens after " << i << " frames";
            helped = hint.GhostShowing();
        }
        // A fatal check leaves just this helper, which must therefore return void; the test that
        // called it carries on with its next line.
        ASSERT_TRUE(helped) << "no idle help";
        while (hint.GhostShowing()) {
            s.Frame();
            ASSERT_LE(PensShown(s), 1u) << "two pens while the help shows";
        }
        // The resting pen is given one frame after the help has gone to come back.
        s.Frame();
        EXPECT_TRUE(PenAtRestOnNextDot(s)) << "no pen at rest once the help has faded";
    }
};

TEST_F(IdlePenTest, AtTheStartOnePenRestsOnTheFirstDotAndTheHelpStandsInForIt) {
    Screens s(PlayKit::Catalogue(5));
    EXPECT_TRUE(PenAtRestOnNextDot(s));
    EXPECT_EQ(PensShown(s), 1u);
    ExpectIdleHelp(s);
    // And again while the player stays idle.
    ExpectIdleHelp(s);
}

TEST_F(IdlePenTest, AfterNextAQuickClickLeavesThePenAtRestAndTheHelpComes) {
    Screens s(PlayKit::Catalogue(5));
    s.PlayToCompletion();
    s.WaitForPanel();
    s.Seconds(0.6f);
    QuickTap(s, At(s.Win().nextButton->GetObject()));
    ASSERT_EQ(s.Game().CurrentLevel(), 2);
    s.Frame();
    EXPECT_TRUE(PenAtRestOnNextDot(s));
    // With press and release in one frame, the game must not be left believing that a finger is
    // still down, which would keep the player from counting as idle.
    EXPECT_FALSE(s.Game().isTapping);
    ExpectIdleHelp(s);
}

TEST_F(IdlePenTest, AfterWildClicksTheHelpComesAndThePenRestsOnTheNextDot) {
    Screens s(PlayKit::Catalogue(5));
    const std::vector<Engine::Vec2> places = {Screens::kPicture,
                                              {150.0f, -200.0f},
                                              At(s.Hud().backButton->GetObject()),
                                              {-250.0f, 300.0f},
                                              At(s.Hud().icon->GetObject()),
                                              {0.0f, -520.0f}};
    // Six places in three rounds make 18 clicks. The middle round sends press and release
    // separately, the other two put both into one frame, so the kinds of click also follow one
    // another.
    for (int round = 0; round < 3; ++round)
        for (const Engine::Vec2 at : places) {
            if (round == 1) {
                s.Press(at);
                s.Release(at);
            } else {
                QuickTap(s, at);
            }
        }
    // The idle help belongs to play, so the clicks must not have led out of it before the wait
    // begins.
    ASSERT_TRUE(s.Game().InPlay());
    ExpectIdleHelp(s);
}

TEST_F(IdlePenTest, OnResumingALevelTheHelpComes) {
    Screens s(PlayKit::Catalogue(5));
    // Leaving the app and coming back.
    s.world.SetFocus(false);
    s.Seconds(2.0f);
    s.world.SetFocus(true);
    s.Frame();
    ExpectIdleHelp(s);
    // Home, then play again.
    s.Press(Screens::kPicture);
    s.Frames(4);
    s.Release(Screens::kPicture);
    s.Tap(s.Hud().homeButton);
    s.Frames(2);
    // The play button is looked up and dereferenced next, so the test has to stop here if the home
    // scene did not come up.
    ASSERT_EQ(s.world.ActiveScene(), App::kHomeScene);
    QuickTap(s, At(*s.world.FindObject(Names::kPlayButton)));
    s.Frames(2);
    ASSERT_EQ(s.world.ActiveScene(), App::kGameScene);
    EXPECT_TRUE(PenAtRestOnNextDot(s));
    ExpectIdleHelp(s);
}

}  // namespace
