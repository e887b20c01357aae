// The game scene's UI controller: the palette offer and the praise popup.
#include <algorithm>

#include "level/data/LevelFile.h"
#include "tests/support/GameSceneKit.h"

namespace {

using namespace PlayKit;

class UiTest : public SceneTest {};

// The two lists hold 2 and 3 colours for a row of 3 swatches. The first must hide the third swatch
// and the second must bring it back, so a swatch hidden for one layer does not stay hidden for the
// next.
TEST_F(UiTest, AColourListShorterThanTheRowHidesTheSwatchesItLacks) {
    auto catalogue = std::make_shared<Data::LevelData>();
    catalogue->lvDataList = {SmallLevel({2, 3})};
    Screens s(catalogue);
    ASSERT_EQ(s.Ui().colorItems.size(), 3u);
    ASSERT_TRUE(s.TraceCurrent());
    const auto& list0 = catalogue->lvDataList[0]->colorInfo.levelColors[0].colors;
    ASSERT_TRUE(s.Ui().colorPicker->ActiveSelf());
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(s.Ui().colorItems[i]->GetObject().ActiveSelf()) << i;
        EXPECT_EQ(s.Ui().colorItems[i]->color, list0[static_cast<size_t>(i)]) << i;
    }
    EXPECT_FALSE(s.Ui().colorItems[2]->GetObject().ActiveSelf());

    // The next layer's list has three: every swatch is back.
    s.Tap(s.Ui().colorItems[1]);
    // The tap picks the fill colour; tracing the layer to its end is what makes the next list come
    // up.
    EXPECT_EQ(s.Game().fillColor, list0[1]);
    ASSERT_TRUE(s.TraceCurrent());
    const auto& list1 = catalogue->lvDataList[0]->colorInfo.levelColors[1].colors;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(s.Ui().colorItems[i]->GetObject().ActiveSelf()) << i;
        EXPECT_EQ(s.Ui().colorItems[i]->color, list1[static_cast<size_t>(i)]) << i;
    }
}

// Writing the level to JSON and parsing it back runs the two-colour list through the file checks
// as well as the palette. The level has one fill layer, so tracing the outline, picking a colour
// and tracing the fill wins it.
TEST_F(UiTest, ALevelFileWithAShortColourListPlaysWithTheSwatchesItLacksHidden) {
    std::vector<Data::LevelFault> faults;
    const std::string text = Data::LevelFile::ToJson(*SmallLevel({2}), "").dump();
    auto level = Data::LevelFile::Parse(text, "two.json", faults);
    // The message reads the first fault only after checking that the list has one.
    ASSERT_TRUE(level) << (faults.empty() ? "" : faults[0].Line());
    auto catalogue = std::make_shared<Data::LevelData>();
    catalogue->lvDataList = {level};
    Screens s(catalogue);
    EXPECT_FALSE(s.Ui().panelComingSoon->ActiveSelf());
    ASSERT_TRUE(s.TraceCurrent());
    EXPECT_TRUE(s.Ui().colorItems[0]->GetObject().ActiveSelf());
    EXPECT_TRUE(s.Ui().colorItems[1]->GetObject().ActiveSelf());
    EXPECT_FALSE(s.Ui().colorItems[2]->GetObject().ActiveSelf());
    s.Tap(s.Ui().colorItems[1]);
    ASSERT_TRUE(s.TraceCurrent());
    EXPECT_TRUE(s.Game().win);
}

// Each call has one index out of range: 5 in the first, 3 in the second, where the catalogue holds
// one level. Both must warn, hence the count of 2, and the picker must stay hidden.
TEST_F(UiTest, AColourListThatIsNotThereLeavesThePaletteAsItWas) {
    Screens s(Catalogue(1));
    s.Ui().SetColorItem(0, 5);
    s.Ui().SetColorItem(3, 0);
    EXPECT_FALSE(s.Ui().colorPicker->ActiveSelf());
    const auto warnings = Warnings();
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) {
                                return w.find("no colour list") != std::string::npos;
                            }),
              2);
}

