/*
 * Covers the way from palette text to colours: parsing hex strings, reading colour records from
 * JSON, and grouping them into sets of three. ColorData holds the state in between: Convert fills
 * `colors` from a file under dataFolder, and Export turns each record into one entry of
 * `colorInfos`. Tests of Export alone set `colors` by hand and skip Convert. Failures differ by
 * stage: a bad colour string becomes transparent black, while a bad file throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "level/palette/ColorData.h"
#include "level/palette/HtmlColor.h"
#include "level/palette/JsonHelper.h"

namespace {

using Data::ColorCodeHtml;
using Data::ColorData;
using Engine::Color;

const std::string kFixtures = std::string(INKDOTS_TEST_FIXTURES) + "/levels";

TEST(LevelPalette, HtmlColoursInEveryCssLength) {
    struct Case {
        const char* text;
        bool ok;
        Color color;
    };
    // Short forms double each digit, so the 8 in "#F008" becomes 0x88, which is 136 / 255. Only 3,
    // 4, 6 or 8 digits after the "#" are taken, hence the refusal of 5 and 7.
    const Case cases[] = {
        {"#F00", true, {1, 0, 0, 1}},
        {"#F008", true, {1, 0, 0, 0x88 / 255.0f}},
        {"#00ff00", true, {0, 1, 0, 1}},
        {"#0000FF80", true, {0, 0, 1, 128 / 255.0f}},
        {"#1a2B3c", true, {0x1a / 255.0f, 0x2b / 255.0f, 0x3c / 255.0f, 1}},
        {"#", false, {0, 0, 0, 0}},
        {"#12345", false, {0, 0, 0, 0}},
        {"#GG0000", false, {0, 0, 0, 0}},
        {"FF0000", false, {0, 0, 0, 0}},
        {"#FF00001", false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Color got;
        EXPECT_EQ(Data::HtmlColor::TryParse(c.text, got), c.ok) << c.text;
        // Checked for refused texts as well: a failed parse must leave transparent black in the
        // output.
        EXPECT_EQ(got, c.color) << c.text;
    }
    EXPECT_EQ(Data::HtmlColor::FromHex(""), (Color{0, 0, 0, 0}));
    // 0.5 * 255 is 127.5 and comes out as 80, so the channel is rounded and not cut off. An alpha
    // of 1 is left out of the text, and any other alpha here adds two digits.
    EXPECT_EQ(Data::HtmlColor::ToHex({1, 0.5f, 0, 1}), "FF8000");
    EXPECT_EQ(Data::HtmlColor::ToHex({0, 0, 1, 128 / 255.0f}), "0000FF80");
}

ColorCodeHtml Record(std::initializer_list<const char*> values) {
    ColorCodeHtml record;
    int i = 0;
    // At() counts from 0, so the first value lands in c1 and the ninth in c9. Members past the end
    // of the list keep their default.
    for (const char* v : values) record.At(i++) = v;
    return record;
}

TEST(LevelPalette, ExportTakesFullGroupsOnly) {
    struct Case {
        const char* name;
        ColorCodeHtml record;
        size_t sets;
        const char* secondFirst;  // c-value that the second set starts with
    };
    // The first three values always form a set. Each later group of three counts only when all its
    // values are filled, and a skipped group leaves no gap: with c4-c6 empty, c7 starts the second
    // set.
    const Case cases[] = {
        {"first group only", Record({"F00", "0F0", "00F"}), 1, nullptr},
        {"first group built even when empty", Record({}), 1, nullptr},
        {"c4-c6 empty, c7-c9 moves up",
         Record({"F00", "0F0", "00F", "", "", "", "111", "222", "333"}), 2, "111"},
        {"c5 alone empty skips the group",
         Record({"F00", "0F0", "00F", "444", "", "666", "", "", ""}), 1, nullptr},
        {"all five groups",
         Record({"1", "1", "1", "2", "2", "2", "3", "3", "3", "4", "4", "4", "5", "5", "5"}), 5,
         "2"},
    };
    for (const Case& c : cases) {
        ColorData data;
        data.colors = {c.record};
        data.Export();
        ASSERT_EQ(data.colorInfos.size(), 1u) << c.name;
        const auto& sets = data.colorInfos[0].levelColors;
        ASSERT_EQ(sets.size(), c.sets) << c.name;
        for (const auto& set : sets) EXPECT_EQ(set.colors.size(), 3u) << c.name;
        if (c.secondFirst) {
            // Both sides go through FromHex, so the check also holds for "2", which is not a valid
            // colour; it is the set count that proves the grouping there.
            EXPECT_EQ(sets[1].colors[0], Data::HtmlColor::FromHex(c.secondFirst)) << c.name;
        }
    }
    ColorData empty;
    empty.colors = {Record({})};
    empty.Export();
    EXPECT_EQ(empty.colorInfos[0].levelColors[0].colors[0], (Color{0, 0, 0, 0}));
}

TEST(LevelPalette, ConvertThenExportKeepsFileOrder) {
    ColorData data;
    // Convert reads Data/ColorData.json below this folder, as the paths in the failure messages
    // further down show.
    data.dataFolder = kFixtures + "/palette";
    data.Convert();
    ASSERT_EQ(data.colors.size(), 3u);
    EXPECT_EQ(data.colors[1].c7, "abc");
    EXPECT_EQ(data.colors[2].c15, "");  // a missing member reads as empty
    data.Export();
    ASSERT_EQ(data.colorInfos.size(), 3u);
    const auto& first = data.colorInfos[0].levelColors;
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].colors[0], (Color{1, 0, 0, 1}));
    EXPECT_EQ(first[0].colors[1], (Color{0, 1, 0, 1}));
    EXPECT_EQ(first[0].colors[2], (Color{0, 0, 1, 128 / 255.0f}));
    // Record 2: c7-c9 and c13-c15 are full, c10-c12 is not.
    ASSERT_EQ(data.colorInfos[1].levelColors.size(), 3u);
    // Skipped groups close up, so set 2 is c13-c15 and its last colour is c15.
    EXPECT_EQ(data.colorInfos[1].levelColors[2].colors[2], (Color{1, 1, 0, 1}));
    EXPECT_EQ(data.colorInfos[1].levelColors[0].colors[1],
              (Color{0x22 / 255.0f, 0x22 / 255.0f, 0x22 / 255.0f, 0x22 / 255.0f}));
    // Record 3: unparsable strings give transparent black.
    for (const Color& c : data.colorInfos[2].levelColors[0].colors)
        EXPECT_EQ(c, (Color{0, 0, 0, 0}));
}

TEST(LevelPalette, ConvertFailureNamesTheFileAndKeepsColors) {
    struct Case {
        std::string folder;
        std::string message;
    };
    const Case cases[] = {
        {kFixtures + "/palette-broken",
         kFixtures + "/palette-broken/Data/ColorData.json: line 2, column 19: unexpected '}'; "
                     "expected string literal"},
        {kFixtures + "/no-such-folder",
         kFixtures + "/no-such-folder/Data/ColorData.json: cannot open"},
    };
    for (const Case& c : cases) {
        ColorData data;
        // A record put in beforehand shows whether a failed Convert has touched the list.
        data.colors = {Record({"F00"})};
        data.dataFolder = c.folder;
        try {
            data.Convert();
            ADD_FAILURE() << c.folder << ": Convert did not fail";
        } catch (const std::runtime_error& e) {
            // rfind with position 0 matches only at the start, so the message must begin with the
            // file's path, while any detail after the expected text is left open.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
        ASSERT_EQ(data.colors.size(), 1u);
        EXPECT_EQ(data.colors[0].c1, "F00");
    }
}

TEST(LevelPalette, FromJsonRefusesOtherShapes) {
    // Member names are case-sensitive, so "items" does not stand in for "Items". A number where a
    // colour string belongs is refused and not converted.
    EXPECT_THROW(Data::JsonHelper::FromJson<ColorCodeHtml>(R"({"items": []})"),
                 nlohmann::json::exception);
    EXPECT_THROW(Data::JsonHelper::FromJson<ColorCodeHtml>(R"({"Items": [{"c1": 5}]})"),
                 nlohmann::json::exception);
    EXPECT_EQ(Data::JsonHelper::FromJson<ColorCodeHtml>(R"({"Items": []})").size(), 0u);
}

}  // namespace
