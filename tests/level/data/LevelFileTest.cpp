/*
 * Checks how level and catalogue files are read: what a good file yields, which lines a bad one
 * reports, and how the JSON is written back. Most cases hand JSON text straight to Parse under a
 * made-up file name; a few read fixture files or a catalogue written on the spot. The reader
 * returns a null level when it finds faults and puts them in the caller's list, which the tests
 * turn into text and compare whole, so wording and order both count. Loading a catalogue also logs
 * the same lines as errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "level/data/JsonText.h"
#include "level/data/LevelFile.h"
#include "platform/engine/GccFalsePositives.h"
#include "platform/engine/Log.h"
#include "tests/support/LogCapture.h"

namespace {

using Data::LevelCatalogue;
using Data::LevelFault;
using Data::LevelFile;

const std::string kFixtures = std::string(INKDOTS_TEST_FIXTURES) + "/levels";

// Keeps the order of the faults, since the expected lists are compared element by element.
std::vector<std::string> Lines(const std::vector<LevelFault>& faults) {
    std::vector<std::string> lines;
    for (const LevelFault& f : faults) lines.push_back(f.Line());
    return lines;
}

using TestSupport::LogCapture;

// Wraps the pieces in a format 1 document. Both arguments are pasted in unchanged, so they must be
// JSON arrays already.
std::string Level(const std::string& layers, const std::string& palette = "[]") {
    return R"({"format": 1, "layers": )" + layers + R"(, "palette": )" + palette + "}";
}

// A fill layer that is not auto-drawn, so each use of it calls for one palette list. As a plain C
// string it needs a std::string beside it before + can join it to a literal.
const char* kFill = R"({"paths": [{"fillColor": true, "points": [[0, 0]]}]})";
// Four points make a valid open path (3n+1 with n = 1), so in a fault case this layer adds no line
// of its own.
const char* kOutline = R"({"paths": [{"points": [[0, 0], [1, 0], [2, 0], [3, 0]]}]})";

TEST(LevelFile, ReadsEveryFieldOfAGoodFile) {
    std::vector<LevelFault> faults;
    const auto level = LevelFile::Load(kFixtures + "/square.json", faults);
    // The fault lines are printed on failure; without them a null level would not say what was
    // wrong with the file.
    ASSERT_TRUE(level) << testing::PrintToString(Lines(faults));
    ASSERT_EQ(level->dataInfos.size(), 2u);
    const auto& outline = level->dataInfos[0].paths.at(0);
    EXPECT_TRUE(outline.isClosed);
    EXPECT_FALSE(outline.fillColor);
    // A closed path has 3n points, so 12 means four curves, the sides of the square.
    EXPECT_EQ(outline.NumPoints(), 12);
    // Start points of the curves sit at 0, 3, 6 and 9, so index 4 is the first control point of
    // the second side.
    EXPECT_EQ(outline[4], (Engine::Vec2{1.0f, 0.3333f}));
    EXPECT_TRUE(level->dataInfos[1].paths.at(0).fillColor);
    ASSERT_EQ(level->colorInfo.levelColors.size(), 1u);
    const auto& colors = level->colorInfo.levelColors[0].colors;
    ASSERT_EQ(colors.size(), 3u);
    EXPECT_EQ(colors[0], (Engine::Color{1, 0, 0, 1}));
    // The alpha was stored as a byte, 128 of 255, so it is compared with float tolerance instead
    // of exactly.
    EXPECT_FLOAT_EQ(colors[2].a, 128.0f / 255.0f);
    EXPECT_EQ(level->source, kFixtures + "/square.json");
}

// One malformed document with the complete list of lines it must produce, in order; name only
// labels a failure.
struct FaultCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

// Counts are chosen just off the rule: 5 points lie between the valid open counts 4 and 7, and 4
// between the closed counts 3 and 6. The value 1e39 is a valid JSON number but exceeds the largest
// 32-bit float, about 3.4e38.
TEST(LevelFile, EachFaultGivesOneLineNamingWhere) {
    // Bracket the table, whose initialiser joins many strings with +. The BEGIN and END macros
    // must stay paired around it.
    INKDOTS_GCC_PR105651_BEGIN
    const FaultCase cases[] = {
        {"bad JSON",
         "{\n  \"format\": 1,\n  \"layers\": [\n    {\"paths\": [}\n  ]\n}\n",
         {"t.json: bad JSON at line 4, column 16: unexpected '}'; expected '[', '{', or a "
          "literal"}},
        {"path without points",
         Level(R"([{"paths": [{"points": [[0, 0]]}, {"points": []}]}])"),
         {"t.json: layer 0, path 1: the path has no points"}},
        {"open count",
         Level(R"([{"paths": [{"points": [[0,0],[1,0],[2,0],[3,0],[4,0]]}]}])"),
         {"t.json: layer 0, path 0: open path has 5 points; an open path needs 3n+1 (1, 4, 7, "
          "...)"}},
        {"closed count",
         Level(R"([)" + std::string(kOutline) +
               R"(, {"paths": [{"isClosed": true, "points": [[0,0],[1,0],[2,0],[3,0]]}]}])"),
         {"t.json: layer 1, path 0: closed path has 4 points; a closed path needs 3n (3, 6, 9, "
          "...)"}},
        {"palette short of lists",
         Level("[" + std::string(kFill) + ", " + kFill + "]", R"([["F00", "0F0", "00F"]])"),
         {"t.json: palette has 1 colour list for 2 fill layers"}},
        {"no palette for a fill layer",
         R"({"format": 1, "layers": [)" + std::string(kFill) + "]}",
         {"t.json: palette has 0 colour lists for 1 fill layer"}},
        {"empty colour list",
         Level("[" + std::string(kFill) + "]", R"([[]])"),
         {"t.json: palette list 0 has no colours; a list needs at least 1"}},
        {"not a hex colour",
         Level("[]", R"([["F00", "0F0", "XYZ"]])"),
         {"t.json: palette list 0 colour 2 is not a hex colour (RGB, RGBA, RRGGBB or "
          "RRGGBBAA)"}},
        {"point not a pair",
         Level(R"([{"paths": [{"points": [[0, 0], [1]]}]}])"),
         {"t.json: layer 0, path 0: point 1 is not an array of two numbers"}},
        {"point beyond float",
         Level(R"([{"paths": [{"points": [[1e39, 0]]}]}])"),
         {"t.json: layer 0, path 0: point 0 is beyond the range of a 32-bit float"}},
        {"flag not a bool",
         Level(R"([{"paths": [{"isClosed": 1, "points": [[0, 0]]}]}])"),
         {"t.json: layer 0, path 0: \"isClosed\" must be true or false"}},
        {"no format", R"({"layers": []})", {"t.json: no \"format\" version"}},
        {"difficulty below 0",
         R"({"format": 1, "difficulty": -0.5, "layers": []})",
         {"t.json: \"difficulty\" must be a number of 0 or more"}},
        {"difficulty as text",
         R"({"format": 1, "difficulty": "easy", "layers": []})",
         {"t.json: \"difficulty\" must be a number of 0 or more"}},
        {"difficulty beyond float",
         R"({"format": 1, "difficulty": 1e39, "layers": []})",
         {"t.json: \"difficulty\" must be a number of 0 or more"}},
        {"other format",
         R"({"format": 2, "layers": []})",
         {"t.json: \"format\" is 2; this build reads format 1"}},
        {"layer without paths",
         Level(R"([{"path": []}])"),
         {"t.json: layer 0: a layer must be an object with a \"paths\" array"}},
        {"region not an object",
         Level(R"([{"paths": [], "region": 3}])"),
         {"t.json: layer 0: \"region\" must be an object with \"origin\", \"cell\", \"size\" "
          "and \"runs\""}},
        {"region of no cell",
         Level(R"([{"paths": [], "region": {"origin": [0, 0], "cell": 0, "size": [2, 2], )"
               R"("runs": []}}])"),
         {"t.json: layer 0: region \"cell\" must be a number above 0"}},
        {"region too large",
         Level(R"([{"paths": [], "region": {"origin": [0, 0], "cell": 1, )"
               R"("size": [100000, 100000], "runs": []}}])"),
         {"t.json: layer 0: region \"size\" must be two whole numbers from 1 to 4096"}},
        {"region run past its row",
         Level(R"([{"paths": [], "region": {"origin": [0, 0], "cell": 1, "size": [4, 2], )"
               R"("runs": [[1, 2, 5]]}}])"),
         {"t.json: layer 0: region row 0: runs must be increasing and inside the region"}},
        {"region row outside",
         Level(R"([{"paths": [], "region": {"origin": [0, 0], "cell": 1, "size": [4, 2], )"
               R"("runs": [[2, 0, 1]]}}])"),
         {"t.json: layer 0: region row 0: row index outside the region"}},
        {"several faults, one line each",
         Level(R"([{"paths": [{"points": []}, {"points": [[0,0],[1,0]]}]}])"),
         {"t.json: layer 0, path 0: the path has no points",
          "t.json: layer 0, path 1: open path has 2 points; an open path needs 3n+1 (1, 4, 7, "
          "...)"}},
    };
    INKDOTS_GCC_PR105651_END
    for (const FaultCase& c : cases) {
        // A new list for each case, so that the comparison sees the faults of that case alone.
        std::vector<LevelFault> faults;
        // The file name is just a label that opens each line; Parse works on the text and opens
        // nothing.
        EXPECT_EQ(LevelFile::Parse(c.text, "t.json", faults), nullptr) << c.name;
        // Compares the whole list, so an extra line fails as well. The last case expects two
        // lines, which shows that reading goes on after the first bad path. In the region cases
        // "row 0" is the position in "runs", not the row number: the entry [1, 2, 5] is reported
        // as row 0.
        EXPECT_EQ(Lines(faults), c.lines) << c.name;
    }
}

// A layer's region and the picture's name survive a read, a write and a read again.
TEST(LevelFile, RegionAndNameRoundTrip) {
    // A run entry is a row number followed by start and end pairs, the end not included. [0, 0, 2,
    // 5, 8] switches on texels 0 to 1 and 5 to 7 of row 0, and [2, 3, 4] switches on texel 3 of
    // row 2.
    const std::string text =
        R"({"format": 1, "name": "Maple leaf", "nameKey": "PICTURE_MAPLE_LEAF", "layers": [)"
        R"({"paths": [{"fillColor": true, "points": [[0, 0]]}], "region": {"origin": [-1, -0.5],)"
        R"( "cell": 0.25, "size": [8, 3], "runs": [[0, 0, 2, 5, 8], [2, 3, 4]]}}],)"
        R"( "palette": [["F00", "0F0", "00F"]]})";
    std::vector<LevelFault> faults;
    const auto level = LevelFile::Parse(text, "t.json", faults);
    ASSERT_TRUE(level) << testing::PrintToString(Lines(faults));
    EXPECT_EQ(level->name, "Maple leaf");
    EXPECT_EQ(level->nameKey, "PICTURE_MAPLE_LEAF");
    ASSERT_TRUE(level->dataInfos[0].region);
    const auto region = level->dataInfos[0].region->Decode();
    EXPECT_EQ(region->width, 8);
    EXPECT_EQ(region->height, 3);
    // Row 1 has no entry in "runs", so it is expected to be empty; {0} fills the rest of that row
    // with zeros.
    const int want[3][8] = {{255, 255, 0, 0, 0, 255, 255, 255}, {0}, {0, 0, 0, 255, 0, 0, 0, 0}};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 8; ++i) EXPECT_EQ(region->At(i, j), want[j][i]) << i << "," << j;
    // Texel (3, 2) has its centre at world (-1 + 3.5 * 0.25, -0.5 + 2.5 * 0.25).
    EXPECT_EQ(region->Sample(-0.125f, 0.125f), 255u);

    // The name is passed separately, while nameKey and the region have to be taken from the level
    // itself.
    const std::string again = LevelFile::ToJson(*level, level->name).dump();
    const auto reread = LevelFile::Parse(again, "again.json", faults);
    ASSERT_TRUE(reread) << testing::PrintToString(Lines(faults));
    EXPECT_EQ(reread->nameKey, "PICTURE_MAPLE_LEAF");
    // Compares decoded texels instead of JSON text, so the writer is free to lay the runs out
    // differently.
    EXPECT_EQ(reread->dataInfos[0].region->Decode()->alpha, region->alpha);
    EXPECT_EQ(reread->dataInfos[0].region->origin.x, -1.0f);
}

TEST(LevelFile, DifficultyIsOptional) {
    std::vector<LevelFault> faults;
    const auto scored =
        LevelFile::Parse(R"({"format": 1, "difficulty": 4.25, "layers": []})", "t.json", faults);
    ASSERT_TRUE(scored) << testing::PrintToString(Lines(faults));
    // 4.25 has an exact binary form, so an exact comparison is sound.
    EXPECT_EQ(scored->difficulty, 4.25f);
    const auto plain = LevelFile::Parse(Level("[]"), "t.json", faults);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->difficulty);
}

// The counterpart of the fault table: unusual but valid documents. One point satisfies 3n+1 with n
// = 0, and three points satisfy 3n with n = 1.
TEST(LevelFile, AcceptsTheShapesTheBuilderTakes) {
    INKDOTS_GCC_PR105651_BEGIN
    const std::string texts[] = {
        Level("[]"),                                      // no layers
        Level(R"([{"paths": []}])"),                      // a layer without paths
        Level(R"([{"paths": [{"points": [[5, 5]]}]}])"),  // one point: one dot
        Level(R"([{"paths": [{"isClosed": true, "points": [[0,0],[1,0],[1,1]]}]}])"),
        // An auto-drawn colour layer needs no palette list.
        Level(R"([{"paths": [{"fillColor": true, "autoDraw": true, "points": [[0, 0]]}]}])"),
        // Lists shorter than the swatch row: the swatches they lack are hidden in play.
        Level("[" + std::string(kFill) + ", " + kFill + "]", R"([["F00", "0F0"], ["00F"]])"),
    };
    INKDOTS_GCC_PR105651_END
    for (const std::string& text : texts) {
        std::vector<LevelFault> faults;
        // Both checks are needed: a level that is returned along with a complaint would pass this
        // one and fail the next.
        EXPECT_NE(LevelFile::Parse(text, "t.json", faults), nullptr) << text;
        EXPECT_TRUE(faults.empty()) << testing::PrintToString(Lines(faults));
    }
}

TEST(LevelFile, LastPathOfALayerDecidesItsKind) {
    std::vector<LevelFault> faults;
    // The two layers mirror each other. The first ends with a fill path and counts as a fill
    // layer; the second ends with an outline and does not. One palette list is therefore enough
    // for the level to be accepted.
    const auto level = LevelFile::Parse(
        Level(R"([{"paths": [{"points": [[0, 0]]}, {"fillColor": true, "points": [[0, 0]]}]},
                 {"paths": [{"fillColor": true, "points": [[0, 0]]}, {"points": [[0, 0]]}]}])",
              R"([["F00", "0F0", "00F"]])"),
        "t.json", faults);
    ASSERT_TRUE(level);
    EXPECT_EQ(LevelFile::CountFillLayers(*level), 1);
}

TEST(LevelCatalogue, LoadsGoodLevelsAndReportsEachBadOne) {
    LogCapture log;
    std::vector<LevelFault> faults;
    // Asks for 6 playable levels from a catalogue of 5, which adds one more fault, about the
    // catalogue itself, after those of the entries.
    const Data::LevelData data = LevelCatalogue::Load(kFixtures, 6, &faults);
    ASSERT_EQ(data.lvDataList.size(), 5u);
    EXPECT_TRUE(data.lvDataList[0]);
    // A level that fails to load keeps its place as a null entry, so the levels after it keep
    // their numbers: entry 2 is still level 3.
    EXPECT_FALSE(data.lvDataList[1]);
    EXPECT_TRUE(data.lvDataList[2]);
    EXPECT_FALSE(data.lvDataList[3]);
    EXPECT_FALSE(data.lvDataList[4]);
    const std::vector<std::string> want = {
        kFixtures + "/bad/no_points.json: layer 1, path 1: the path has no points",
        kFixtures + "/missing.json: cannot open: No such file or directory",
        kFixtures +
            "/bad/broken.json: bad JSON at line 4, column 16: unexpected '}'; expected "
            "'[', '{', or a literal",
        kFixtures +
            "/catalogue.json: lists 5 levels, fewer than the 6 playable levels; levels "
            "past 5 are not built",
    };
    EXPECT_EQ(Lines(faults), want);
    EXPECT_EQ(log.Texts(Engine::LogLevel::Error), want);
}

TEST(LevelCatalogue, RefusesEntriesOutsideItsFolder) {
    // Written to the output folder so that the fixtures stay untouched; the folder must exist
    // before the file is written.
    const std::string dir = std::string(INKDOTS_OUTPUT_DIR) + "/level-catalogue";
    std::filesystem::create_directories(dir);
    Data::JsonText::WriteFileAtomic(
        dir + "/catalogue.json",
        R"({"format": 1, "levels": ["../square.json", "/etc/passwd", "a/./b.json", 3]})");
    LogCapture log;
    std::vector<LevelFault> faults;
    // With 0 playable levels the catalogue cannot be too short, so the four faults expected below
    // are those of the four entries: a parent step, an absolute path, a "." step and a number.
    const Data::LevelData data = LevelCatalogue::Load(dir, 0, &faults);
    ASSERT_EQ(data.lvDataList.size(), 4u);
    for (const auto& entry : data.lvDataList) EXPECT_FALSE(entry);
    ASSERT_EQ(faults.size(), 4u);
    // The entry index counts from 0 and the level number from 1, so the first entry appears as
    // entry 0 and level 1.
    EXPECT_EQ(faults[0].Line(), dir +
                                    "/catalogue.json: entry 0 (level 1) must name a level file "
                                    "inside the catalogue's folder");
}

TEST(LevelFileText, PrettyKeepsOrderAndShortFloats) {
    // The ordered type keeps "z" ahead of "a"; the library's default object type would sort the
    // keys.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(R"({"z": 1, "a": [[0.1, 2]]})");
    // These go in as floats. They must be written with the fewest digits that read back as the
    // same float, 0.3 and 0.33333334, not with the longer digits of the widened double.
    doc["a"].push_back(nlohmann::ordered_json::array({0.3f, 1.0f / 3.0f}));
    EXPECT_EQ(Data::JsonText::Pretty(doc),
              "{\n  \"z\": 1,\n  \"a\": [\n    [0.1, 2],\n    [0.3, 0.33333334]\n  ]\n}\n");
}

}  // namespace