TEST_F(UiTest, ASecondPraiseRestartsThePopInAndTheFade) {
    Screens s(Catalogue(1));
    Item::TextPopup& popup = *s.Ui().textPopup;
    Engine::SpriteWidget& bubble = *popup.GetObject().Get<Engine::SpriteWidget>();
    EXPECT_EQ(bubble.alpha, 0.0f) << "the popup waits unseen";

    // One praise text at a time, so the second popup must show its own.
    s.Ui().textList = {"Great!"};
    s.Ui().ShowTextPopup();
    EXPECT_EQ(popup.text->Text(), "Great!");
    s.Seconds(0.8f);  // popped in, drifting and fading
    // The bubble has to be part-way through its fade here; at full alpha the check after the
    // second praise would pass without a restart.
    ASSERT_LT(bubble.alpha, 1.0f);
    const Engine::Vec3 drifted = popup.GetObject().LocalPosition();
    EXPECT_GT(drifted.y, 0.0f);

    s.Ui().textList = {"Awesome!"};
    s.Ui().ShowTextPopup();
    EXPECT_EQ(bubble.alpha, 1.0f);
    EXPECT_EQ(popup.scale->Factor(), 0.0f);
    EXPECT_EQ(popup.text->Text(), "Awesome!");

    // It ends back at its resting place, faded out.
    s.Seconds(2.0f);
    // Ending at the origin shows that the first run's drift is not carried into the second.
    EXPECT_EQ(bubble.alpha, 0.0f);
    EXPECT_EQ(popup.GetObject().LocalPosition(), (Engine::Vec3{0.0f, 0.0f, 0.0f}));
}

}  // namespace

namespace {

// The screen with no drawing controller built: the panels ask for play through their signals
// and show what they are told.
class ScreenAloneTest : public SceneTest {};

// Recording callbacks take the controller's place: asked keeps the requests in order and picked
// the colours, so the panels are shown to work without a GameController.
TEST_F(ScreenAloneTest, ThePanelsAskThroughTheirSignalsAndShowWhatTheyAreTold) {
    GameScene s({FullLevel()}, 5, 2, nullptr, GameScene::Parts::Screen);
    ASSERT_EQ(s.game, nullptr);
    ASSERT_EQ(Controller::GameController::Instance.Get(), nullptr);
    std::vector<std::string> asked;
    std::vector<Engine::Color> picked;
    UI_Panel::PanelGame& hud = *s.ui->panelGame;
    hud.onUndo.Add([&] { asked.push_back("undo"); });
    for (Item::ColorItem* swatch : s.swatches)
        swatch->onPick.Add([&](Engine::Color c) { picked.push_back(c); });
    s.panelWin->onPlay.Add([&] { asked.push_back("play"); });
    s.Frame();
    EXPECT_FALSE(s.picker->ActiveSelf());

    s.Tap(hud.backButton);
    EXPECT_EQ(asked, std::vector<std::string>{"undo"});

    // Offered a list, the palette shows it; a tap hides it and names the colour.
    s.ui->SetColorItem(0, 1);
    ASSERT_TRUE(s.picker->ActiveSelf());
    s.TapSwatch(2);
    EXPECT_FALSE(s.picker->ActiveSelf());
    // List 1 was offered and swatch 2 tapped, both counted from zero, which gives PaletteColor(1,
    // 2).
    EXPECT_EQ(picked, std::vector<Engine::Color>{PaletteColor(1, 2)});

    // In the celebration, before the completion panel, no dialog has room.
    s.ui->OnStage(Controller::Stage::Complete);
    EXPECT_FALSE(s.ui->RoomForDialog());
    // The completed level is set before the panel is shown, because the event sent on showing
    // carries its number.
    s.panelWin->SetCompletion(1);
    s.panelWin->GetObject().SetActive(true);
    s.Frame();
    EXPECT_TRUE(s.ui->RoomForDialog()) << "the completion panel alone";
    EXPECT_EQ(s.events->events.back(), "LEVEL_WIN_0001");
    EXPECT_EQ(Data::GameData::Coin(), 0) << "a completion already saved pays nothing more";
    s.Tap(s.panelWin->nextButton);
    // The panel hides itself and the HUD comes back with no controller to do it; starting the
    // level is left to whoever listens to onPlay.
    EXPECT_EQ(asked, (std::vector<std::string>{"undo", "play"}));
    EXPECT_FALSE(s.panelWin->GetObject().ActiveSelf());
    EXPECT_TRUE(s.hud->ActiveSelf());
}

}  // namespace
