// The back key (Esc) on the game screen: home from play, on from the completion panel, and
// the pen-unlocked card closes before the panel below it.
#include "tests/support/GameSceneKit.h"

namespace {

using namespace PlayKit;

class BackOnGameScreen : public SceneTest {
protected:
    static void Back(Screens& s) {
        s.world.GetInput().PushKey(Engine::Key::Escape);
        s.Frame();
        s.Frame();  // a scene asked for in one frame loads at its end
    }
};

TEST_F(BackOnGameScreen, FromPlayItGoesHome) {
    Screens s(Catalogue(3));
    Back(s);
    EXPECT_EQ(s.world.ActiveScene(), App::kHomeScene);
}

TEST_F(BackOnGameScreen, ThePenCardClosesFirstThenTheCompletionPanelGoesOn) {
    Data::GameData::SetLevel(10);
    Screens s(Catalogue(12));
    s.PlayToCompletion();
    s.WaitForPanel();
    ASSERT_TRUE(s.Unlock().GetObject().ActiveSelf());
    Back(s);
    s.WaitUntilHidden(s.Unlock().GetObject());
    EXPECT_FALSE(s.Unlock().GetObject().ActiveSelf());
    EXPECT_TRUE(s.Win().GetObject().ActiveSelf());
    Back(s);
    EXPECT_FALSE(s.Win().GetObject().ActiveSelf());
    EXPECT_EQ(s.world.ActiveScene(), App::kGameScene);
    EXPECT_EQ(s.Game().CurrentLevel(), 11);
    // Back in play, the next press goes home.
    Back(s);
    EXPECT_EQ(s.world.ActiveScene(), App::kHomeScene);
}

TEST_F(BackOnGameScreen, WhileTypingALevelNumberItOnlyLeavesTheField) {
    App::Options developer;
    developer.quickLevel = true;
    Screens s(Catalogue(3), developer);
    s.Tap(s.Hud().input);
    ASSERT_TRUE(s.Hud().input->IsSelected());
    Back(s);
    EXPECT_EQ(s.world.ActiveScene(), App::kGameScene);
    EXPECT_FALSE(s.Hud().input->IsSelected());
    Back(s);
    EXPECT_EQ(s.world.ActiveScene(), App::kHomeScene);
}

}  // namespace
