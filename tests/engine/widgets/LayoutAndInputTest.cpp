/*
 * Drives text fields, grids, anchors and a button through a Stage and checks the values and
 * positions they end with. Text and keys are queued on the world's input and take effect when a
 * frame runs, so every check of typing follows a Frame. The grid and the anchor are also asked
 * directly to lay out, and then the result is checked with no frame in between.
 */
#include <gtest/gtest.h>

#include "platform/widgets/Button.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/TextInput.h"
#include "tests/engine/widgets/WidgetTestKit.h"

namespace {

using Engine::Key;
using Engine::Vec2;
using WidgetTest::Stage;

TEST(TextInputTest, TypingEditingAndValidationWhileSelected) {
    Stage s;
    Engine::Object& o = s.world.CreateObject("input");
    auto& input = o.Add<Engine::TextInput>();
    input.size = {300, 80};
    input.validation = Engine::TextInput::Validation::Integer;
    input.characterLimit = 4;
    auto& in = s.world.GetInput();
    in.PushText("12");  // not selected yet: ignored
    s.Frame();
    EXPECT_EQ(input.Value(), "");
    s.Tap({0, 0});
    ASSERT_TRUE(input.IsSelected());
    // The letter, the minus that is not in first place and the digits past the fourth are all
    // dropped, which leaves 1234.
    in.PushText("1a2-34567");
    s.Frame();
    EXPECT_EQ(input.Value(), "1234");
    // Left puts the caret between 3 and 4, so Backspace takes the 3; both keys are handled in
    // order within one frame.
    in.PushKey(Key::Left);
    in.PushKey(Key::Backspace);
    s.Frame();
    EXPECT_EQ(input.Value(), "124");
    in.PushKey(Key::Home);
    s.Frame();
    // At the start a minus is allowed, and with it the value fills the limit of 4 exactly.
    in.PushText("-");
    s.Frame();
    EXPECT_EQ(input.Value(), "-124");
    in.PushKey(Key::Enter);
    s.Frame();
    EXPECT_FALSE(input.IsSelected());
    s.Tap({0, 0});  // selects again after leaving
    EXPECT_TRUE(input.IsSelected());
    s.Tap({0, 500});  // a press elsewhere leaves it
    EXPECT_FALSE(input.IsSelected());
}

TEST(TextInputTest, BackspaceRemovesAWholeCharacter) {
    Stage s;
    auto& input = s.world.CreateObject("input").Add<Engine::TextInput>();
    s.Tap({0, 0});
    // In UTF-8 an accented letter takes more than one byte, so removing a single byte would leave
    // a broken character.
    s.world.GetInput().PushText("été");
    s.Frame();
    s.world.GetInput().PushKey(Key::Backspace);
    s.Frame();
    EXPECT_EQ(input.Value(), "ét");
}

TEST(GridTest, LaysOutActiveChildrenInRowsAgainOnRequest) {
    Stage s;
    Engine::Object& g = s.world.CreateObject("grid");
    auto& grid = g.Add<Engine::Grid>();
    grid.cellWidth = 100;
    grid.cellHeight = 50;
    grid.maxPerLine = 2;
    std::vector<Engine::Object*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&s.world.CreateObject("cell", &g));
    grid.Reposition();
    // With two to a line, index 3 is the second cell of the second row: x = 100, y = -50. Index 4
    // opens the third row at y = -100.
    EXPECT_EQ(cells[3]->LocalPosition(), (Engine::Vec3{100, -50, 0}));
    EXPECT_EQ(cells[4]->LocalPosition(), (Engine::Vec3{0, -100, 0}));
    cells[1]->SetActive(false);
    grid.pivot = Engine::Pivot::Center;
    grid.Reposition();
    // Four cells in a 2 x 2 block centred on the grid.
    EXPECT_EQ(cells[0]->LocalPosition(), (Engine::Vec3{-50, 25, 0}));
    // The hidden cell leaves no gap: the last cell moves up from the fifth slot to the fourth.
    EXPECT_EQ(cells[4]->LocalPosition(), (Engine::Vec3{50, -25, 0}));
}

TEST(AnchorTest, HoldsItsObjectToAnEdgeAndRunsOnceWhenAsked) {
    Stage s;
    Engine::Object& o = s.world.CreateObject("corner");
    auto& anchor = o.Add<Engine::Anchor>();
    anchor.side = Engine::Pivot::BottomRight;
    anchor.offset = {-10, 20};
    anchor.runOnlyOnce = true;
    anchor.Apply();
    // The edges lie at 360 and -640, so the offset gives 360 - 10 and -640 + 20.
    EXPECT_EQ(o.WorldPosition(), (Engine::Vec3{350, -620, 0}));
    s.Frame();
    EXPECT_FALSE(anchor.Enabled());
    // Moved away by hand, the object must stay there, as the anchor switched itself off after its
    // one run.
    o.SetLocalPosition({});
    s.Frame();
    EXPECT_EQ(o.WorldPosition(), (Engine::Vec3{}));
    // Enabling places the object at once; no frame runs before the check.
    anchor.SetEnabled(true);
    EXPECT_EQ(o.WorldPosition(), (Engine::Vec3{350, -620, 0}));
}

// A second press whose first release was lost ends the first press without a click.
TEST(ButtonTest, APressWithoutReleaseIsEndedByTheNextPress) {
    Stage s;
    Engine::Object& a = s.Make("a", {0, 0}, {100, 100});
    auto& button = a.Add<Engine::Button>();
    auto& clicks = a.Add<WidgetTest::Clicks>();
    button.onClick.Add(&clicks, &WidgetTest::Clicks::OnClick);
    s.Down({0, 0});
    // This lands outside the button, whose top edge is at y = 50.
    s.Down({0, 400});
    EXPECT_EQ(button.GetState(), Engine::Button::State::Normal);
    s.Up({0, 400});
    EXPECT_EQ(clicks.count, 0);
}

}  // namespace
