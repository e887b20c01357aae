/*
 * Opens the level gallery in a simulated home scene and checks what its cards show. The Gallery
 * helper sets the saved level, writes snapshots, opens the panel and scrolls; Look reduces a card
 * to a Slot that can be compared and printed. The list recycles a limited set of row objects, so a
 * row must be scrolled to before it can be read, and several tests check that the object count
 * stays the same. The last test reaches the gallery by playing a level instead of preparing the
 * files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "frame/data/GameData.h"
#include "menus/gallery/ItemLevel.h"
#include "menus/gallery/LevelRow.h"
#include "menus/gallery/PanelLevel.h"
#include "platform/names.h"
#include "platform/render/Png.h"
#include "play/snapshot/Library.h"
#include "tests/support/HomeSceneKit.h"

namespace {

using Data::GameData;
using HomeKit::Home;

// What a test expects of one card: its level number, a blue or gray frame, and whether a snapshot
// is visible.
struct Slot {
    int id;
    bool blue;
    bool picture;
};

bool operator==(const Slot& a, const Slot& b) {
    return a.id == b.id && a.blue == b.blue && a.picture == b.picture;
}
// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, for example
// "{3 blue picture}" or "{4 gray}".
void PrintTo(const Slot& s, std::ostream* os) {
    *os << "{" << s.id << (s.blue ? " blue" : " gray") << (s.picture ? " picture}" : "}");
}

// What the thumbnail of a row shows.
Slot Look(const Item::ItemLevel& item) {
    Slot s;
    s.id = std::stoi(item.idText->Text());
    // The number on the card and the id behind it must agree. EXPECT is used since ASSERT cannot
    // return from a function that yields a value.
    EXPECT_EQ(s.id, item.itemId);
    s.blue = item.s->SpriteName() == "picture_blue";
    EXPECT_TRUE(s.blue || item.s->SpriteName() == "picture_gray") << item.s->SpriteName();
    // Both are needed for a visible picture: a sprite on an inactive object is not shown.
    s.picture = item.levelImage->GetObject().ActiveSelf() && item.levelImage->HasSprite();
    return s;
}

struct Gallery : Home {
    using Home::Home;

    // Snapshots of levels 1 .. n - 1 on disk and in the library, and Level n.
    void Finished(int next) {
        // The saved level is the next one to play, so Finished(4) makes levels 1 to 3 finished and
        // Finished(1) writes no snapshot.
        GameData::SetLevel(next);
        Engine::Image picture(8, 8);
        for (int level = 1; level < next; ++level) {
            Engine::WritePngFile(
                (sandbox.dataDir / ("level_" + std::to_string(level) + ".png")).string(), picture);
            Data::Library::Instance()->Add(level);
        }
    }
    UI_Panel::PanelLevel& Open() {
        TapButton(Names::kLevelButton);
        return Panel<UI_Panel::PanelLevel>();
    }
    Scroll::InfiniteScroller& Scroller() { return *Panel<UI_Panel::PanelLevel>().scroller; }
    // The built row showing `index`, or nullptr.
    Scroll::LevelRow* Row(int index) {
        // An inactive row object does not count as showing its index, so both conditions are
        // checked.
        for (Scroll::ScrollerItem* item : Scroller().items)
            if (item->index == index && item->go->ActiveSelf())
                return dynamic_cast<Scroll::LevelRow*>(item);
        return nullptr;
    }
    std::vector<Slot> RowLooks(int index) {
        // If the row is not built this records a failure and returns an empty list, so the
        // caller's comparison fails too and no null pointer is read.
        std::vector<Slot> out;
        Scroll::LevelRow* row = Row(index);
        EXPECT_TRUE(row) << "row " << index << " is not built";
        if (row)
            for (auto& item : row->items) out.push_back(Look(*item));
        return out;
    }
    // Scrolls the list, as a drag would, until `index` is built.
    void ScrollTo(int index) {
        Scroll::InfiniteScroller& s = Scroller();
        Engine::Object& view = s.GetObject();
        // Finds the first row now built, to choose the direction. Without any active row it stays
        // at totalSize, and a valid index then scrolls towards the start.
        int lowest = s.totalSize;
        for (Scroll::ScrollerItem* item : s.items)
            if (item->go->ActiveSelf()) lowest = std::min(lowest, item->index);
        // Raising the content's y brings later rows into view; lowering it goes back.
        const float step = index < lowest ? -90.0f : 90.0f;
        // Moves in small steps with a frame after each, which gives the scroller the chance to
        // rebind its rows. After 2000 steps it stops without reporting, and the caller's checks
        // show that the row is absent.
        for (int i = 0; i < 2000 && !Row(index); ++i) {
            Engine::Vec3 p = view.LocalPosition();
            p.y += step;
            view.SetLocalPosition(p);
            Frame();
        }
    }
};

TEST(GalleryTest, SlotsByTheSavedLevel) {
    struct Case {
        int level;
        std::vector<Slot> row0;
        std::vector<Slot> row1;
    };
    // With two columns, row r holds levels 2r + 1 and 2r + 2. At saved level 4, the blue cards are
    // 1, 2 and 3, and 4 is still gray.
    const Case cases[] = {
        {1, {{1, false, false}, {2, false, false}}, {{3, false, false}, {4, false, false}}},
        {4, {{1, true, true}, {2, true, true}}, {{3, true, true}, {4, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Gallery g({.totalLevel = 150});
        g.Finished(c.level);
        g.Open();
        EXPECT_EQ(g.Scroller().totalSize, 75);
        EXPECT_EQ(g.RowLooks(0), c.row0);
        EXPECT_EQ(g.RowLooks(1), c.row1);
        g.ScrollTo(10);
        // Row 10 holds 2 * 10 + 1 = 21 and 22.
        EXPECT_EQ(g.RowLooks(10), (std::vector<Slot>{{21, false, false}, {22, false, false}}));
        g.ScrollTo(74);
        EXPECT_EQ(g.RowLooks(74), (std::vector<Slot>{{149, false, false}, {150, false, false}}));
        // Rows count from 0, so 74 is the last of the 75.
        EXPECT_FALSE(g.Row(75));
    }
}

TEST(GalleryTest, ALevelAboveTheSlotsMakesEverySlotBlue) {
    Gallery g({.totalLevel = 150});
    // Sets the level directly instead of calling Finished, so that no snapshots exist.
    GameData::SetLevel(151);
    g.Open();
    g.Seconds(1.0f);
    EXPECT_EQ(g.Scroller().totalSize, 75);
    // Finished without a readable snapshot: the blue frame and no picture. It opens at the
    // newest, the last row.
    EXPECT_EQ(g.RowLooks(74), (std::vector<Slot>{{149, true, false}, {150, true, false}}));
    g.ScrollTo(0);
    EXPECT_EQ(g.RowLooks(0), (std::vector<Slot>{{1, true, false}, {2, true, false}}));
}

TEST(GalleryTest, AnyPackLengthGetsASlotForEveryLevel) {
    // The playable limit is the smaller of the level count and the shipped pack.
    const int pack =
        static_cast<int>(App::LoadGameAssets(INKDOTS_CONTENT_DIR)->catalogue->lvDataList.size());
    // The cases below rely on this: with a shorter pack, the minimum of 150 slots would decide the
    // row count instead of the pack.
    ASSERT_GT(pack, 150) << "the pack outgrew the 75 rows";
    struct Case {
        int totalLevel;  // 0: the pack's own count
        int rows;
    };
    // The slot count is the playable limit, but at least 150, and half of it rounded up gives the
    // rows. So 20 still gives 75 rows, 151 gives 76, and a limit beyond the pack is held to the
    // pack's length.
    for (const Case& c : {Case{20, 75}, Case{150, 75}, Case{151, 76}, Case{0, (pack + 1) / 2},
                          Case{pack + 100, (pack + 1) / 2}}) {
        SCOPED_TRACE(c.totalLevel);
        Gallery g({.totalLevel = c.totalLevel});
        g.Open();
        EXPECT_EQ(g.Scroller().totalSize, c.rows);
    }
    // The last finished picture of the pack can be seen.
    Gallery g({.totalLevel = 201});
    // Level 201 is the current one, so 200 is the last finished. 201 levels need 101 rows, and the
    // final row is filled up with a gray 202.
    g.Finished(201);
    g.Open();
    g.ScrollTo(100);
    EXPECT_EQ(g.Scroller().totalSize, 101);
    EXPECT_EQ(g.RowLooks(100), (std::vector<Slot>{{201, false, false}, {202, false, false}}));
    EXPECT_EQ(g.RowLooks(99), (std::vector<Slot>{{199, true, true}, {200, true, true}}));
}

TEST(GalleryTest, EveryOpeningStartsFromTheFirstRowAndReadsTheLevelAfresh) {
    Gallery g;
    g.Open();
    g.ScrollTo(20);
    g.TapButton("PanelLevel/HomeButton");
    ASSERT_TRUE(g.Shown("PanelHome"));
    g.Finished(2);
    // Counted after the first opening has built the rows, so any object made by the second one
    // would show.
    const size_t objects = g.world.ObjectCount();
    g.Open();
    // The newest finished picture is level 1, so the list must open at row 0 although it was left
    // near row 20.
    EXPECT_EQ(g.Scroller().boundIndex, 0);
    EXPECT_EQ(g.RowLooks(0), (std::vector<Slot>{{1, true, true}, {2, false, false}}));
    EXPECT_EQ(g.world.ObjectCount(), objects) << "the rows are built once";
}

TEST(GalleryTest, DraggingRunsThroughTheWholeListAndBack) {
    Gallery g({.totalLevel = 150});
    g.Open();
    const size_t objects = g.world.ObjectCount();
    // One gesture: a press, ten moves of a tenth of the way each, and a release. The extra second
    // gives the list time to come to rest before the next drag.
    auto drag = [&](float by) {
        g.Press({0.0f, 0.0f});
        for (int i = 1; i <= 10; ++i) {
            g.world.GetInput().PushPointerMove(
                g.Pointer({0.0f, by * static_cast<float>(i) / 10.0f}));
            g.Frame();
        }
        g.Release({0.0f, by});
        g.Seconds(1.0f);
    };
    // The limit of 40 drags keeps a list that is stuck from looping for ever; the ASSERT after it
    // then reports the failure.
    for (int i = 0; i < 40 && !g.Row(74); ++i) drag(500.0f);
    ASSERT_TRUE(g.Row(74)) << "the last row is reached by dragging";
    // At the end, the bound rows are the last ones, so the first of them is the total less the
    // number of row objects. With 8 objects, that would be row 67, and rows 67 to 74 would be
    // bound.
    EXPECT_EQ(g.Scroller().boundIndex, 75 - static_cast<int>(g.Scroller().items.size()));
    for (int i = 0; i < 40 && !g.Row(0); ++i) drag(-500.0f);
    ASSERT_TRUE(g.Row(0)) << "and the first again";
    EXPECT_EQ(g.Scroller().boundIndex, 0);
    EXPECT_EQ(g.RowLooks(0)[0].id, 1);
    EXPECT_EQ(g.world.ObjectCount(), objects);
}

// The pointer on a thumbnail (hover, press, a press dragged off, a tap, a drag that starts on
// it) leaves its frame in the colour of its level.
TEST(GalleryTest, TouchingAThumbnailKeepsItsFrame) {
    Gallery g({.totalLevel = 150});
    g.Finished(3);
    g.Open();
    // Finished(3) leaves levels 1 and 2 blue. The first card of row 0 is level 1, and the second
    // card of row 1 is level 4, which is locked.
    Item::ItemLevel& finished = *g.Row(0)->items[0];
    Item::ItemLevel& locked = *g.Row(1)->items[1];
    ASSERT_EQ(locked.itemId, 4);
    for (Item::ItemLevel* item : {&finished, &locked}) {
        const std::string face = item == &finished ? "picture_blue" : "picture_gray";
        SCOPED_TRACE(face);
        // Read anew for each card, since the gestures on the one before may have moved the list.
        const Engine::Vec3 at3 = item->s->GetObject().WorldPosition();
        const Engine::Vec2 at{at3.x, at3.y};
        const auto expectFace = [&](const char* after) {
            EXPECT_EQ(item->s->SpriteName(), face) << after;
        };
        g.world.GetInput().PushPointerMove(g.Pointer(at));
        g.Frame();
        expectFace("hover");
        g.Press(at);
        expectFace("press");
        g.world.GetInput().PushPointerMove(g.Pointer({at.x + 400.0f, at.y}));
        g.Frame();
        g.Release({at.x + 400.0f, at.y});
        expectFace("a press dragged off");
        g.world.GetInput().PushPointerMove(g.Pointer(at));
        g.Frame();
        g.Press(at);
        // Five moves of 20 units upwards, 100 in all, in the direction the list scrolls, unlike
        // the sideways press before.
        for (int i = 1; i <= 5; ++i) {
            g.world.GetInput().PushPointerMove(g.Pointer({at.x, at.y + 20.0f * i}));
            g.Frame();
        }
        g.Release({at.x, at.y + 100.0f});
        g.Seconds(1.0f);
        expectFace("a drag that started on it");
        // Taps the object itself, not the stored point, because the drag may have moved the card
        // away from there.
        g.Tap(item->s->GetObject());
        g.Frames(30);
        expectFace("a tap");
    }
}

// The thumbnail showing `level` among the built rows, or nullptr.
Item::ItemLevel* Card(Gallery& g, int level) {
    // Searches the active rows only, so a level whose row is scrolled away gives nullptr even
    // though it has a slot.
    for (Scroll::ScrollerItem* item : g.Scroller().items)
        if (auto* row = dynamic_cast<Scroll::LevelRow*>(item); row && item->go->ActiveSelf())
            for (auto& card : row->items)
                if (card->itemId == level) return card.Get();
    return nullptr;
}

// Locked cards promise the picture to come: a faint outline drawn from the level's vectors,
// with the number; finished cards show their snapshot and no outline.
TEST(GalleryTest, LockedCardsShowAFaintOutlineAndTheirNumber) {
    Gallery g({.totalLevel = 150});
    g.Finished(4);
    g.Open();
    Item::ItemLevel* locked = Card(g, 5);
    Item::ItemLevel* finished = Card(g, 3);
    ASSERT_TRUE(locked && finished);
    EXPECT_EQ(locked->idText->Text(), "5");
    EXPECT_EQ(locked->s->SpriteName(), "picture_gray");
    ASSERT_TRUE(locked->outline->GetObject().ActiveSelf() && locked->outline->HasSprite());
    EXPECT_FALSE(finished->outline->GetObject().ActiveSelf());
    // Faint art: some lines drawn, none at full strength, most of the card clear.
    const Engine::Image art = locked->outlines->Get(5).GetTexture()->ToImage();
    int drawn = 0, strong = 0;
    // Starts at byte 3 and steps by 4 to read the alpha of each pixel. Above 10 counts as drawn
    // and above 160 as strong.
    for (size_t p = 3; p < art.pixels.size(); p += 4) {
        drawn += art.pixels[p] > 10;
        strong += art.pixels[p] > 160;
    }
    const int total = art.width * art.height;
    // At least something over a hundredth of the card must be drawn, and less than half of it, so
    // neither an empty nor a filled image passes.
    EXPECT_GT(drawn, total / 100);
    EXPECT_LT(drawn, total / 2);
    EXPECT_EQ(strong, 0);
    // Drawn for the cards shown only, never the whole pack at load.
    EXPECT_LE(locked->outlines->Renders(), static_cast<int>(g.Scroller().items.size() * 2));
    // The number of drawings kept has a limit of its own, apart from how many were rendered.
    EXPECT_LE(locked->outlines->DrawnCount(), Item::OutlineCache::kKept);
    const size_t objects = g.world.ObjectCount();
    g.ScrollTo(40);
    // Row 40 starts at level 2 * 40 + 1 = 81. Scrolling there must give the card an outline
    // without creating new scene objects.
    EXPECT_TRUE(Card(g, 81)->outline->HasSprite());
    EXPECT_EQ(g.world.ObjectCount(), objects);
}

// Tall windows show two columns, wide ones three; the rows still reach every playable level
// and at least 150 pictures.
TEST(GalleryTest, ColumnsFollowTheWindowShape) {
    struct Case {
        bool wide;
        int totalLevel;
        int columns;
        int rows;
    };
    // Rows are the slots divided by the columns, rounded up: 160 levels in three columns need 54.
    // A limit of 20 still gives 150 slots, which makes 50 wide rows.
    for (const Case& c : {Case{false, 150, 2, 75}, Case{true, 150, 3, 50}, Case{true, 20, 3, 50},
                          Case{true, 160, 3, 54}, Case{false, 160, 2, 80}}) {
        SCOPED_TRACE(testing::Message() << c.wide << " " << c.totalLevel);
        Gallery g({.totalLevel = c.totalLevel, .wide = c.wide});
        g.Finished(3);
        g.Open();
        EXPECT_EQ(g.Scroller().totalSize, c.rows);
        const std::vector<Slot> row0 = g.RowLooks(0);
        // Must stop the test on a mismatch, since front() and back() on an empty row are
        // undefined.
        ASSERT_EQ(static_cast<int>(row0.size()), c.columns);
        EXPECT_EQ(row0.front(), (Slot{1, true, true}));
        EXPECT_EQ(row0.back().id, c.columns);
        EXPECT_EQ(g.RowLooks(1).front().id, c.columns + 1);
    }
    // The last slot of a wide gallery on the longer pack.
    Gallery g({.totalLevel = 160, .wide = true});
    g.Open();
    // Row 53 starts at 53 * 3 + 1 = 160, so the last playable level is the first card of the last
    // row.
    g.ScrollTo(53);
    EXPECT_EQ(g.RowLooks(53).front().id, 160);
}

// The gallery opens where the newest finished picture is, in sight inside its window.
TEST(GalleryTest, OpensAtTheNewestFinishedPicture) {
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide);
        Gallery g({.totalLevel = 150, .wide = wide});
        // Level 40 is the newest finished. It lies in row 19 with two columns and in row 13 with
        // three, far enough down that the first row must be out of reach.
        g.Finished(41);
        g.Open();
        g.Seconds(1.0f);
        Item::ItemLevel* newest = Card(g, 40);
        ASSERT_TRUE(newest);
        EXPECT_EQ(Look(*newest), (Slot{40, true, true}));
        // A row can be built yet lie outside the visible window, so finding the card is not
        // enough; its centre must be inside the clipping rectangle.
        const Engine::UiRect window = g.Scroller().GetObject().Get<Engine::ClipPanel>()->ClipRect();
        const Engine::UiRect card = newest->s->ScreenRect();
        EXPECT_TRUE(window.Contains(card.Center())) << "the newest is in sight";
        EXPECT_FALSE(Card(g, 1)) << "not the first row";
    }
}

class GalleryAfterPlayTest : public PlayKit::SceneTest {};

// A level played to its end, home, then the gallery: its slot is blue with the snapshot.
TEST_F(GalleryAfterPlayTest, ALevelJustFinishedShowsInTheGallery) {
    PlayKit::Screens s(PlayKit::Catalogue(3));
    s.PlayToCompletion();
    s.WaitForPanel();
    // Finishing level 1 must have moved the saved level on to 2, or the gallery would have nothing
    // new to show.
    ASSERT_EQ(GameData::Level(), 2);
    s.Seconds(0.6f);
    s.Tap(s.Win().nextButton);
    s.Frames(2);
    s.Tap(s.Hud().homeButton);
    s.Frames(2);
    ASSERT_EQ(s.world.ActiveScene(), App::kHomeScene);
    s.Tap(*s.world.FindObject(Names::kLevelButton));
    s.Frames(5);
    auto* panel = s.world.FindActive<UI_Panel::PanelLevel>();
    ASSERT_TRUE(panel);
    Scroll::LevelRow* row = nullptr;
    // Searches the panel's rows directly, because this test runs on PlayKit::Screens and has no
    // Gallery helper.
    for (Scroll::ScrollerItem* item : panel->scroller->items)
        if (item->index == 0) row = dynamic_cast<Scroll::LevelRow*>(item);
    ASSERT_TRUE(row);
    // The snapshot here comes from the level just played, as no test code has written a file for
    // it.
    EXPECT_EQ(Look(*row->items[0]), (Slot{1, true, true}));
    EXPECT_EQ(Look(*row->items[1]), (Slot{2, false, false}));
}

}  // namespace
