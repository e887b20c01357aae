/*
 * Runs the tool's check and path edit on levels holding huge or far-off coordinates, and expects a
 * message naming layer, path and point, with the file unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "level/data/JsonText.h"
#include "level/data/LevelFile.h"
#include "tools/Command.h"

namespace {

namespace fs = std::filesystem;

const std::string kDamaged = std::string(INKDOTS_TEST_FIXTURES) + "/damaged";

TEST(DamagedLevelToolTest, CheckAndPathEditsReportHugeAndFarValuesAndLeaveTheFile) {
    const fs::path dir = fs::path(INKDOTS_OUTPUT_DIR) / "damaged-level-tool";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string huge = (dir / "huge-number.json").string();
    // The edit below could write to this file, so it works on a copy. copy_file throws if the
    // target exists, which is why the directory is emptied first.
    fs::copy_file(kDamaged + "/pack/huge-number.json", huge);
    const std::string before = Data::JsonText::ReadFile(huge, Data::LevelFile::kMaxFileBytes);
    std::ostringstream out, err;
    Tools::Context context{out, err, dir.string()};

    EXPECT_EQ(Tools::Run({"level", "check", huge, kDamaged + "/far-away.json"}, context), 1);
    EXPECT_NE(err.str().find(huge + ": layer 1, path 1: point 0 is beyond the range"),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("far-away.json: layer 0, path 0: point 1 ("), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("far-away.json: the paths are"), std::string::npos) << err.str();

    // The check's message begins with the same file, layer and path, so without this reset it
    // would satisfy the search after the edit.
    err.str("");
    EXPECT_EQ(Tools::Run({"path", "close", huge, "1", "1"}, context), 1);
    EXPECT_NE(err.str().find(huge + ": layer 1, path 1"), std::string::npos) << err.str();
    EXPECT_EQ(Data::JsonText::ReadFile(huge, Data::LevelFile::kMaxFileBytes), before);
}

}  // namespace
