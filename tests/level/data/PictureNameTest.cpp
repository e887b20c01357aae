/*
 * Checks the order in which a picture's title is looked up: the translation for its key in the
 * current language, then the name from the level file, then an empty string.
 */
#include "level/data/PictureName.h"

#include <gtest/gtest.h>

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
    // Without tables the key cannot be looked up, so a null pointer falls back to the file's name.
    EXPECT_EQ(Data::PictureName(pear, nullptr), "Pear");
    EXPECT_EQ(Data::PictureName(Data::LevelDataInfo{}, &strings), "");
}

}  // namespace
