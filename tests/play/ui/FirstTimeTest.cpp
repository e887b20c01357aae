// A new player's first level: the idle pen waits on the first dot, and the hints for the
// first hold, pick and paint each go for good once their step is done.
#include <array>

#include "play/ui/Hints.h"
#include "tests/support/GameSceneKit.h"

namespace {

using namespace PlayKit;
using Item::Hints;

class FirstTimeTest : public SceneTest {
protected:
    static Hints& HintsOf(Screens& s) { return *s.Ui().GetObject().Find("Hints")->Get<Hints>(); }
    // Which hints show: draw, pick, paint.
    static std::array<bool, 3> Shown(Screens& s) {
        const Hints& h = HintsOf(s);
        return {h.holdToDraw->ActiveInHierarchy(), h.pickColour->ActiveInHierarchy(),
                h.holdToPaint->ActiveInHierarchy()};
    }
    // The pen shows and stands on the first dot still to draw.
    static void ExpectPenOnNextDot(Screens& s) {
        ASSERT_TRUE(s.Game().currentPen);
        const Engine::Object& pen = s.Game().currentPen->GetObject();
        EXPECT_TRUE(pen.ActiveInHierarchy());
        const auto& first = s.Game().placer->lvInfo.layers.at(0)->pathInfo.at(0).pointList.at(0);
        EXPECT_EQ(pen.WorldPosition(), first->WorldPosition());
    }
};

using Shows = std::array<bool, 3>;

TEST_F(FirstTimeTest, EachHintShowsUntilItsStepIsDoneAndNeverAgain) {
    Screens s(nullptr, {}, true, /*fullSize=*/true);
    ExpectPenOnNextDot(s);
    EXPECT_EQ(Shown(s), (Shows{true, false, false}));
    s.Save("hint-1-draw.png");

    // Holding takes the hint away at once, and for good.
    s.Press(Screens::kPicture);
    s.Frames(3);
    EXPECT_EQ(Shown(s), (Shows{false, false, false}));
    s.Release(Screens::kPicture);
    s.Frame();
    EXPECT_EQ(Shown(s), (Shows{false, false, false}));

    ASSERT_TRUE(s.TraceCurrent());
    s.Frame();
    EXPECT_EQ(Shown(s), (Shows{false, true, false}));
    // The palette's own title gives way to the hint with the same words.
    const Engine::Object& title = *s.Ui().colorPicker->FindChild("Hint");
    EXPECT_FALSE(title.ActiveSelf());
    s.Seconds(1.5f);  // the praise gone
    s.Save("hint-2-pick.png");
    s.Tap(s.Ui().colorItems[1]);
    s.Frame();
    EXPECT_EQ(Shown(s), (Shows{false, false, true}));
    s.Save("hint-3-paint.png");
    EXPECT_TRUE(title.ActiveSelf());
    s.Press(Screens::kPicture);
    s.Frame();
    EXPECT_EQ(Shown(s), (Shows{false, false, false}));
    s.Release(Screens::kPicture);
    for (auto step : {Hints::Step::Draw, Hints::Step::Pick, Hints::Step::Paint})
        EXPECT_TRUE(Hints::Done(step));

    // The rest of the level and the next one: no hint comes back.
    s.PlayToCompletion();
    s.WaitForPanel();
    s.Tap(s.Win().nextButton);
    s.Frame();
    EXPECT_EQ(Shown(s), (Shows{false, false, false}));
    ASSERT_TRUE(s.TraceCurrent());
    s.Frame();
    EXPECT_EQ(Shown(s), (Shows{false, false, false}));
}

TEST_F(FirstTimeTest, AStepDoneInAnEarlierRunKeepsItsHintAwayAndTheOthersStillShow) {
    {
        Screens s(nullptr);
        s.Press(Screens::kPicture);
        s.Frames(2);
        s.Release(Screens::kPicture);
    }
    Screens s(nullptr);
    EXPECT_TRUE(Hints::Done(Hints::Step::Draw));
    EXPECT_EQ(Shown(s), (Shows{false, false, false}));
    ASSERT_TRUE(s.TraceCurrent());
    s.Frame();
    EXPECT_EQ(Shown(s), (Shows{false, true, false}));
}

TEST_F(FirstTimeTest, TheHintsAreInEveryStringTable) {
    Screens s(Catalogue(1));
    Engine::Localisation& strings = s.world.GetSystem<Engine::Localisation>();
    for (const char* language : {"en", "de", "es", "fr"}) {
        strings.SetLanguage(language);
        for (const char* term : {"HINT_DRAW", "HINT_PICK", "HINT_PAINT", "WIN_NO_VIDEO"}) {
            const std::string text = strings.Get(term);
            EXPECT_FALSE(text.empty()) << language << " " << term;
            EXPECT_NE(text, term) << language << " lacks " << term;
        }
    }
}

TEST_F(FirstTimeTest, TheIdlePenWaitsOnTheFirstDotAtEveryLevelStart) {
    Data::GameData::SetLevel(3);
    Screens s(Catalogue(5));
    ExpectPenOnNextDot(s);
    // Lifting the finger hides it as before.
    s.Press(Screens::kPicture);
    s.Frames(3);
    s.Release(Screens::kPicture);
    EXPECT_FALSE(s.Game().currentPen->GetObject().ActiveInHierarchy());

    s.PlayToCompletion();
    s.WaitForPanel();
    s.Tap(s.Win().replayButton);
    EXPECT_EQ(s.Game().CurrentLevel(), 3);
    ExpectPenOnNextDot(s);

    s.PlayToCompletion();
    s.WaitForPanel();
    s.Tap(s.Win().nextButton);
    EXPECT_EQ(s.Game().CurrentLevel(), 4);
    ExpectPenOnNextDot(s);
}

}  // namespace
