// The heads-up panel: level label and picture, coin count, home, undo and the quick-level
// controls of developer runs.
#include "platform/render/Png.h"
#include "tests/support/GameSceneKit.h"

namespace {

using namespace PlayKit;
using Data::GameData;
using UI_Panel::PanelGame;

class PanelGameTest : public SceneTest {};

TEST_F(PanelGameTest, ShowsTheSavedLevelNumberAndItsPicture) {
    auto catalogue = Catalogue(8);
    // The list counts from zero, so index 6 is level 7.
    catalogue->lvDataList[6] = SmallLevel({3}, "levels/star.png");
    GameData::SetLevel(7);
    Screens s(catalogue);
    EXPECT_EQ(s.Hud().levelText->Parameter("LEVEL_INDEX"), "7");
    // The parameter above is only the value handed to the text; this checks the words the label
    // really shows.
    EXPECT_EQ(s.Hud().levelText->GetObject().Get<Engine::Label>()->Text(), "Level 7");
    const Engine::Image star =
        Engine::ReadPngFile(std::string(INKDOTS_CONTENT_DIR) + "/levels/star.png");
    ASSERT_TRUE(s.Hud().icon->HasSprite());
    // The sprite's width is compared with the file read directly, which shows that the picture is
    // this level's and uncut.
    EXPECT_EQ(s.Hud().icon->GetSprite().Rect().w, star.width);
    // The longer side is what the limit applies to; the 0.01 allows for rounding when the size is
    // scaled.
    EXPECT_LE(std::max(s.Hud().icon->size.x, s.Hud().icon->size.y), s.Hud().iconMaxSize + 0.01f);

    // Level 8 has no picture: it shows none rather than level 7's.
    s.PlayToCompletion();
    s.WaitForPanel();
    s.Tap(s.Win().nextButton);
    EXPECT_EQ(s.Hud().levelText->Parameter("LEVEL_INDEX"), "8");
    // The icon widget is the same kind of slot for every level, so a level without a picture has
    // to clear it.
    EXPECT_FALSE(s.Hud().icon->HasSprite());
}

TEST_F(PanelGameTest, TheCoinCountFollowsEveryChangeAlsoWhileHidden) {
    GameData::SetCoin(120);
    const size_t listenersBefore = GameData::OnCoinChanged.Count();
    Screens s(Catalogue(3));
    // Shows that the scene did add listeners. Otherwise the return to the earlier count at the end
    // would prove nothing.
    ASSERT_GT(GameData::OnCoinChanged.Count(), listenersBefore);
    // A handle copied now, because the panel cannot be asked for its label once the scene is gone.
    // It turns false when the label is destroyed.
    const Engine::Ref<Engine::Label> coinLabel = s.Hud().coinText;
    EXPECT_EQ(s.Hud().coinText->Text(), "120");
    GameData::SetCoin(5);
    EXPECT_EQ(s.Hud().coinText->Text(), "5");
    s.Hud().GetObject().SetActive(false);
    // Changed while the panel is inactive. No frame runs before the check, so the text must be
    // right as soon as the panel shows again.
    GameData::SetCoin(42);
    s.Hud().GetObject().SetActive(true);
    EXPECT_EQ(s.Hud().coinText->Text(), "42");

    // After the scene is gone its label is destroyed and no listener of it is left to call
    // (a home scene of its own, without coin counters).
    s.world.RegisterScene(App::kHomeScene, [](Engine::World&) {});
    s.world.LoadScene(App::kHomeScene);
    // A scene that is asked for loads at the end of a frame, so the old one is gone only after
    // frames have run.
    s.Frames(2);
    EXPECT_FALSE(coinLabel);
    EXPECT_EQ(GameData::OnCoinChanged.Count(), listenersBefore);
    // Fires the event once more with the label destroyed; a listener left behind would be called
    // here.
    GameData::SetCoin(43);
    EXPECT_EQ(GameData::OnCoinChanged.Count(), listenersBefore);
}

TEST_F(PanelGameTest, QuickLevelNumbersOutsideOneToThePlayableLimitChangeNothing) {
    struct Case {
        const char* text;
        int limit;
        int level;  // 0: refused
    };
    // The limit itself is allowed and spaces around the number are ignored, but the rest must be a
    // whole number: "3x" is not read as 3, nor "2.5" as 2. 99999999999 is too large for a 32-bit
    // int and is refused rather than wrapped. With a limit of 0 no number passes.
    const Case cases[] = {{"7", 10, 7},  {"1", 10, 1},  {"10", 10, 10}, {" 4 ", 10, 4},
                          {"11", 10, 0}, {"0", 10, 0},  {"-3", 10, 0},  {"abc", 10, 0},
                          {"", 10, 0},   {"3x", 10, 0}, {"2.5", 10, 0}, {"99999999999", 10, 0},
                          {"5", 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PanelGame::ParseQuickLevel(c.text, c.limit), c.level) << '"' << c.text << '"';
}

TEST_F(PanelGameTest, TheQuickLevelControlsJumpOnlyWithTheDeveloperSwitch) {
    {
        Screens plain(Catalogue(5));
        // Without the switch the references are empty, so code that uses these controls must test
        // them first.
        EXPECT_FALSE(plain.Hud().quickLevelButton);
        EXPECT_FALSE(plain.Hud().input);
    }
    App::Options developer;
    developer.quickLevel = true;
    Screens s(Catalogue(5), developer);
    ASSERT_TRUE(s.Hud().quickLevelButton);
    // With five levels, 0 and 6 are the nearest numbers on either side of the range.
    for (const char* refused : {"0", "6", "x", "-1"}) {
        s.Hud().input->SetValue(refused);
        s.Tap(s.Hud().quickLevelButton);
        EXPECT_EQ(GameData::Level(), 1) << refused;
        // The one event is from the scene's own start. A second would mean that a refused number
        // had restarted the level.
        EXPECT_EQ(s.CountEvent("LEVEL_PLAY_0001"), 1u) << refused;
    }
    s.Hud().input->SetValue("4");
    s.Tap(s.Hud().quickLevelButton);
    // An accepted number moves the saved level, the running game, the play event and the label
    // together.
    EXPECT_EQ(GameData::Level(), 4);
    EXPECT_EQ(s.Game().CurrentLevel(), 4);
    EXPECT_TRUE(s.HasEvent("LEVEL_PLAY_0004"));
    EXPECT_EQ(s.Hud().levelText->Parameter("LEVEL_INDEX"), "4");
}

TEST_F(PanelGameTest, HomeLeavesAtOnceAndTheNextVisitStartsTheLevelAfresh) {
    GameData::SetLevel(2);
    Screens s(Catalogue(5));
    const size_t outline = s.Game().DotsLeft();
    s.Press(Screens::kPicture);
    s.Frames(5);
    s.Release(Screens::kPicture);
    // Makes sure some dots were drawn; if none were, the equal count after coming back would hold
    // without any fresh start.
    ASSERT_LT(s.Game().DotsLeft(), outline);

    s.Tap(s.Hud().homeButton);
    s.Frame();
    EXPECT_EQ(s.world.ActiveScene(), App::kHomeScene);
    // Outside the game only a run-out interval shows one, and none has run out yet.
    EXPECT_TRUE(s.ads->interstitials.empty());

    Engine::Object* play = s.world.FindObject("Home")->Find("PanelHome/Center/PlayButton");
    ASSERT_TRUE(play);
    s.Tap(*play);
    // The first frame ends with the scene change, and the second runs the new scene.
    s.Frames(2);
    ASSERT_EQ(s.world.ActiveScene(), App::kGameScene);
    EXPECT_EQ(s.Game().CurrentLevel(), 2);
    EXPECT_EQ(s.Game().DotsLeft(), outline);
    // One event for each visit, so coming back counts as a new start of the same level.
    EXPECT_EQ(s.CountEvent("LEVEL_PLAY_0002"), 2u);
}

TEST_F(PanelGameTest, UndoTakesTheOutlineBackAndTheTapDrawsNothing) {
    Screens s(Catalogue(3));
    const size_t outline = s.Game().DotsLeft();
    s.Press(Screens::kPicture);
    s.Frames(6);
    s.Release(Screens::kPicture);
    // The hold must have drawn something for the undo to have anything to take back.
    ASSERT_LT(s.Game().DotsLeft(), outline);
    s.Tap(s.Hud().backButton);
    EXPECT_EQ(s.Game().DotsLeft(), outline);
    // The button lies over the picture area's input, so its tap must not also count as the pen
    // being pressed.
    EXPECT_FALSE(s.Game().isTapping);
}

}  // namespace
