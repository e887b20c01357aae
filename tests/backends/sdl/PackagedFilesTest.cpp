/*
 * Tests copying the files named in a manifest from a packed folder to an output folder. The
 * fixture lays out a small packed tree on disk, each test writes its own manifest into it, and
 * CopyPackedFiles either copies the files or returns false with a message that says which entry
 * stopped it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "backends/sdl/PackagedFiles.h"

namespace {

namespace fs = std::filesystem;

class PackagedFilesTest : public ::testing::Test {
protected:
    // The folder carries the test's name, so tests do not share files, and it is emptied first so
    // that output from an earlier run cannot satisfy a check. `out` is not created here: the copy
    // has to make it and its subfolders.
    PackagedFilesTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(INKDOTS_OUTPUT_DIR) / "backend" / info->name();
        fs::remove_all(root);
        fs::create_directories(root / "packed" / "levels");
        Write(root / "packed" / "levels" / "one.json", "{\"format\": 1}");
        Write(root / "packed" / "pens.json", "[]");
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call reads it.
    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path root;
};

TEST_F(PackagedFilesTest, TheManifestsFilesAreCopiedOutWithTheirFolders) {
    // The manifest mixes a CRLF ending, a blank line and a plain LF. A carriage return left on the
    // name would make the first file impossible to find.
    Write(root / "packed" / "manifest.txt", "levels/one.json\r\n\npens.json\n");
    std::string error;
    ASSERT_TRUE(Backend::CopyPackedFiles((root / "packed").string(), "manifest.txt",
                                         (root / "out").string(), error))
        << error;
    EXPECT_EQ(Read(root / "out" / "levels" / "one.json"), "{\"format\": 1}");
    EXPECT_EQ(Read(root / "out" / "pens.json"), "[]");
    EXPECT_TRUE(Backend::PrivateStorageFolder().empty()) << "the desktop has none";
}

TEST_F(PackagedFilesTest, AMissingFileOrAPathThatClimbsOutStopsTheCopyNamingIt) {
    // A missing file is reported by its name, a refused path by manifest name and line, counted
    // from 1: `/etc/passwd` is the second line, hence `manifest.txt:2`.
    const struct {
        const char* manifest;
        const char* says;
    } cases[] = {
        {"pens.json\nlevels/two.json\n", "levels/two.json"},
        {"../secret\n", "manifest.txt:1"},
        {"pens.json\n/etc/passwd\n", "manifest.txt:2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.manifest);
        Write(root / "packed" / "manifest.txt", c.manifest);
        std::string error;
        EXPECT_FALSE(Backend::CopyPackedFiles((root / "packed").string(), "manifest.txt",
                                              (root / "out").string(), error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(Backend::CopyPackedFiles((root / "packed").string(), "absent.txt",
                                          (root / "out").string(), error));
    EXPECT_NE(error.find("absent.txt"), std::string::npos) << error;
}

}  // namespace
