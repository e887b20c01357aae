/*
 * Checks the names given to pictures from two sides. The first test fills a Localisation in memory
 * and follows PictureName from a translated term down to the plain name. The second leaves
 * PictureName aside and compares the pack's level files with its string tables on disk.
 */
#include "level/data/PictureName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/engine/World.h"

namespace {

TEST(PictureName, TheTablesTranslateWhereTheyCanElseTheFileNames) {
    Engine::World world;
    Engine::Localisation strings(world);
    strings.AddTerm("en", "PICTURE_PEAR", "Pear");
    strings.AddTerm("fr", "PICTURE_PEAR", "Poire");
    ASSERT_TRUE(strings.SetLanguage("fr"));
    Data::LevelDataInfo pear;
    pear.name = "Pear";
    pear.nameKey = "PICTURE_PEAR";
    Data::LevelDataInfo kite;
    kite.name = "Kite";
    kite.nameKey = "PICTURE_KITE";  // no table has it
    Data::LevelDataInfo plain;
    plain.name = "Sun";
    EXPECT_EQ(Data::PictureName(pear, &strings), "Poire");
    EXPECT_EQ(Data::PictureName(kite, &strings), "Kite");
    EXPECT_EQ(Data::PictureName(plain, &strings), "Sun");
    EXPECT_EQ(Data::PictureName(pear, nullptr), "Pear");
    // With neither a key nor a name the answer is an empty string.
    EXPECT_EQ(Data::PictureName(Data::LevelDataInfo{}, &strings), "");
}

// A picture added to the pack without its translations would greet every player abroad in
// English on the completion card. The tables are read as files: a lookup falls back to English.
TEST(PictureName, EveryPackPictureIsNamedInEveryLanguage) {
    const std::filesystem::path content = INKDOTS_CONTENT_DIR;
    std::map<std::string, nlohmann::json> tables;
    for (const auto& entry : std::filesystem::directory_iterator(content / "strings"))
        if (entry.path().extension() == ".json")
            tables[entry.path().stem().string()] =
                nlohmann::json::parse(std::ifstream(entry.path()));
    // Guards against a wrong or nearly empty folder, where the loops below would pass with little
    // or nothing to compare.
    ASSERT_GT(tables.size(), 1u);
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(content / "levels")) {
        if (entry.path().extension() != ".json") continue;
        // With exceptions off, a damaged file parses to a discarded value, which is not an object,
        // so the next line skips it.
        const auto level = nlohmann::json::parse(std::ifstream(entry.path()), nullptr, false);
        if (!level.is_object() || !level.contains("nameKey")) continue;
        ++levels;
        const std::string key = level["nameKey"];
        // `contains` has to come first: the table is const here, and operator[] on a const json
        // must not be given a missing key.
        for (const auto& [language, table] : tables)
            EXPECT_TRUE(table.contains(key) && table[key].is_string() && !table[key].empty())
                << entry.path().filename() << ": no " << language << " name for " << key;
    }
    EXPECT_GT(levels, 0);
}

}  // namespace
