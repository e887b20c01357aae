/*
 * Drags, flicks and springs a clipped list and reads how far its content has moved. The ScrollView
 * sits on the same object as the rows' parent, so scrolling moves that object and Y() is the
 * scroll distance: 0 at the first row, and 600 at the last when there are ten. Input goes through
 * the stage's pointer helpers, and Settle runs frames until momentum or a spring should have come
 * to rest.
 */
#include <gtest/gtest.h>

#include "platform/widgets/Button.h"
#include "platform/widgets/ScrollView.h"
#include "tests/engine/widgets/WidgetTestKit.h"

namespace {

using Engine::Vec2;
using WidgetTest::Clicks;
using WidgetTest::Stage;

// A 400 x 400 window at the screen centre over ten rows of 100, the first at the top.
struct ScrollStage : Stage {
    // The order of these three matters: members are initialised as declared, and the panel and the
    // scroll view are added to the object made first. The world belongs to the base, which is
    // built before them.
    Engine::Object& view = world.CreateObject("view");
    Engine::ClipPanel& panel = view.Add<Engine::ClipPanel>();
    Engine::ScrollView& scroll = view.Add<Engine::ScrollView>();
    std::vector<Engine::Object*> rows;

    explicit ScrollStage(int rowCount = 10) {
        panel.size = {400, 400};
        // Row i is centred at 150 - 100 * i, so row 0 spans 100 to 200 and touches the window's
        // top edge. Ten rows are 1000 high; less the 400 of the window, that leaves 600 to scroll.
        for (int i = 0; i < rowCount; ++i)
            rows.push_back(&Make("row", {0, 150.0f - 100.0f * i}, {380, 100}, &view));
        // Called once the rows exist, since the start position depends on the content.
        scroll.ResetPosition();
    }
    float Y() const { return view.LocalPosition().y; }
    void Drag(Vec2 from, Vec2 by, int frames) {
        Down(from);
        // Equal steps, the last exactly at from + by, where the release follows. The cast keeps i
        // / frames from being an integer division, which would give 0 until the last step.
        for (int i = 1; i <= frames; ++i) Move(from + by * (static_cast<float>(i) / frames));
        Up(from + by);
    }
    void Settle(int frames = 300) {
        for (int i = 0; i < frames; ++i) Frame();
    }
};

TEST(ScrollViewTest, ResetPutsTheFirstRowAtTheTopOfTheWindow) {
    ScrollStage s;
    EXPECT_NEAR(s.Y(), 0.0f, 1e-3f);
    s.scroll.MoveRelative({0, 123});
    EXPECT_NEAR(s.Y(), 123.0f, 1e-3f);
    s.scroll.ResetPosition();
    EXPECT_NEAR(s.Y(), 0.0f, 1e-3f);
    // The row's centre plus half its height is its top edge, level with the window's.
    EXPECT_NEAR(s.rows[0]->WorldPosition().y + 50.0f, 200.0f, 1e-3f);
}

TEST(ScrollViewTest, ADragMovesTheContentAndMomentumCarriesItOn) {
    ScrollStage s;
    s.Down({0, 0});
    for (int i = 1; i <= 10; ++i) s.Move({0, 20.0f * i});
    EXPECT_NEAR(s.Y(), 200.0f, 1e-3f);
    // The window stays where it was while the content moved.
    EXPECT_NEAR(s.panel.ClipRect().y, -200.0f, 1e-3f);
    s.Up({0, 200});
    const float atRelease = s.Y();
    s.Frame();
    s.Frame();
    EXPECT_GT(s.Y(), atRelease + 10.0f);
    s.Settle();
    // The speed has to reach exactly zero, not just a small value, or the content would go on
    // creeping and the equality check below would fail.
    EXPECT_FALSE(s.scroll.Velocity().y != 0.0f);
    // It comes to rest inside the content: no further than the last row at the bottom.
    EXPECT_GT(s.Y(), atRelease + 50.0f);
    EXPECT_LE(s.Y(), 600.0f + 1e-3f);
    const float rest = s.Y();
    s.Settle(30);
    EXPECT_EQ(s.Y(), rest);
}

TEST(ScrollViewTest, DraggingPastTheStartStretchesAndSpringsBack) {
    ScrollStage s;
    s.Down({0, 0});
    // The pointer travels 200 down, so at half speed the content should be near -100; the bounds
    // leave 50 either way.
    for (int i = 1; i <= 10; ++i) s.Move({0, -20.0f * i});
    // Past the start the content follows at half speed.
    EXPECT_LT(s.Y(), -50.0f);
    EXPECT_GT(s.Y(), -150.0f);
    s.Up({0, -200});
    s.Settle();
    EXPECT_NEAR(s.Y(), 0.0f, 1e-3f);
}

TEST(ScrollViewTest, AFlickToTheEndBouncesBackToTheLastRow) {
    ScrollStage s;
    s.Drag({0, -150}, {0, 300}, 3);  // fast: 100 units a frame
    // The overshoot lasts only some frames, so the largest value is kept while the list runs on.
    float furthest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        s.Frame();
        furthest = std::max(furthest, s.Y());
    }
    EXPECT_GT(furthest, 600.0f);        // it overshot the end...
    EXPECT_NEAR(s.Y(), 600.0f, 1e-3f);  // ...and came back to it
}

