/*
 * Saves the window place over and over in a process that gets killed, and reads the file back
 * after each kill. The driver reports a step only once its save has returned, so a kill can fall
 * between the two and leave the file one step ahead of the last report. The check therefore
 * accepts the reported step or the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "backends/sdl/WindowPlacement.h"
#include "tests/support/KillDriver.h"

namespace {

namespace fs = std::filesystem;

// Step i saves the window at x = i; the file is written beside and renamed over.
[[noreturn]] void Driver(const std::string& path, int32_t first, int reportFd) {
    for (int32_t i = first;; ++i) {
        std::string error;
        if (!Backend::WriteWindowPlace(path, {{i % 90000, 40, 405, 720}, i % 2 == 0}, error))
            ::_exit(4);
        TestSupport::Report(reportFd, i);
    }
}

TEST(WindowPlaceUnderKillTest, TheFileHoldsTheLastPlaceSavedOrTheNextNeverHalfWritten) {
    const fs::path dir = TestSupport::FreshFolder("window-place-under-kill");
    const std::string path = (dir / "window.ini").string();
    const int kills = TestSupport::KillsWanted("INKDOTS_SERVICE_KILLS", 40);
    const TestSupport::KillLoopResult run = TestSupport::KillAndReopen(
        {.seed = 37, .kills = kills, .waitSpan = std::chrono::microseconds(5000)},
        [&](int32_t first, int fd) { Driver(path, first, fd); },
        [&](const TestSupport::Kill& kill) -> std::optional<int32_t> {
            const int32_t committed = kill.reported;
            std::string error;
            const auto place = Backend::ReadWindowPlace(path, error);
            const int32_t found = place ? place->rect.x : 0;
            // The full-screen flag must belong to the same step as x, which would expose a mix of
            // two saves. Its parity survives the wrap of x because 90000 is even.
            const bool sound = error.empty() &&
                               (found == committed % 90000 || found == (committed + 1) % 90000) &&
                               (!place || place->fullscreen == (found % 2 == 0));
            EXPECT_TRUE(sound) << "kill " << kill.number << ": step " << committed
                               << " saved, found " << found << " " << error;
            if (!sound) return std::nullopt;
            // After report 41, x = 42 means that step 42 was saved but not reported, so 42 is
            // returned.
            return found == (committed + 1) % 90000 ? committed + 1 : committed;
        });
    std::cout << "window place under kill -9: " << run.kills << " kills, " << run.committed
              << " saves, " << run.faulted << " places lost or half-written\n";
}

}  // namespace
