/*
 * Checks that a file is read whole up to a byte limit and that what is too large or not a regular
 * file is refused with an error naming its path. A missing file is a separate outcome: it gives
 * nullopt, while an empty file gives an empty string. ErrorOf turns a refusal into text so that
 * the cases can compare messages.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

class ReadFileWithinTest : public ::testing::Test {
protected:
    ReadFileWithinTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(INKDOTS_OUTPUT_DIR) / "read-file-within" / info->name();
        fs::remove_all(root);
        fs::create_directories(root);
    }
    // The error the reader gives for `path`, or "" when it reads.
    static std::string ErrorOf(const fs::path& path, size_t limit) {
        try {
            // The result is dropped, so a missing file, which does not throw, also ends in the
            // empty string below.
            Platform::ReadFileWithin(path.string(), limit);
        } catch (const Platform::FileError& e) {
            return e.what();
        }
        return "";
    }
    fs::path root;
};

TEST_F(ReadFileWithinTest, AFileUpToItsLimitIsReadWholeAndAMissingOneIsNone) {
    std::ofstream(root / "ten") << "0123456789";
    // Ten bytes against a limit of ten: the limit itself is still allowed, and the eleven-byte
    // file of the next test is the first to be refused.
    EXPECT_EQ(Platform::ReadFileWithin((root / "ten").string(), 10), "0123456789");
    std::ofstream(root / "empty");
    EXPECT_EQ(Platform::ReadFileWithin((root / "empty").string(), 10), "");
    EXPECT_EQ(Platform::ReadFileWithin((root / "missing").string(), 10), std::nullopt);
    // A link to a regular file is that file.
    fs::create_symlink(root / "ten", root / "link");
    EXPECT_EQ(Platform::ReadFileWithin((root / "link").string(), 10), "0123456789");
}

TEST_F(ReadFileWithinTest, WhatIsNotASmallRegularFileIsRefusedWithItsName) {
    std::ofstream(root / "eleven") << "0123456789A";
    // The link is followed and its target judged. Reading /dev/zero never reaches an end, so it
    // has to be refused by its type.
    fs::create_symlink("/dev/zero", root / "zero");
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);  // no writer: a blocking open waits
    fs::create_directories(root / "folder");
    // Sparse: a large size that takes no room.
    { std::ofstream(root / "huge"); }
    fs::resize_file(root / "huge", 8ull << 30);
    const struct {
        const char* name;
        const char* says;
    } cases[] = {{"eleven", ": 11 bytes, over its limit of 10"},
                 {"huge", ": 8589934592 bytes, over its limit of 10"},
                 {"zero", ": not a regular file"},
                 {"fifo", ": not a regular file"},
                 {"folder", ": not a regular file"}};
    for (const auto& c : cases) {
        const std::string error = ErrorOf(root / c.name, 10);
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the path and reason but may go on after them.
        EXPECT_EQ(error.rfind((root / c.name).string() + c.says, 0), 0u) << c.name << ": " << error;
    }
}

TEST_F(ReadFileWithinTest, AFileThatReportsNoSizeStillStopsAtTheLimit) {
    // Files of /proc and /sys say 0 bytes and then give text.
    EXPECT_NE(Platform::ReadFileWithin("/proc/self/status", 1u << 20)->find("Pid:"),
              std::string::npos);
    // A reported size of 0 passes any check made beforehand, so the limit has to hold during the
    // read. The message gives no total because none is known.
    const std::string error = ErrorOf("/proc/self/status", 16);
    EXPECT_NE(error.find("/proc/self/status: over its limit of 16 bytes"), std::string::npos)
        << error;
}

}  // namespace
