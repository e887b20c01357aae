// The completion panel: rewards and unlocks, replay, next and the rewarded claim, with the
// analytics events they report.
#include "tests/support/GameSceneKit.h"

namespace {

using namespace PlayKit;
using Data::GameData;

class PanelWinTest : public SceneTest {
protected:
    // Plays the level in play to its completion panel.
    void CompleteLevel(Screens& s) {
        s.PlayToCompletion();
        s.WaitForPanel();
        // A failed ASSERT returns from this helper alone; the calling test carries on with its
        // next line.
        ASSERT_TRUE(s.Win().GetObject().ActiveSelf());
    }
};

// Each case starts with 7 coins and ends with 17, since a completion pays 10, and the stored level
// moves on by one. Levels 9 and 11 sit on either side of 10, so the pen 2 unlock is pinned to that
// one level.
TEST_F(PanelWinTest, ShowingThePanelPaysAndUnlocksByLevel) {
    struct Case {
        int level;
        int pen;  // unlocked by this level, or -1
    };
    for (const Case c : {Case{9, -1}, Case{10, 2}, Case{11, -1}, Case{25, 5}}) {
        SCOPED_TRACE(c.level);
        // The cases share one store. Without the wipe, pen 2 unlocked at level 10 would still read
        // as unlocked in the level 11 case. The level and coins are written before Screens is
        // built because the game opens at the stored level.
        store.DeleteAll();
        GameData::SetLevel(c.level);
        GameData::SetCoin(7);
        Screens s(Catalogue(30));
        CompleteLevel(s);
        EXPECT_EQ(GameData::Coin(), 17);
        EXPECT_EQ(GameData::Level(), c.level + 1);
        // By now the stored level is one higher, so the event has to take its name from the level
        // just completed.
        EXPECT_EQ(s.CountEvent("LEVEL_WIN_" + PluginManager::HandleFireBase::LevelChild(c.level)),
                  1u);
        EXPECT_FALSE(s.Hud().GetObject().ActiveSelf());
        EXPECT_EQ(s.Unlock().GetObject().ActiveSelf(), c.pen >= 0);
        for (int pen : {2, 5}) EXPECT_EQ(GameData::GetPenUnlocked(pen), pen == c.pen) << pen;
        EXPECT_EQ(GameData::Pen(), 0) << "an unlocked pen is not chosen";
        if (c.pen < 0) continue;
        EXPECT_EQ(s.Unlock().anim->CurrentAnimation(0), "pen_" + std::to_string(c.pen));
        // The unlock panel closes on its own button; the completion panel stays.
        s.Seconds(0.5f);
        s.Tap(s.Unlock().closeButton);
        s.WaitUntilHidden(s.Unlock().GetObject());
        EXPECT_FALSE(s.Unlock().GetObject().ActiveSelf());
        EXPECT_TRUE(s.Win().GetObject().ActiveSelf());
    }
}

// The scene is destroyed between the last dot and the completion panel, then built again on the
// same store. For level 10 the new game opens at 11 with 17 coins and pen 2 unlocked, so the
// rewards must be saved when the drawing ends and not when the panel shows.
TEST_F(PanelWinTest, AGameClosedInTheCelebrationKeepsTheFinishedLevel) {
    struct Case {
        int level;
        int pen;  // unlocked by this level, or -1
    };
    for (const Case c : {Case{3, -1}, Case{10, 2}, Case{25, 5}}) {
        SCOPED_TRACE(c.level);
        store.DeleteAll();
        GameData::SetLevel(c.level);
        GameData::SetCoin(7);
        {
            Screens s(Catalogue(30));
            s.PlayToCompletion();
            s.Seconds(1.0f);
            ASSERT_FALSE(s.Win().GetObject().ActiveSelf()) << "still celebrating";
        }  // closed here, with the store as the celebration left it
        Screens reopened(Catalogue(30));
        EXPECT_EQ(reopened.Game().CurrentLevel(), c.level + 1);
        EXPECT_EQ(GameData::Coin(), 17);
        for (int pen : {2, 5}) EXPECT_EQ(GameData::GetPenUnlocked(pen), pen == c.pen) << pen;
    }
}

// The coins are checked at three points: 7 + 10 = 17 at the last dot, still 17 with the panel up,
// and 17 + 20 = 37 after the claim. Paying in the panel as well would give 27 at the second point.
TEST_F(PanelWinTest, ThePanelAfterTheCelebrationPaysNothingMore) {
    GameData::SetLevel(10);
    GameData::SetCoin(7);
    Screens s(Catalogue(30));
    s.PlayToCompletion();
    EXPECT_EQ(GameData::Coin(), 17) << "earned at the last dot";
    EXPECT_EQ(GameData::Level(), 11);
    s.WaitForPanel();
    ASSERT_TRUE(s.Win().GetObject().ActiveSelf());
    s.Seconds(1.0f);
    EXPECT_EQ(GameData::Coin(), 17);
    EXPECT_EQ(GameData::Level(), 11);
    // What the panel shows still names the completed level.
    EXPECT_EQ(s.CountEvent("LEVEL_WIN_0010"), 1u);
    EXPECT_TRUE(s.Unlock().GetObject().ActiveSelf());
    EXPECT_EQ(s.Unlock().anim->CurrentAnimation(0), "pen_2");
    // The list counts from zero, so level 10 is entry 9.
    EXPECT_EQ(s.Win().pictureName->Text(), s.assets->catalogue->lvDataList.at(9)->name);
    // A claim still pays its 20 when claimed.
    s.Tap(s.Unlock().closeButton);
    s.WaitUntilHidden(s.Unlock().GetObject());
    s.Tap(s.Win().watchClaimButton);
    s.ads->Answer(true);
    s.Frame();
    EXPECT_EQ(GameData::Coin(), 37);
    EXPECT_EQ(s.Game().CurrentLevel(), 11);
}

// Completion moves the stored level from 3 to 4 and replay puts it back to 3, while the 10 coins
// stay; the second completion then brings them to 20.
TEST_F(PanelWinTest, ReplayNamesTheCompletedLevelAgainAndKeepsTheCoins) {
    GameData::SetLevel(3);
    Screens s(Catalogue(30));
    CompleteLevel(s);
    s.Seconds(0.6f);  // the entrance tweens have run
    EXPECT_EQ(s.Win().tweenList[1]->Factor(), 1.0f);

    s.Tap(s.Win().replayButton);
    EXPECT_EQ(GameData::Level(), 3);
    EXPECT_EQ(GameData::Coin(), 10);
    EXPECT_FALSE(s.Win().GetObject().ActiveSelf());
    EXPECT_TRUE(s.Hud().GetObject().ActiveSelf());
    EXPECT_TRUE(s.Game().InPlay());
    EXPECT_EQ(s.Game().CurrentLevel(), 3);
    EXPECT_EQ(s.CountEvent("LEVEL_PLAY_0003"), 2u);
    EXPECT_EQ(s.CountEvent("LEVEL_REPLAY_0003"), 1u);
    // Replay asks outside the game's level rule: only a run-out interval shows one.
    EXPECT_TRUE(s.ads->interstitials.empty());
    // Factor 1 is a finished tween and 0 a rewound one. Left at 1, the next showing would have no
    // entrance to play.
    for (const auto& tween : s.Win().tweenList) EXPECT_EQ(tween->Factor(), 0.0f);

    // Completing it again pays again and plays the entrance again.
    CompleteLevel(s);
    EXPECT_EQ(GameData::Coin(), 20);
    EXPECT_EQ(GameData::Level(), 4);
    EXPECT_EQ(s.CountEvent("LEVEL_WIN_0003"), 2u);
    s.Seconds(0.6f);
    EXPECT_EQ(s.Win().tweenList[1]->Factor(), 1.0f);
}

// Pen 2 is already unlocked when level 10 is completed a second time, so the card must follow from
// the completed level and not from the pen being new.
TEST_F(PanelWinTest, ReplayingLevelTenShowsTheUnlockAgain) {
    GameData::SetLevel(10);
    Screens s(Catalogue(30));
    CompleteLevel(s);
    s.Seconds(0.5f);
    s.Tap(s.Unlock().closeButton);
    s.WaitUntilHidden(s.Unlock().GetObject());
    s.Tap(s.Win().replayButton);
    CompleteLevel(s);
    EXPECT_TRUE(s.Unlock().GetObject().ActiveSelf());
    EXPECT_TRUE(GameData::GetPenUnlocked(2));
}

TEST_F(PanelWinTest, NextStartsTheAdvancedLevel) {
    GameData::SetLevel(4);
    Screens s(Catalogue(30));
    CompleteLevel(s);
    s.Tap(s.Win().nextButton);
    EXPECT_EQ(s.Game().CurrentLevel(), 5);
    EXPECT_TRUE(s.HasEvent("LEVEL_PLAY_0005"));
    EXPECT_TRUE(s.Hud().GetObject().ActiveSelf());
    // Moving on to level 5 brings one interstitial, where the replay of level 3 brings none.
    ASSERT_EQ(s.ads->interstitials.size(), 1u);
}

// The coins stand at 10 after the completion, stay at 10 when the advert is answered with false,
// and reach 10 + 20 = 30 on true. The refusal must leave the panel open, because the second tap
// uses the same button.
TEST_F(PanelWinTest, AClaimPaysTwentyMoreOnlyWhenTheRewardIsEarned) {
    GameData::SetLevel(4);
    Screens s(Catalogue(30));
    CompleteLevel(s);
    s.Seconds(0.6f);

    s.Tap(s.Win().watchClaimButton);
    s.ads->Answer(false);  // closed early, failed or not ready: nothing
    s.Frame();
    EXPECT_EQ(GameData::Coin(), 10);
    EXPECT_TRUE(s.Win().GetObject().ActiveSelf());
    EXPECT_FALSE(s.HasEvent("VIDEO_REWARD_CLAIM_COIN_WIN"));
    EXPECT_TRUE(s.ads->interstitials.empty());

    s.Tap(s.Win().watchClaimButton);
    s.ads->Answer(true);
    s.Frame();
    EXPECT_EQ(GameData::Coin(), 30);
    EXPECT_FALSE(s.Win().GetObject().ActiveSelf());
    EXPECT_EQ(s.Game().CurrentLevel(), 5);
    EXPECT_TRUE(s.HasEvent("LEVEL_PLAY_0005"));
    EXPECT_EQ(s.CountEvent("VIDEO_REWARD_CLAIM_COIN_WIN"), 1u);
    ASSERT_EQ(s.ads->interstitials.size(), 1u);
}

TEST_F(PanelWinTest, ARewardArrivingAfterTheSceneIsGoneChangesNothing) {
    Screens s(Catalogue(30));
    CompleteLevel(s);
    s.Tap(s.Win().watchClaimButton);
    // The claim is still unanswered when the home scene replaces the game, so the answer comes
    // after the panel is gone. Coins of 30 would mean the late reward had been paid.
    s.world.LoadScene(App::kHomeScene);
    s.Frames(2);
    ASSERT_EQ(s.world.ActiveScene(), App::kHomeScene);
    s.ads->Answer(true);
    EXPECT_EQ(GameData::Coin(), 10);
    EXPECT_EQ(GameData::Level(), 2);
}

TEST_F(PanelWinTest, WithNoAdvertReadyTheClaimSaysSoForAMomentAndPaysNothing) {
    Screens s(Catalogue(30));
    CompleteLevel(s);
    s.Seconds(0.6f);
    const Engine::Object& caption = *s.Win().watchClaimButton->GetObject().Find("Caption");
    EXPECT_FALSE(s.Win().ShowsNoVideoNote());

    s.ads->ready = false;
    s.Tap(s.Win().watchClaimButton);
    EXPECT_FALSE(s.Win().ShowsNoVideoNote()) << "the advert manager waits for one first";
    // 249 frames are one short of the wait, so the checks on either side of the next frame fix its
    // exact length.
    s.Frames(249);
    EXPECT_FALSE(s.Win().ShowsNoVideoNote());
    s.Frame();  // the rewarded wait ends after 5 s of fixed steps, 250 frames
    EXPECT_TRUE(s.Win().ShowsNoVideoNote());
    EXPECT_FALSE(caption.ActiveSelf());
    EXPECT_EQ(s.Win().noVideoNote->Get<Engine::Label>()->Text(), "No video right now");
    EXPECT_EQ(GameData::Coin(), 10);
    s.Seconds(UI_Panel::PanelWin::kNoVideoSeconds + 0.1f);
    EXPECT_FALSE(s.Win().ShowsNoVideoNote());
    EXPECT_TRUE(caption.ActiveSelf());

    // An advert that plays and is closed before its reward is no "no video".
    s.ads->ready = true;
    s.Tap(s.Win().watchClaimButton);
    s.ads->Answer(false);
    s.Frame();
    EXPECT_FALSE(s.Win().ShowsNoVideoNote());
    EXPECT_EQ(GameData::Coin(), 10);
}

TEST_F(PanelWinTest, WithoutAnAdvertManagerTheClaimPaysNothingAndNextStillWorks) {
    Screens s(Catalogue(30), {}, /*withAds=*/false);
    CompleteLevel(s);
    s.Seconds(0.6f);
    s.Tap(s.Win().watchClaimButton);
    EXPECT_TRUE(s.Win().GetObject().ActiveSelf());
    // With no manager there is nothing to wait for, so the note shows right after the tap instead
    // of 250 frames later.
    EXPECT_TRUE(s.Win().ShowsNoVideoNote());
    EXPECT_EQ(GameData::Coin(), 10);
    s.Tap(s.Win().nextButton);
    EXPECT_EQ(s.Game().CurrentLevel(), 2);
}

}  // namespace
