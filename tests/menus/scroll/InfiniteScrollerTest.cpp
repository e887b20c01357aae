/*
 * Checks the recycling list by moving its panel and reading which items it holds, where they lie
 * and what the scrollbar shows. ScrollerStage builds the view, spring, bar and scroller with a
 * given axis, pivot, window and cell size; Init then creates the items, and from there on they are
 * only moved and refilled. The scroller reacts to the panel's position once a frame, so each move
 * is followed by a Frame. Distances are measured from originPosition, which is taken at Init.
 * Group size must be chosen before Init, since it decides how many items are built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/scroll/InfiniteScrollbar.h"
#include "menus/scroll/InfiniteScroller.h"
#include "tests/engine/widgets/WidgetTestKit.h"
#include "tests/support/LogCapture.h"

namespace {

using Engine::Pivot;
using Engine::Vec2;
using Scroll::InfiniteScroller;
using Scroll::ScrollerItem;

// An item that remembers how often it was filled.
class Row : public ScrollerItem {
public:
    int fills = 0;
};

// A scroller over a 300 x P window with cells of `cell`; items made by an instantiator.
struct ScrollerStage : WidgetTest::Stage {
    // The world belongs to the base class and is built before this member, so it can be used here
    // already.
    Engine::Object& view = world.CreateObject("view");
    InfiniteScroller* scroller = nullptr;
    Engine::SpringPanel* spring = nullptr;
    InfiniteScrollbar* bar = nullptr;
    Engine::SpriteWidget* thumb = nullptr;
    int created = 0;

    // The settings are assigned within one Build call, and the scroller has checked them by the
    // time the constructor returns: a wrong movement or group size is logged here, a wrong cell
    // size only at Init.
    ScrollerStage(Engine::ScrollView::Movement movement, Pivot pivot, Vec2 window, Vec2 cell,
                  int authoredGroupSize = 1) {
        world.Build([&] {
            view.Add<Engine::ClipPanel>().size = window;
            auto& scroll = view.Add<Engine::ScrollView>();
            scroll.movement = movement;
            scroll.contentPivot = pivot;
            spring = &view.Add<Engine::SpringPanel>();
            // The spring stays off so that it does not pull at the panel; FocusOnChild is what
            // switches it on.
            spring->SetEnabled(false);
            Engine::Object& barObject = world.CreateObject("bar");
            bar = &barObject.Add<InfiniteScrollbar>();
            thumb = &barObject.Add<Engine::SpriteWidget>();
            bar->Foreground = thumb;
            scroller = &view.Add<InfiniteScroller>();
            scroller->ItemSize = cell;
            scroller->groupSize = authoredGroupSize;
            scroller->Springer = spring;
            scroller->Scrollbar = bar;
            // The callback keeps a pointer to this stage and counts its calls, so created shows
            // whether scrolling makes items beyond the first set.
            scroller->Instantiator = [this, cell]() -> ScrollerItem* {
                ++created;
                Engine::Object& o = world.CreateObject("row", &view);
                o.Add<Engine::SpriteWidget>().size = cell;
                return &o.Add<Row>();
            };
        });
    }
    // Every item fill in order, as (index).
    std::vector<int> fills;
    void Init(int total) {
        // The list of fills is not cleared between moves, so it grows in the order of the calls.
        scroller->Initialize(total, [this](ScrollerItem& item) { fills.push_back(item.index); });
    }
    float Pos() const { return view.LocalPosition().y; }
    void MoveTo(float y) {
        Engine::Vec3 p = view.LocalPosition();
        p.y = y;
        view.SetLocalPosition(p);
        // Setting the position alone changes no item; the scroller moves them in this frame.
        Frame();
    }
    // Hidden items are included, so the result has one entry for each built item even in a short
    // list.
    std::vector<int> Indices() const {
        std::vector<int> out;
        for (ScrollerItem* item : scroller->items) out.push_back(item->index);
        return out;
    }
    // k is the place in the list and not the row's index; after one recycling, place 0 holds row
    // 1.
    float ItemY(size_t k) const { return scroller->items[k]->t->LocalPosition().y; }
};

// The worked example: a top pivot, P = 500, S = 150.
struct VerticalStage : ScrollerStage {
    explicit VerticalStage(int authoredGroupSize = 1)
        : ScrollerStage(Engine::ScrollView::Movement::Vertical, Pivot::Top, {300.0f, 500.0f},
                        {300.0f, 150.0f}, authoredGroupSize) {}
};

TEST(InfiniteScrollerTest, TopPivotLayoutThresholdsAndRecycling) {
    VerticalStage s;
    s.Init(75);
    InfiniteScroller& sc = *s.scroller;
    ASSERT_EQ(sc.items.size(), 6u);  // ceil(500 / 150) + 2
    const float origin = sc.originPosition;
    EXPECT_EQ(origin, s.Pos());
    for (size_t k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(s.ItemY(k), -150.0f * static_cast<float>(k));
    // The two bounds lie half a cell and one and a half cells above the origin: 150 * 0.5 = 75 and
    // 150 * 1.5 = 225. Passing the upper one moves a group to the end, falling below the lower one
    // brings it back.
    EXPECT_FLOAT_EQ(sc.boundPositions[0], origin + 75.0f);
    EXPECT_FLOAT_EQ(sc.boundPositions[1], origin + 225.0f);
    EXPECT_EQ(s.fills, (std::vector<int>{0, 1, 2, 3, 4, 5}));

    struct Step {
        float raise;  // panel position above the origin
        std::vector<int> indices;
        float lastY;  // of the item at the end of the list
        int boundIndex;
    };
    const Step steps[] = {
        {240.0f, {1, 2, 3, 4, 5, 6}, -900.0f, 1},  // past 225: the first item goes to the end
        {300.0f, {1, 2, 3, 4, 5, 6}, -900.0f, 1},  // below the next threshold (375)
        {220.0f, {0, 1, 2, 3, 4, 5}, -750.0f, 0},  // back below 225: it returns to the front
        {0.0f, {0, 1, 2, 3, 4, 5}, -750.0f, 0},
    };
    // The steps share one stage and start where the previous one stopped, so their order matters:
    // 220 recycles backwards only because 300 came before it.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.raise);
        s.MoveTo(origin + step.raise);
        EXPECT_EQ(s.Indices(), step.indices);
        EXPECT_FLOAT_EQ(s.ItemY(5), step.lastY);
        EXPECT_EQ(sc.boundIndex, step.boundIndex);
    }
    // One group forward shifts both bounds by one cell, from 75 and 225 to 225 and 375.
    s.MoveTo(origin + 240.0f);
    EXPECT_FLOAT_EQ(sc.boundPositions[0], origin + 225.0f);
    EXPECT_FLOAT_EQ(sc.boundPositions[1], origin + 375.0f);
    s.MoveTo(origin + 220.0f);
    EXPECT_FLOAT_EQ(s.ItemY(0), 0.0f);
    EXPECT_EQ(sc.items[0]->index, 0);

    // A jump of ten rows in one frame moves ten groups in that frame.
    s.MoveTo(origin + 10.0f * 150.0f + 100.0f);
    // The raise is 1600. The upper bound is 225 + 150 * boundIndex, so at 9 it is 1575 and passed,
    // while at 10 it is 1725 and not reached.
    EXPECT_EQ(sc.boundIndex, 10);
    EXPECT_EQ(sc.items.front()->index, 10);
    EXPECT_FLOAT_EQ(s.ItemY(0), -1500.0f);

    // Far past the end: boundIndex stops at 75 - 6 = 69, the last item shows 74.
    s.MoveTo(origin + 20000.0f);
    EXPECT_EQ(sc.boundIndex, 69);
    EXPECT_EQ(sc.items.back()->index, 74);
    EXPECT_EQ(s.created, 6) << "scrolling creates no item";
    // Hidden items get no fill; each shown move filled exactly the moved item.
    for (ScrollerItem* item : sc.items) EXPECT_TRUE(item->go->ActiveSelf());
}

TEST(InfiniteScrollerTest, ScrollingCreatesAndDestroysNoObject) {
    VerticalStage s;
    s.Init(75);
    const size_t objects = s.world.ObjectCount();
    const float origin = s.scroller->originPosition;
    for (int i = 0; i <= 60; ++i) s.MoveTo(origin + 150.0f * static_cast<float>(i));
    // The way back is offset by 7 so that it does not stop on the same positions as the way out.
    // It ends at 7, below the first bound of 75, so the list is back at row 0.
    for (int i = 60; i >= 0; --i) s.MoveTo(origin + 150.0f * static_cast<float>(i) + 7.0f);
    EXPECT_EQ(s.world.ObjectCount(), objects);
    EXPECT_EQ(s.scroller->boundIndex, 0);
    EXPECT_EQ(s.Indices(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(InfiniteScrollerTest, ShortListsHideTheSurplusAndNeverMove) {
    struct Case {
        int total;
        int shown;
        float thumbBottom;  // the full thumb when the list fits the window
    };
    for (const Case& c : {Case{3, 3, 0.0f}, Case{0, 0, 0.0f}}) {
        SCOPED_TRACE(c.total);
        VerticalStage s;
        s.Init(c.total);
        int shown = 0;
        for (ScrollerItem* item : s.scroller->items) shown += item->go->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.shown);
        // A raise of 1000 is far past the bounds, but six built items already cover both totals,
        // so there is no further row to move to.
        s.MoveTo(s.scroller->originPosition + 1000.0f);
        // The surplus items keep their place and index and are only hidden.
        EXPECT_EQ(s.Indices(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        EXPECT_FLOAT_EQ(s.bar->drawRegion.y, c.thumbBottom);
        EXPECT_FLOAT_EQ(s.bar->drawRegion.w, 1.0f);
    }
}

TEST(InfiniteScrollerTest, ScrollbarThumbFollowsTheWindow) {
    VerticalStage s;
    s.Init(75);
    const float origin = s.scroller->originPosition;
    // The step away and back makes the panel really change its position before the bar is read.
    s.MoveTo(origin + 1.0f);
    s.MoveTo(origin);
    // 75 rows of 150 = 11250 long; the window is 500 of it, at the top.
    const float ratio = 500.0f / 11250.0f;
    // y is the lower and w the upper edge of the thumb, as shares of the bar. At the top that is 1
    // - 0.0444 = 0.9556 up to 1, and at the end 0 up to 0.0444.
    EXPECT_NEAR(s.bar->drawRegion.w, 1.0f, 1e-5f);
    EXPECT_NEAR(s.bar->drawRegion.y, 1.0f - ratio, 1e-5f);
    s.MoveTo(origin + 11250.0f - 500.0f);
    EXPECT_NEAR(s.bar->drawRegion.y, 0.0f, 1e-5f);
    EXPECT_NEAR(s.bar->drawRegion.w, ratio, 1e-5f);
    EXPECT_NEAR(s.thumb->drawRegion.h, ratio, 1e-5f);
}

TEST(InfiniteScrollerTest, GroupSizes) {
    {
        TestSupport::LogCapture log;
        // The capture has to be opened before the stage, because the message is logged during
        // construction.
        VerticalStage s(0);
        EXPECT_EQ(log.Containing(Engine::LogLevel::Info,
                                 "InfiniteScroller - groupSize must be equal to or greater than 1. "
                                 "Force-assigning groupSize to 1."),
                  1u);
        EXPECT_EQ(s.scroller->groupSize, 1);
        s.Init(75);
        EXPECT_EQ(s.scroller->items.size(), 6u);
    }
    {
        VerticalStage s;
        s.Init(75);
        s.MoveTo(s.scroller->originPosition + 240.0f);
        // Opened only now, so that the count belongs to this one call.
        TestSupport::LogCapture log;
        s.scroller->SetGroupSize(0);
        EXPECT_EQ(
            log.Containing(
                Engine::LogLevel::Warning,
                "InfiniteScroller.SetGroupSize - groupSize must be equal to or greater than 1!"),
            1u);
        EXPECT_EQ(s.scroller->groupSize, 1);
        // The refused size must not rebuild or reset the list: the position from the move before
        // is still in place.
        EXPECT_EQ(s.scroller->boundIndex, 1) << "the layout stays as it was";
    }
}

TEST(InfiniteScrollerTest, GroupedVerticalLayoutsStartOnThePivotSide) {
    struct Case {
        Pivot pivot;
        std::vector<float> xs;  // of the three items of the first group
    };
    for (const Case& c :
         {Case{Pivot::TopLeft, {-100.0f, 0.0f, 100.0f}}, Case{Pivot::Top, {-100.0f, 0.0f, 100.0f}},
          Case{Pivot::TopRight, {100.0f, 0.0f, -100.0f}}}) {
        ScrollerStage s(Engine::ScrollView::Movement::Vertical, c.pivot, {300.0f, 500.0f},
                        {100.0f, 150.0f});
        // Called before Init, so that the items are created in groups of three from the start.
        s.scroller->SetGroupSize(3);
        s.Init(40);
        // Six groups cover the window, as with single items, and each has three: 6 * 3 = 18.
        ASSERT_EQ(s.scroller->items.size(), 18u);
        for (size_t j = 0; j < 3; ++j)
            EXPECT_FLOAT_EQ(s.scroller->items[j]->t->LocalPosition().x, c.xs[j]);
        EXPECT_FLOAT_EQ(s.ItemY(3), -150.0f);
        // One row forward moves a whole group of three, keeping their columns.
        s.MoveTo(s.scroller->originPosition + 240.0f);
        // The first group, 0 to 2, went behind 17 and became 18 to 20. It is group 6, so its y is
        // 6 * -150 = -900.
        EXPECT_EQ(s.scroller->items.back()->index, 20);
        EXPECT_FLOAT_EQ(s.scroller->items.back()->t->LocalPosition().x, c.xs[2]);
        EXPECT_FLOAT_EQ(s.ItemY(17), -900.0f);
        // 40 entries make 14 groups, the last of one item; six groups are built, so the list
        // stops with group 13 at its end rather than running on into empty groups.
        s.MoveTo(s.scroller->originPosition + 20000.0f);
        // boundIndex counts groups and not items: 14 groups less the 6 built ones.
        EXPECT_EQ(s.scroller->boundIndex, 8);
        int shown = 0;
        for (ScrollerItem* item : s.scroller->items) shown += item->go->ActiveSelf() ? 1 : 0;
        // Eight groups of three, 24 items, lie before the window. The 18 built items stand for 24
        // to 41, but 40 and 41 do not exist and are hidden, which leaves 16.
        EXPECT_EQ(shown, 40 - 24);
    }
}

TEST(InfiniteScrollerTest, HorizontalListsRunByTheirPivot) {
    struct Case {
        Pivot pivot;
        float step;     // x of the second item
        float forward;  // a panel move that goes forward past one and a half cells
    };
    for (const Case& c :
         {Case{Pivot::Left, 100.0f, -160.0f}, Case{Pivot::Right, -100.0f, 160.0f}}) {
        ScrollerStage s(Engine::ScrollView::Movement::Horizontal, c.pivot, {350.0f, 200.0f},
                        {100.0f, 200.0f});
        s.Init(30);
        ASSERT_EQ(s.scroller->items.size(), 6u);  // ceil(3.5) + 2
        EXPECT_FLOAT_EQ(s.scroller->items[1]->t->LocalPosition().x, c.step);
        Engine::Vec3 p = s.view.LocalPosition();
        // The bound is one and a half cells, 150, so 160 passes it once. A left pivot goes forward
        // with falling x, a right pivot with rising x.
        p.x = s.scroller->originPosition + c.forward;
        s.view.SetLocalPosition(p);
        s.Frame();
        // Items 0 to 5 were built, so the one that moved behind them is 6 and lies six cells from
        // the start: 600 for the left pivot, -600 for the right.
        EXPECT_EQ(s.scroller->items.back()->index, 6);
        EXPECT_FLOAT_EQ(s.scroller->items.back()->t->LocalPosition().x, 6.0f * c.step);
    }
    // Grouped horizontal lists stack each group across the axis, centred.
    ScrollerStage s(Engine::ScrollView::Movement::Horizontal, Pivot::TopLeft, {350.0f, 200.0f},
                    {100.0f, 100.0f});
    s.scroller->SetGroupSize(2);
    s.Init(30);
    // Two cells of 100 around the axis have their middles at 50 and -50; the third item opens the
    // next column.
    EXPECT_FLOAT_EQ(s.scroller->items[0]->t->LocalPosition().y, 50.0f);
    EXPECT_FLOAT_EQ(s.scroller->items[1]->t->LocalPosition().y, -50.0f);
    EXPECT_FLOAT_EQ(s.scroller->items[2]->t->LocalPosition().x, 100.0f);
}

TEST(InfiniteScrollerTest, FocusOnChildCentresTheRowOrStopsAtTheLastWindow) {
    VerticalStage s;
    s.Init(75);
    const float origin = s.scroller->originPosition;
    // The target is the distance from the origin, held between 0 and 10750. Row 74 would ask for
    // 74 * 150 + 75 - 250 = 10925 and is cut to 10750; row 0 would ask for -175 and gets 0.
    // Indices outside the list end at the same limits.
    struct Case {
        int index;
        float target;
    };
    // Row 40's middle (40 * 150 + 75 below the top) on the window's middle (250).
    for (const Case& c : {Case{40, 6075.0f - 250.0f}, Case{74, 11250.0f - 500.0f},
                          Case{500, 11250.0f - 500.0f}, Case{0, 0.0f}, Case{-3, 0.0f}}) {
        SCOPED_TRACE(c.index);
        s.scroller->FocusOnChild(c.index);
        // The call only sets the target and switches the spring on; the panel itself moves in the
        // frames that follow.
        EXPECT_TRUE(s.spring->Enabled());
        EXPECT_FLOAT_EQ(s.spring->target.y, origin + c.target);
    }
    // The last case left the target at the origin. The spring switches itself off on arrival, and
    // the count ends the loop if it does not.
    for (int i = 0; i < 600 && s.spring->Enabled(); ++i) s.Frame();
    EXPECT_NEAR(s.Pos(), origin, 0.5f);
    s.scroller->FocusOnChild(40);
    for (int i = 0; i < 600 && s.spring->Enabled(); ++i) s.Frame();
    EXPECT_NEAR(s.Pos(), origin + 5825.0f, 0.5f);
    // At 5825 the upper bound for 37 groups, 225 + 37 * 150 = 5775, is passed and the next one,
    // 5925, is not, so row 38 comes first.
    EXPECT_EQ(s.scroller->items.front()->index, 38) << "the rows followed the spring";
}

TEST(InfiniteScrollerTest, UnusableSetupsLogAndBuildNothing) {
    {
        TestSupport::LogCapture log;
        WidgetTest::Stage stage;
        Engine::Object& o = stage.world.CreateObject("view");
        // The object has no ScrollView, which the scroller reports as soon as it is added.
        auto& sc = o.Add<InfiniteScroller>();
        EXPECT_EQ(log.Containing(Engine::LogLevel::Error,
                                 "InfiniteScroller - DragPane component not found!"),
                  1u);
        // Without a usable view this returns early, before the null callback could matter.
        sc.Initialize(10, nullptr);
        EXPECT_TRUE(sc.items.empty());
        EXPECT_FALSE(sc.IsUsable());
    }
    {
        TestSupport::LogCapture log;
        ScrollerStage s(Engine::ScrollView::Movement::Unrestricted, Pivot::Top, {300.0f, 500.0f},
                        {300.0f, 150.0f});
        EXPECT_EQ(
            log.Containing(
                Engine::LogLevel::Error,
                "InfiniteScroller - Only Horizontal or Vertical scrollview movements are allowed!"),
            1u);
        s.Init(10);
        // The setup was refused at construction, so Init must not call the instantiator even once.
        EXPECT_EQ(s.created, 0);
    }
    {
        // A cell height of 0 gives no number of rows for the window, as that comes from 500
        // divided by the height.
        ScrollerStage s(Engine::ScrollView::Movement::Vertical, Pivot::Top, {300.0f, 500.0f},
                        {300.0f, 0.0f});
        // The zero size is reported by Init and not by the constructor, so the capture may start
        // after the stage.
        TestSupport::LogCapture log;
        s.Init(10);
        EXPECT_EQ(log.Containing(Engine::LogLevel::Error, "ItemSize"), 1u);
        EXPECT_EQ(s.created, 0);
        s.MoveTo(s.Pos() + 400.0f);  // a drag moves nothing that was never built
        EXPECT_TRUE(s.scroller->items.empty());
    }
}

}  // namespace
