/*
 * Plays whole levels in a test scene and checks the finished picture that fades in over the dots:
 * when it starts, how its opacity rises, which colours it holds and when it goes away. Reveal
 * fetches the component from the scene, and ShareInColour compares its pixels with the places of
 * the fill dots. Two tests hook the snapshotting event and note whether the face is enabled at
 * that moment, which checks the order of snapshot and reveal without opening the file. The last
 * test uses the same play-through to check the title on the completion panel.
 */
#include "play/picture/PictureReveal.h"

#include <gtest/gtest.h>

#include <cmath>

#include "frame/data/GameData.h"
#include "frame/data/PlayOptions.h"
#include "tests/support/GameSceneKit.h"

namespace {

using Data::GameData;

class PictureRevealTest : public PlayKit::SceneTest {
protected:
    static Item::PictureReveal& Reveal(PlayKit::Screens& s) {
        return *s.world.FindObject("Reveal")->Get<Item::PictureReveal>();
    }
    // The share of region 0's fill dots under which the drawing shows `colour`.
    static double ShareInColour(PlayKit::Screens& s, Engine::Color colour) {
        const Item::PictureReveal& reveal = Reveal(s);
        const Engine::Sprite& sprite = reveal.face->sprite;
        const Engine::Image image = sprite.ToImage();
        const Engine::Vec3 centre = reveal.GetObject().WorldPosition();
        const float perUnit = sprite.PixelsPerUnit();
        size_t dots = 0, near = 0;
        for (const auto& path : s.Game().FillLayers().front()->pathInfo)
            for (const auto& dot : path.pointList) {
                const Engine::Vec3 p = dot->WorldPosition();
                // World offset from the centre, times pixels per unit, counted from the middle of
                // the image. At 100 pixels per unit and a width of 250, a dot 0.5 to the right
                // falls on column 50 + 125 = 175.
                const int x = static_cast<int>((p.x - centre.x) * perUnit + image.width / 2.0f);
                // Image rows count downwards while world y counts upwards, hence the subtraction:
                // in a height of 250, a dot 0.5 above the centre falls on row 125 - 50 = 75.
                const int y = static_cast<int>(image.height / 2.0f - (p.y - centre.y) * perUnit);
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                const uint8_t* px = image.At(x, y);
                ++dots;
                // Each channel may be off by less than 12 of 255, and alpha is not compared. For a
                // channel of 0.5, which is 127.5, the values 116 to 139 count as near.
                near += std::abs(px[0] - colour.r * 255) < 12 &&
                        std::abs(px[1] - colour.g * 255) < 12 &&
                        std::abs(px[2] - colour.b * 255) < 12;
            }
        // With no dot inside the image the share is 0, so a check for a high share fails instead
        // of dividing by zero.
        return dots ? static_cast<double>(near) / static_cast<double>(dots) : 0.0;
    }
};

TEST_F(PictureRevealTest,
       TheCleanPictureFadesInOverTheDotsInThePaintedColoursAndStaysOutOfTheSnapshot) {
    GameData::SetLevel(2);
    PlayKit::Screens s(nullptr);
    Item::PictureReveal& reveal = Reveal(s);
    // Starts as true so that the later EXPECT_FALSE can pass only if the listener has really run.
    bool inSnapshot = true;
    int snapshots = 0;
    s.Game().snapshotting.Add([&](bool taking) {
        if (!taking) return;
        ++snapshots;
        inSnapshot = reveal.face->Enabled();
    });
    EXPECT_FALSE(reveal.Shown());
    s.PlayToCompletion();
    // Stops at the first frame that shows the picture, so the opacity read next is that of the
    // start of the fade.
    for (int i = 0; i < 30 && !reveal.Shown(); ++i) s.Frame();
    ASSERT_TRUE(reveal.Shown());
    EXPECT_LT(reveal.Opacity(), 0.2f) << "it fades in";
    s.Seconds(0.35f);
    EXPECT_GT(reveal.Opacity(), 0.2f);
    EXPECT_LT(reveal.Opacity(), 0.95f);
    s.Seconds(0.45f);
    EXPECT_FLOAT_EQ(reveal.Opacity(), 1.0f) << "fully in within a second";
    EXPECT_GT(ShareInColour(s, s.Game().RegionColor(0)), 0.8) << "each region in its colour";
    s.WaitForPanel();
    EXPECT_EQ(snapshots, 1);
    EXPECT_FALSE(inSnapshot) << "the snapshot keeps the picture as drawn";
    EXPECT_TRUE(reveal.face->Enabled()) << "and the player still sees the clean one";

    s.Tap(s.Win().nextButton);
    EXPECT_FALSE(reveal.Shown()) << "the next level starts from its dots";
    EXPECT_FALSE(reveal.face->Enabled());
}

TEST_F(PictureRevealTest, PastTheLastLevelThePictureGoesWithTheLevel) {
    GameData::SetLevel(2);
    PlayKit::Screens s(nullptr);
    s.PlayToCompletion();
    s.WaitForPanel();
    // Checked before moving on, so that the false at the end means the picture was taken away, not
    // that it never came.
    ASSERT_TRUE(Reveal(s).Shown());
    // As after the last playable level: next finds nothing left to play.
    GameData::SetLevel(s.Game().PlayableLimit() + 1);
    s.Tap(s.Win().nextButton);
    ASSERT_TRUE(s.Ui().panelComingSoon->ActiveSelf());
    EXPECT_FALSE(Reveal(s).Shown()) << "no finished picture behind the coming-soon card";
}

TEST_F(PictureRevealTest, ACalmPlayerGetsTheCleanPictureAtOnce) {
    Data::PlayOptions::SetReducedMotion(true);
    GameData::SetLevel(2);
    PlayKit::Screens s(nullptr);
    bool inSnapshot = true;
    s.Game().snapshotting.Add([&](bool taking) {
        if (taking) inSnapshot = Reveal(s).face->Enabled();
    });
    s.PlayToCompletion();
    for (int i = 0; i < 30 && !Reveal(s).Shown(); ++i) s.Frame();
    EXPECT_FLOAT_EQ(Reveal(s).Opacity(), 1.0f) << "no fade";
    EXPECT_FALSE(inSnapshot);
}

TEST_F(PictureRevealTest, TheTitleSaysHowTheLevelWent) {
    GameData::SetLevel(2);
    PlayKit::Screens s(nullptr);
    s.PlayToCompletion();
    s.WaitForPanel();
    EXPECT_EQ(s.Win().title->term, "WIN_PRAISE_PERFECT") << "first finish, no undo, unbroken";
    EXPECT_EQ(s.Win().title->GetObject().Get<Engine::Label>()->Text(), "Perfect!");

    // Again, with a slip taken back: quick, but neither first nor clean.
    s.Tap(s.Win().replayButton);
    ASSERT_TRUE(s.TraceCurrent());
    s.Tap(s.Ui().colorItems[0]);
    // This step back is the slip; without it the second run would differ from the first only in
    // being a replay.
    s.Tap(s.Hud().backButton);
    s.PlayToCompletion();
    s.WaitForPanel();
    EXPECT_EQ(s.Win().title->term, "WIN_PRAISE_FAST");
}

}  // namespace
