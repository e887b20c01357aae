/*
 * Runs Data::PlayerLevels on a real folder under the system's temporary directory, which the
 * fixture clears before and after each test. The tests add levels as JSON text, then look both at
 * what the class lists and at the files it leaves. They cover the life of a drawing, refused
 * texts, a full folder, and stray files placed beside the good ones.
 */
#include "level/data/PlayerLevels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "level/data/LevelFile.h"

namespace {

namespace fs = std::filesystem;

// The smallest playable level: one outline path and one fill layer with its colours.
const std::string kLevel = R"({
  "format": 1, "name": "Cat",
  "layers": [
    {"paths": [{"points": [[0, 0], [1, 0], [1, 1], [0, 1], [-1, 1], [-1, 0]], "isClosed": true}]},
    {"paths": [{"points": [[0.2, 0.2], [0.4, 0.2], [0.6, 0.2], [0.8, 0.2]], "fillColor": true}]}
  ],
  "palette": [["FF0000", "00FF00", "0000FF"]]
})";

struct PlayerLevelsTest : ::testing::Test {
    // The test's name is part of the path, so tests of this fixture do not meet in one folder.
    std::string dir =
        (fs::temp_directory_path() /
         ("player-levels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
          ::testing::UnitTest::GetInstance()->current_test_info()->name()))
            .string();
    // Clears what an interrupted run may have left. remove_all does not mind a missing path, and
    // PlayerLevels starts with no folder there.
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(PlayerLevelsTest, KeepsRenamesAndDeletesUnderIdsOfTheirOwn) {
    Data::PlayerLevels levels(dir);
    const int first = levels.Add(kLevel);
    const int second = levels.Add(kLevel);
    EXPECT_GE(first, Data::PlayerLevels::kFirstId);
    EXPECT_EQ(second, first + 1);
    EXPECT_TRUE(fs::exists(dir + "/levels/drawing_" + std::to_string(first) + ".json"));
    ASSERT_EQ(levels.List().size(), 2u);
    EXPECT_EQ(levels.List()[0].title, "Cat");

    // Shows how a title is tidied: the spaces and the tab at the ends go, and the newline with the
    // escape character after it becomes one space. The printable rest, "]0;the cat", stays as
    // text.
    levels.Rename(first, "  Tom\n\x1b]0;the cat\t ");
    EXPECT_EQ(levels.List()[0].title, "Tom ]0;the cat");
    ASSERT_TRUE(levels.Load(first));
    EXPECT_EQ(levels.Load(first)->dataInfos.size(), 2u);

    EXPECT_TRUE(levels.Remove(first));
    EXPECT_FALSE(levels.Remove(first));
    ASSERT_EQ(levels.List().size(), 1u);
    EXPECT_EQ(levels.List()[0].id, second);
    // A new id never reuses one still in use.
    EXPECT_EQ(levels.Add(kLevel), second + 1);
}

TEST_F(PlayerLevelsTest, AnUnplayableLevelIsRefusedAndNothingIsWritten) {
    Data::PlayerLevels levels(dir);
    // A cut object, a level without layers, and a text one byte over the size limit.
    for (const std::string& text : {std::string("{"), std::string(R"({"format": 1, "layers": []})"),
                                    std::string(Data::LevelFile::kMaxFileBytes + 1, ' ')}) {
        EXPECT_THROW(levels.Add(text), Data::KeepError);
    }
    // Either no folder or an empty one will do. The order matters, as is_empty throws when the
    // path does not exist.
    EXPECT_FALSE(fs::exists(dir + "/levels") && !fs::is_empty(dir + "/levels"));
}

// A full folder refuses the next drawing with the count for the player's sentence, and the
// files there stay as they were.
TEST_F(PlayerLevelsTest, AFullFolderRefusesTheNextDrawingSayingHowMany) {
    Data::PlayerLevels levels(dir);
    const int first = levels.Add(kLevel);
    const fs::path firstFile =
        fs::path(levels.Folder()) / ("drawing_" + std::to_string(first) + ".json");
    ASSERT_TRUE(fs::exists(firstFile));
    // Copies files instead of calling Add each time. Counting starts at 1 because the first
    // drawing is already there, which makes exactly kMaxLevels files.
    for (int i = 1; i < Data::PlayerLevels::kMaxLevels; ++i)
        fs::copy_file(firstFile, fs::path(levels.Folder()) /
                                     ("drawing_" + std::to_string(first + i) + ".json"));
    try {
        levels.Add(kLevel);
        FAIL() << "a full folder took one more";
    } catch (const Data::KeepError& e) {
        EXPECT_EQ(e.term, Data::KeepError::kFullTerm);
        EXPECT_EQ(e.values.at("COUNT"), std::to_string(Data::PlayerLevels::kMaxLevels));
    }
    // Still the limit, so the refused drawing left no file that counts as a level.
    EXPECT_EQ(levels.Ids().size(), static_cast<size_t>(Data::PlayerLevels::kMaxLevels));
}

TEST_F(PlayerLevelsTest, DamagedAndForeignFilesAreLeftOut) {
    Data::PlayerLevels levels(dir);
    const int good = levels.Add(kLevel);
    // The right kind of name with broken content. The temporary stream closes at the end of the
    // statement, so the text is on disk before List runs.
    std::ofstream(dir + "/levels/drawing_" + std::to_string(good + 1) + ".json") << "{ cut";
    std::ofstream(dir + "/levels/drawing_5.json") << kLevel;  // a pack-range id: not ours
    std::ofstream(dir + "/levels/notes.json") << kLevel;
    // A directory whose name fits the pattern must not be taken for a drawing.
    fs::create_directory(dir + "/levels/drawing_" + std::to_string(good + 2) + ".json");
    const auto list = levels.List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, good);
}

}  // namespace
