// The shipped first level played start to finish by scripted pointer input, with a screenshot
// of each stage for people to look at.
#include <filesystem>

#include "tests/support/GameSceneKit.h"

namespace {

using namespace PlayKit;

class PlayLevelOne : public SceneTest {};

TEST_F(PlayLevelOne, FromTheOutlineToTheCompletionPanel) {
    Screens s(nullptr, {}, true, /*fullSize=*/true);
    ASSERT_GE(s.assets->totalLevel, 1);
    ASSERT_TRUE(s.Game().InPlay());
    EXPECT_EQ(s.Game().CurrentLevel(), 1);
    EXPECT_TRUE(s.HasEvent("LEVEL_PLAY_0001"));

    // Half the outline, then the finger lifts: the pen waits on the last dot drawn.
    const size_t outline = s.Game().DotsLeft();
    ASSERT_GT(outline, 20u);
    s.Press(Screens::kPicture);
    while (s.Game().DotsLeft() > outline / 2) s.Frame();
    s.Save("1-outline.png");
    // The pen's tip stands on the dot drawn last.
    const auto& path = s.Game().placer->lvInfo.layers.at(0)->pathInfo.at(0).pointList;
    const size_t drawn = outline - s.Game().DotsLeft();
    ASSERT_LE(drawn, path.size());
    Engine::Object& pen = s.Game().currentPen->GetObject();
    EXPECT_EQ(pen.WorldPosition(), path[drawn - 1]->WorldPosition());
    for (const Engine::Object* part : pen.Children())
        EXPECT_EQ(part->Get<Engine::SpriteRenderer>()->sprite.Pivot(), s.assets->pens[0].tip);
    s.Release(Screens::kPicture);
    const size_t left = s.Game().DotsLeft();
    s.Frames(10);
    EXPECT_EQ(s.Game().DotsLeft(), left) << "drawing went on without a finger";

    // The rest of the outline: praise and the palette with the first colour list.
    ASSERT_TRUE(s.TraceCurrent());
    EXPECT_EQ(s.Game().stat, Controller::Stat::FillColor);
    ASSERT_TRUE(s.Ui().colorPicker->ActiveSelf());
    s.Seconds(0.3f);  // the praise popup mid-way
    s.Save("2-palette.png");

    // Every fill layer, each with its own pick, then the zoom and the panel.
    s.PlayToCompletion();
    EXPECT_TRUE(s.Game().win);
    s.Seconds(0.15f);
    s.Save("3-confetti.png");
    s.Seconds(1.15f);  // zoomed in, the snapshot taken
    s.Save("3-painted.png");
    EXPECT_FALSE(s.Win().GetObject().ActiveSelf());
    s.WaitForPanel();
    ASSERT_TRUE(s.Win().GetObject().ActiveSelf());
    EXPECT_FALSE(s.Hud().GetObject().ActiveSelf());
    EXPECT_EQ(Data::GameData::Level(), 2);
    EXPECT_EQ(Data::GameData::Coin(), 10);
    EXPECT_TRUE(s.HasEvent("LEVEL_WIN_0001"));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "level_1.png"));
    EXPECT_TRUE(s.Win().picture->HasSprite()) << "the panel shows the finished picture";
    ASSERT_TRUE(s.Win().pictureName);
    EXPECT_EQ(s.Win().pictureName->Text(), s.assets->catalogue->lvDataList.at(0)->name)
        << "and names it, from the level file";
    EXPECT_FALSE(s.Win().pictureName->Text().empty());
    s.Seconds(0.6f);  // the entrance has run
    s.Save("4-complete.png");

    // Next: the second level starts in the same scene.
    s.Tap(s.Win().nextButton);
    EXPECT_FALSE(s.Win().GetObject().ActiveSelf());
    EXPECT_TRUE(s.Hud().GetObject().ActiveSelf());
    EXPECT_EQ(s.Game().CurrentLevel(), 2);
    EXPECT_TRUE(s.HasEvent("LEVEL_PLAY_0002"));
}

}  // namespace

namespace {

using namespace PlayKit;

class OtherScreens : public SceneTest {};

TEST_F(OtherScreens, PenUnlockedOverTheCompletionPanel) {
    Data::GameData::SetLevel(10);
    Screens s(Catalogue(12), {}, true, /*fullSize=*/true);
    s.PlayToCompletion();
    s.WaitForPanel();
    s.Seconds(0.6f);
    ASSERT_TRUE(s.Unlock().GetObject().ActiveSelf());
    s.Save("5-pen-unlocked.png");
}

TEST_F(OtherScreens, ComingSoonPastTheLastLevelWithTheQuickLevelControls) {
    Data::GameData::SetLevel(4);
    App::Options developer;
    developer.quickLevel = true;
    Screens s(Catalogue(3), developer, true, /*fullSize=*/true);
    ASSERT_TRUE(s.Ui().panelComingSoon->ActiveSelf());
    EXPECT_FALSE(s.Game().InPlay());
    EXPECT_FALSE(s.HasEvent("LEVEL_PLAY_0004"));
    EXPECT_FALSE(s.Hud().levelText->GetObject().ActiveSelf()) << "no level to name";
    s.Save("6-coming-soon.png");

    // A quick jump back into the pack plays again.
    s.Hud().input->SetValue("2");
    s.Tap(s.Hud().quickLevelButton);
    EXPECT_FALSE(s.Ui().panelComingSoon->ActiveSelf());
    EXPECT_TRUE(s.Hud().levelText->GetObject().ActiveSelf());
    EXPECT_TRUE(s.Game().InPlay());
    EXPECT_EQ(s.Game().CurrentLevel(), 2);
    Data::GameData::SetLevel(4);
    s.Game().LoadLevel();
    ASSERT_TRUE(s.Ui().panelComingSoon->ActiveSelf());

    // Its home button leaves for the home screen.
    s.Tap(*s.Ui().panelComingSoon->Find("Card/HomeButton"));
    s.Frame();
    EXPECT_EQ(s.world.ActiveScene(), App::kHomeScene);
    s.Save("7-home.png");
}

}  // namespace
