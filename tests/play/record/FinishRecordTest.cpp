/*
 * Checks the record kept for each finished level: the order of its dots as runs, the region
 * colours and the view of the snapshot. The tests cover packing the order, a save and load round
 * trip, a save that fails, and damaged or hostile files, which must load as nothing with exactly
 * one logged error. The last test plays a level through and reads back the record the game itself
 * wrote. Failure is reported in two ways: Save throws RecordError, while Load logs and returns an
 * empty optional.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "level/palette/HtmlColor.h"
#include "play/record/FinishRecord.h"
#include "tests/support/GameSceneKit.h"
#include "tests/support/HostileFiles.h"

namespace {

using Data::FinishRecord;
using DotRun = Data::FinishRecord::Run;
using PlayKit::GameScene;
using PlayKit::PaletteColor;

class FinishRecordTest : public PlayKit::SceneTest {
protected:
    // Writes the text straight to the file, bypassing Save, so that a test can store content Save
    // would not produce.
    void WriteRecord(int level, const std::string& text) {
        std::ofstream(dataDir / ("level_" + std::to_string(level) + ".json")) << text;
    }
};

TEST_F(FinishRecordTest, TheOrderKeepsEachDotOnceWhereItWasDrawnLastAsRuns) {
    FinishRecord r;
    // Dots 5-9 drawn, then undone and drawn again after 0-2.
    r.SetOrder({5, 6, 7, 8, 9, 0, 1, 2, 5, 6, 7, 8, 9, 20});
    // A run is its first dot and a count. The first 5-9 drops out because those dots come again
    // later, which leaves 0, 1, 2, then 5 to 9, then 20: runs of 3, 5 and 1.
    EXPECT_EQ(r.order, (std::vector<DotRun>{{0, 3}, {5, 5}, {20, 1}}));
    EXPECT_EQ(r.Dots(), (std::vector<uint32_t>{0, 1, 2, 5, 6, 7, 8, 9, 20}));
    r.SetOrder({});
    EXPECT_TRUE(r.order.empty());
}

TEST_F(FinishRecordTest, ASavedRecordReadsBackAsItWasAndLeavesNoTemporaryFile) {
    FinishRecord r;
    r.level = 9;
    r.colors = {{1.0f, 0.0f, 0.2f, 1.0f}, {0.0f, 0.6f, 1.0f, 1.0f}};
    r.SetOrder({0, 1, 2, 3, 10, 11});
    r.hasView = true;
    r.viewCenter = {0.25f, -1.5f};
    r.viewHalfHeight = 4.5f;
    r.Save();
    r.colors[0].g = 0.4f;  // a second finish replaces the first
    r.Save();

    const std::optional<FinishRecord> back = FinishRecord::Load(9);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, 9);
    EXPECT_EQ(back->order, r.order);
    ASSERT_EQ(back->colors.size(), 2u);
    // The tolerance leaves room for a colour kept in 8 bits a channel, where rounding is off by at
    // most 0.5/255, about 0.002.
    EXPECT_NEAR(back->colors[0].g, 0.4f, 0.003f);
    EXPECT_NEAR(back->colors[1].b, 1.0f, 0.003f);
    EXPECT_TRUE(back->hasView);
    // The view is compared exactly; 0.25, -1.5 and 4.5 have exact binary forms, so a correct round
    // trip loses nothing.
    EXPECT_EQ(back->viewCenter, r.viewCenter);
    EXPECT_EQ(back->viewHalfHeight, 4.5f);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataDir), {}), 1)
        << "only level_9.json";
    EXPECT_FALSE(FinishRecord::Load(8)) << "no record is no error";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FinishRecordTest, AFailedSaveThrowsNamingTheFileAndKeepsWhatWasThere) {
    // The record's place is taken by a folder with a file in it: nothing can replace it.
    std::filesystem::create_directories(dataDir / "level_3.json");
    std::ofstream(dataDir / "level_3.json" / "keep") << "kept";
    FinishRecord r;
    r.level = 3;
    // Caught by hand rather than with EXPECT_THROW, because the message has to be searched for the
    // file name.
    try {
        r.Save();
        FAIL() << "saved over a folder";
    } catch (const Data::RecordError& e) {
        EXPECT_NE(std::string(e.what()).find("level_3.json"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(std::filesystem::exists(dataDir / "level_3.json" / "keep"));
    // The iterator does not go into folders, so the one entry is level_3.json itself: the failed
    // save left no temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataDir), {}), 1);
}

TEST_F(FinishRecordTest, ADamagedRecordIsOneErrorNamingItAndReadsAsNone) {
    // Each text is paired with a piece its error must contain. The large numbers sit at the edges
    // of integer types: 4294967295 is the last 32-bit value, so a run of 2 from there would pass
    // the end, and 18446744073709551615 is the last 64-bit value, tried both as a start and as a
    // count. In the case with 16777216 the error must name run 1, so the first run alone is
    // accepted.
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"{\"level\": 2, \"order\": [[0, 4]", "line 1"},
        {"[1, 2]", "not a JSON object"},
        {"{\"order\": []}", "\"level\""},
        {"{\"level\": 3, \"order\": []}", "holds level 3"},
        {"{\"level\": 2, \"order\": [[0, 4]], \"colors\": [\"red\"]}", "colour 0"},
        {"{\"level\": 2, \"order\": [[0, 0]]}", "run 0"},
        {"{\"level\": 2, \"order\": [[4294967295, 2]]}", "out of range"},
        {"{\"level\": 2, \"order\": [[18446744073709551615, 1]]}", "out of range"},
        {"{\"level\": 2, \"order\": [[1, 18446744073709551615]]}", "out of range"},
        {"{\"level\": 2, \"order\": [[0, 16777216], [0, 1]]}", "run 1"},
        {"{\"level\": 2, \"order\": [[-1, 2]]}", "run 0"},
        {"{\"level\": 2, \"order\": [], \"view\": [0, 0, 0]}", "view size"},
        {"{\"level\": 2, \"order\": [[1e999999, 1]]}", "level_2.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The log is emptied for each case, so the count of one error below belongs to this text
        // alone.
        log.Clear();
        WriteRecord(2, c.text);
        EXPECT_FALSE(FinishRecord::Load(2));
        // An ASSERT, because the next lines index Errors()[0], which must exist.
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find("level_2.json"), std::string::npos) << Errors()[0];
        EXPECT_NE(Errors()[0].find(c.says), std::string::npos) << Errors()[0];
    }
}

TEST_F(FinishRecordTest, AnEndlessOrOversizedRecordIsRefusedAtOnceNamingIt) {
    for (const TestSupport::Hostile kind : TestSupport::kHostileKinds) {
        SCOPED_TRACE(TestSupport::HostileName(kind));
        log.Clear();
        // PathOf gives the path Load reads for this level, so the hostile file stands exactly
        // where the record would be.
        TestSupport::MakeHostile(FinishRecord::PathOf(2), kind);
        EXPECT_FALSE(FinishRecord::Load(2));
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find(TestSupport::HostileSays(FinishRecord::PathOf(2), kind)),
                  std::string::npos)
            << Errors()[0];
    }
}

TEST_F(FinishRecordTest, EachFinishRecordsTheColoursPickedAndTheOrderDrawn) {
    // Layers: outline 0-12, fill 13-17, auto-drawn 18-22, fill 23-27, auto-drawn outline.
    GameScene s({PlayKit::FullLevel()}, 5);
    s.Frame();
    s.TraceCurrent();
    s.TapSwatch(1);
    s.TraceCurrent();
    // Back to the first region, painted again in another colour.
    s.game->BackStep();
    s.TapSwatch(2);
    s.TraceCurrent();
    s.TapSwatch(0);
    s.TraceCurrent();
    ASSERT_TRUE(s.game->win);
    EXPECT_FALSE(FinishRecord::Load(1)) << "written when the snapshot is taken";
    s.Frames(100);  // the zoom, then the snapshot
    ASSERT_TRUE(std::filesystem::exists(dataDir / "level_1.png"));

    const std::optional<FinishRecord> r = FinishRecord::Load(1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->level, 1);
    // The run from 0 covers outline and first fill, 13 + 5 = 18 dots; the run from 23 is the
    // second fill. Dots 18-22 were drawn by the game, not the player, and are left out.
    EXPECT_EQ(r->order, (std::vector<DotRun>{{0, 18}, {23, 5}}));
    ASSERT_EQ(r->colors.size(), 2u);
    // The first region holds swatch 2, its second painting, and not swatch 1 from before the step
    // back.
    EXPECT_EQ(Data::HtmlColor::ToHex(r->colors[0]), Data::HtmlColor::ToHex(PaletteColor(0, 2)));
    EXPECT_EQ(Data::HtmlColor::ToHex(r->colors[1]), Data::HtmlColor::ToHex(PaletteColor(1, 0)));
    // The view the snapshot was taken from holds the whole picture.
    ASSERT_TRUE(r->hasView);
    for (size_t layer = 0; layer < 5; ++layer)
        for (const Engine::Object* dot : s.Dots(layer)) {
            const Engine::Vec3 p = dot->WorldPosition();
            // Both axes are held to the half height because the snapshot is square, so its half
            // width is the same.
            EXPECT_LE(std::abs(p.x - r->viewCenter.x), r->viewHalfHeight);
            EXPECT_LE(std::abs(p.y - r->viewCenter.y), r->viewHalfHeight);
        }
}

}  // namespace
