/*
 * Kills a process that keeps exporting one picture, and checks after each kill that every finished
 * file in the folder is complete. The child loops in Exporter and reports each export once it is
 * done. The parent then sorts the folder into temporaries and finished files, and compares the
 * finished ones byte for byte with the same generated picture. A last export, which nothing
 * interrupts, must end up alone in the folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/KillDriver.h"

namespace {

namespace fs = std::filesystem;

// Large enough that a kill often lands inside the write.
std::vector<uint8_t> Picture(uint8_t seed) {
    // Byte i is seed + 7 * i modulo 256: seed 1 gives 1, 8, 15, and index 37 wraps from 260 to 4.
    // The same seed always gives the same bytes, so parent and child can each build the picture
    // for themselves.
    std::vector<uint8_t> bytes(8u << 20);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

bool IsTemporary(const fs::path& file) {
    return file.filename().string().starts_with(".inkdots-export-");
}

[[noreturn]] void Exporter(const std::string& folder, int reportFd) {
    const std::vector<uint8_t> bytes = Picture(1);
    // The count starts at 1 in each run and is reported only after the write returns, so a report
    // of n means n finished exports.
    for (int32_t n = 1;; ++n) {
        Platform::WriteNewFile(folder, "Cat", ".png", bytes);
        TestSupport::Report(reportFd, n);
    }
}

TEST(ExportUnderKillTest, AKilledExportLeavesAWholeFileOrNone) {
    const fs::path folder = TestSupport::FreshFolder("export-under-kill");
    const std::vector<uint8_t> whole = Picture(1);
    const int kills = TestSupport::KillsWanted("INKDOTS_EXPORT_KILLS", 30);
    int half = 0;
    int midWrite = 0;
    int exports = 0;
    // Each run exports from nothing; what a kill leaves is checked, then cleared.
    const TestSupport::KillLoopResult run = TestSupport::KillAndReopen(
        {.seed = 31, .kills = kills, .waitSpan = std::chrono::microseconds(40000)},
        [&](int32_t, int fd) { Exporter(folder.string(), fd); },
        [&](const TestSupport::Kill& kill) -> std::optional<int32_t> {
            exports += kill.reported;
            for (const auto& entry : fs::directory_iterator(folder)) {
                if (IsTemporary(entry.path())) {
                    ++midWrite;
                    continue;  // the next export removes it
                }
                std::ifstream in(entry.path(), std::ios::binary);
                const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                                 std::istreambuf_iterator<char>());
                // Comparing contents also catches a file of full length with wrong bytes, which a
                // size check would miss.
                if (bytes != whole) {
                    ++half;
                    ADD_FAILURE() << "kill " << kill.number << ": " << entry.path() << " has "
                                  << bytes.size() << " of " << whole.size() << " bytes";
                }
                fs::remove(entry.path());
            }
            return 0;
        });
    // One more export clears what the killed runs left.
    const std::string last = Platform::WriteNewFile(folder.string(), "Cat", ".png", {1, 2, 3});
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path(), fs::path(last)) << "left behind";
    std::cout << "exports under kill -9: " << run.kills << " kills, " << exports
              << " exports finished, " << midWrite << " kills inside a write, " << half
              << " half files\n";
}

}  // namespace
