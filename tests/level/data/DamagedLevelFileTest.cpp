/*
 * Feeds the level loader numbers, coordinates, point counts and outlines that are too large, and
 * checks that the level is refused with a fault naming the place. Single levels are built as text
 * by OnePath and go through LevelFile::Parse, while whole packs are read from the fixture folder
 * by LevelCatalogue::Load. Faults come back in a vector that the test owns, and the catalogue
 * tests also look for them in the captured log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/data/LevelFile.h"
#include "tests/support/LogCapture.h"

namespace {

using Data::LevelFault;
using Data::LevelFile;

const std::string kDamaged = std::string(INKDOTS_TEST_FIXTURES) + "/damaged";

std::string Lines(const std::vector<LevelFault>& faults) {
    std::string out;
    // Joining the faults lets one find() succeed whichever line holds the text, so neither order
    // nor extra faults matter to these tests.
    for (const LevelFault& f : faults) out += f.Line() + "\n";
    return out;
}

// A level of one open path holding `points` copies of (x, y).
std::string OnePath(int points, const std::string& xy) {
    // `xy` is pasted as it stands, so it may hold several pairs: 301 copies of two pairs give 602
    // points.
    std::string text = R"({"format": 1, "layers": [{"paths": [{"points": [)";
    for (int i = 0; i < points; ++i) text += (i ? ", " : "") + xy;
    return text + "]}]}]}";
}

TEST(DamagedLevelFileTest, EachBadFileGivesNoLevelAndAFaultThatPlacesIt) {
    struct Case {
        const char* what;
        std::string text;
        std::string expected;  // part of a fault line
    };
    // kMaxPoints + 3 is 100003, or 3 * 33334 + 1, so the count still fits an open path while it
    // passes the limit. Column 20 is where 2e999 starts, counting from 1.
    const std::vector<Case> cases = {
        {"number overflowing a double in a point", OnePath(1, "[1e400, 0]"),
         "t.json: layer 0, path 0: point 0 is beyond the range of a 32-bit float"},
        {"negative overflow", OnePath(1, "[0, -1e400]"), "the number -1e400 is too large"},
        {"overflow as the format", R"({"format": 1e400, "layers": []})", "\"format\""},
        {"overflow in a member nobody reads", R"({"format": 1, "x": 2e999, "layers": []})",
         "t.json: line 1, column 20: the number 2e999 is too large"},
        {"coordinates far outside the picture", OnePath(1, "[400000, 0]"),
         "t.json: layer 0, path 0: point 0 ("},
        {"float-limit coordinates", OnePath(1, "[3.4e38, -3.4e38]"), "lies outside the box"},
        {"more points than a level may hold", OnePath(LevelFile::kMaxPoints + 3, "[0, 0]"),
         "a level may hold at most 100000"},
        {"an outline too long for its dots", OnePath(301, "[-99, -99], [99, 99]"),
         "units long; a level may be at most 20000"},
    };
    for (const Case& c : cases) {
        std::vector<LevelFault> faults;
        EXPECT_EQ(LevelFile::Parse(c.text, "t.json", faults), nullptr) << c.what;
        EXPECT_NE(Lines(faults).find(c.expected), std::string::npos) << c.what << " gave:\n"
                                                                     << Lines(faults);
    }
}

TEST(DamagedLevelFileTest, TheLargestSaneLevelStillLoads) {
    // Strings may hold anything that looks like a number.
    std::string text = OnePath(4, "[100, -100]");
    // Index 1 is just after the opening brace. The escaped quote matters: a scan that took it for
    // the end of the string would meet -1e999 as a bare number.
    text.insert(1, R"("name": "1e400 \" -1e999",)");
    std::vector<LevelFault> faults;
    EXPECT_NE(LevelFile::Parse(text, "t.json", faults), nullptr) << Lines(faults);
}

TEST(DamagedLevelFileTest, OneLevelWithAHugeNumberLeavesTheRestOfThePackPlayable) {
    TestSupport::LogCapture log;
    std::vector<LevelFault> faults;
    const Data::LevelData data = Data::LevelCatalogue::Load(kDamaged + "/pack", 0, &faults);
    ASSERT_EQ(data.lvDataList.size(), 3u);
    EXPECT_NE(data.lvDataList[0], nullptr);
    // The bad level keeps its slot as a null, so the level after it stays at index 2.
    EXPECT_EQ(data.lvDataList[1], nullptr);
    EXPECT_NE(data.lvDataList[2], nullptr);
    EXPECT_EQ(log.Containing(Engine::LogLevel::Error, "huge-number.json: layer 1, path 1: point 0"),
              1u)
        << log.Text();
}

TEST(DamagedLevelFileTest, AnEmptyCatalogueSaysSoNamingItsFile) {
    TestSupport::LogCapture log;
    const Data::LevelData data = Data::LevelCatalogue::Load(kDamaged + "/empty", 0);
    EXPECT_TRUE(data.lvDataList.empty());
    EXPECT_EQ(log.Containing(Engine::LogLevel::Error, "empty/catalogue.json: lists no levels"), 1u)
        << log.Text();
}

}  // namespace
