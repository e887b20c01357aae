// Content loads in the same order on every machine, and a folder that cannot be read says so.
#include "engine/util/Folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/ThrowawayFolder.h"
#include "platform/engine/Log.h"

namespace {

TEST(FilesInFolder, TheFilesOfOneKindSortedByName) {
    App::ThrowawayFolder folder("inkdots-folder-test");
    for (const char* name : {"level_10.json", "level_2.json", "notes.txt", "a.json"})
        std::ofstream(std::filesystem::path(folder.Path()) / name) << "{}";
    const auto files = Engine::FilesInFolder(folder.Path(), ".json", "test");
    ASSERT_TRUE(files);
    std::vector<std::string> names;
    for (const auto& f : *files) names.push_back(f.filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"a.json", "level_10.json", "level_2.json"}));
}

TEST(FilesInFolder, AFolderThatCannotBeReadIsNamedByItsReader) {
    std::vector<std::string> lines;
    auto old = Engine::Log::SetSink(
        [&](Engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    const auto files = Engine::FilesInFolder("/nonexistent/inkdots", ".json", "catalogue");
    Engine::Log::SetSink(old);
    EXPECT_FALSE(files);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("catalogue: cannot read the folder /nonexistent/inkdots"),
              std::string::npos)
        << lines[0];
}

}  // namespace
