/*
 * Imports SVG pictures named in a tab-separated list and checks the levels and catalogue that come
 * out, then checks the shipped levels against the shipped list. The first two tests write their
 * own small lists and call the import command directly, loading its results through LevelFile. The
 * last one runs no import: it reads the real list and compares its titles with the level files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "level/data/LevelFile.h"
#include "tools/ImportSvgCommand.h"
#include "tools/pack/Difficulty.h"

namespace {

namespace fs = std::filesystem;

// A candidate list with subjects, a row left out with its reason and a row the importer
// rejects: the rows left out are skipped, every level is scored and the catalogue lists
// them all.
TEST(ImportSvgList, SkipsRowsLeftOutAndScoresEveryLevel) {
    const fs::path dir = fs::path(INKDOTS_OUTPUT_DIR) / "import-svg-list";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path list = dir / "list.tsv";
    // The stream closes at the end of the statement, so the list is complete before the command
    // reads it. A missing last field (smile) and an empty one (grin) both mean the row is kept.
    // Scribble and doodle share a source that fails, but only scribble gives a reason to leave it
    // out.
    std::ofstream(list) << "name\tsource_id\tgroup\tsubgroup\tleft_out\n"
                           "smile\tfix:face\tpeople\tface\n"
                           "grin\tfix:face\tpeople\tface\t\n"
                           "scribble\tfix:broken\tobjects\twriting\ttext is not handled\n"
                           "doodle\tfix:broken\tobjects\twriting\n";
    std::ostringstream out, err;
    Tools::Context context{out, err, ""};
    const fs::path levels = dir / "levels";
    // A picture the importer rejects does not fail the whole run.
    ASSERT_EQ(Tools::ImportSvgCommand(
                  {"--list", list.string(), "--svg-dir",
                   std::string(INKDOTS_TEST_FIXTURES) + "/svg", "--out", levels.string()},
                  context),
              Tools::kOk)
        << err.str();
    // Smile, grin and doodle are tried and doodle fails, hence 2 of 3. Scribble is not among the
    // 3; it is the 1 listed as left out.
    EXPECT_NE(out.str().find("2 of 3 pictures converted"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("1 listed as left out; left out: Doodle\n"), std::string::npos)
        << out.str();

    std::vector<Data::LevelFault> faults;
    const std::vector<std::string> entries =
        Data::LevelCatalogue::ReadList((levels / "catalogue.json").string(), faults);
    // The list names smile first, so the catalogue does not follow the order of the rows.
    EXPECT_EQ(entries, (std::vector<std::string>{"grin.json", "smile.json"}));
    for (const std::string& entry : entries) {
        const auto level = Data::LevelFile::Load((levels / entry).string(), faults);
        ASSERT_TRUE(level) << entry;
        ASSERT_TRUE(level->difficulty) << entry;
        // The score is measured again from the loaded level, so the stored number must match what
        // the file itself holds.
        EXPECT_FLOAT_EQ(*level->difficulty, Pack::DifficultyScore(Pack::MeasureLevel(*level)));
    }
    EXPECT_TRUE(faults.empty());
}

}  // namespace

namespace {

// A list's title is the name players read, over the art's lower-case annotation; a row
// without one takes the annotation.
TEST(ImportSvgList, AListedTitleWinsOverTheAnnotation) {
    const fs::path dir = fs::path(INKDOTS_OUTPUT_DIR) / "import-svg-title";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path list = dir / "list.tsv";
    // Smile needs the empty left_out field so that its title falls in the sixth column.
    std::ofstream(list) << "name\tsource_id\tgroup\tsubgroup\tleft_out\ttitle\n"
                           "smile\tfix:face\tpeople\tface\t\tMount Smile\n"
                           "grin\tfix:face\tpeople\tface\n";
    const fs::path names = dir / "names.json";
    // The hexcode matches the part of source_id after "fix:", so both rows find this same
    // annotation.
    std::ofstream(names) << R"([{"hexcode": "face", "annotation": "mount smile"}])";
    std::ostringstream out, err;
    Tools::Context context{out, err, ""};
    const fs::path levels = dir / "levels";
    ASSERT_EQ(Tools::ImportSvgCommand({"--list", list.string(), "--svg-dir",
                                       std::string(INKDOTS_TEST_FIXTURES) + "/svg", "--names",
                                       names.string(), "--out", levels.string()},
                                      context),
              Tools::kOk)
        << err.str();
    std::vector<Data::LevelFault> faults;
    const auto smile = Data::LevelFile::Load((levels / "smile.json").string(), faults);
    const auto grin = Data::LevelFile::Load((levels / "grin.json").string(), faults);
    ASSERT_TRUE(smile && grin);
    // The listed title is kept as typed, while the annotation only has its first letter raised:
    // "Mount Smile" against "Mount smile".
    EXPECT_EQ(smile->name, "Mount Smile");
    EXPECT_EQ(grin->name, "Mount smile");
}

// The shipped pack keeps the titles its list gives, so `make content` writes them again.
TEST(ImportSvgList, TheShippedLevelsCarryTheListsTitles) {
    std::vector<Tools::Picture> pictures;
    std::string error;
    ASSERT_TRUE(
        Tools::ReadList(std::string(INKDOTS_CONTENT_DIR) + "/../tools/svg/openmoji-candidates.tsv",
                        ".", pictures, error))
        << error;
    int titled = 0;
    for (const Tools::Picture& p : pictures) {
        // Rows without a title of their own are passed over, as their names come from elsewhere.
        if (!p.titleListed) continue;
        ++titled;
        std::vector<Data::LevelFault> faults;
        const auto level = Data::LevelFile::Load(
            std::string(INKDOTS_CONTENT_DIR) + "/levels/" + Tools::Slug(p.name) + ".json", faults);
        // A level that is missing ends the test here, while a wrong title is recorded and the loop
        // goes on.
        ASSERT_TRUE(level) << p.name;
        EXPECT_EQ(level->name, p.title);
    }
    // Without this the test would pass having compared nothing, if no row had a title.
    EXPECT_GE(titled, 1);
}

}  // namespace