TEST(ScrollViewTest, AShortListStaysAtTheStart) {
    // Two rows are 200 high in a window of 400: there is nowhere to scroll, and the content must
    // return after the drag.
    ScrollStage s(2);
    s.Drag({0, 0}, {0, 150}, 5);
    s.Settle();
    EXPECT_NEAR(s.Y(), 0.0f, 1e-3f);
}

TEST(ScrollViewTest, TapsClickARowButtonButDragsDoNot) {
    ScrollStage s;
    auto& button = s.rows[1]->Add<Engine::Button>();
    auto& clicks = s.rows[1]->Add<Clicks>();
    button.onClick.Add(&clicks, &Clicks::OnClick);
    // The centre of row 1: 150 - 100.
    const Vec2 row1{0, 50};
    s.Tap(row1);
    EXPECT_EQ(clicks.count, 1);
    s.Drag(row1, {0, 60}, 6);
    EXPECT_EQ(clicks.count, 1);
    EXPECT_GT(s.Y(), 30.0f);
}

TEST(ScrollViewTest, RowsOutsideTheWindowTakeNoInput) {
    ScrollStage s;
    auto& button = s.rows[3]->Add<Engine::Button>();  // at y = -150, inside
    auto& clicks = s.rows[3]->Add<Clicks>();
    button.onClick.Add(&clicks, &Clicks::OnClick);
    auto& hidden = s.rows[5]->Add<Engine::Button>();  // at y = -350, clipped away
    hidden.onClick.Add(&clicks, &Clicks::OnClick);
    // Row 5 spans -400 to -300, below the window's lower edge at -200. Both buttons report to the
    // same counter, so a click on either would show.
    s.Tap({0, -350});
    EXPECT_EQ(clicks.count, 0);
    s.Tap({0, -150});
    EXPECT_EQ(clicks.count, 1);
}

TEST(ScrollViewTest, ASpringReachesItsTargetThenSwitchesOffAndReports) {
    ScrollStage s;
    auto& clicks = s.view.Add<Clicks>();
    auto& spring = Engine::SpringPanel::Begin(s.view, {0, 300, 0}, 10.0f);
    spring.onFinished.Add(&clicks, &Clicks::OnClick);
    // The same listener is added a second time on purpose: the count of 1 below shows that it is
    // called once, not twice.
    spring.onFinished.Add(&clicks, &Clicks::OnClick);
    s.Frame();
    s.Frame();
    EXPECT_GT(s.Y(), 0.0f);
    EXPECT_LT(s.Y(), 300.0f);
    s.Settle(120);
    // Compared exactly: the spring has to land on its target, not merely come near it.
    EXPECT_EQ(s.Y(), 300.0f);
    EXPECT_FALSE(spring.Enabled());
    EXPECT_EQ(clicks.count, 1);
    EXPECT_NEAR(s.panel.ClipRect().y, -200.0f, 1e-2f);  // the window did not move
    // A press on the view stops a running spring.
    Engine::SpringPanel::Begin(s.view, {0, 0, 0}, 10.0f);
    s.Frame();
    s.Down({0, 0});
    const float held = s.Y();
    s.Frame();
    s.Frame();
    EXPECT_EQ(s.Y(), held);
}

}  // namespace
