#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "platform/engine/GccFalsePositives.h"
#include "sandbox/notifications/SandboxNotifications.h"
#include "tests/support/KillDriver.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using Sandbox::SandboxNotifications;

constexpr int32_t kRound = 50;

// The list step `last` leaves: the round's reminders in order ("n{i}"), the list cancelled
// at each round's start so it stays short.
int32_t RoundStart(int32_t last) {
    return last < kRound ? 1 : last - last % kRound;
}

// Step i schedules reminder "n{i}" a long way ahead and saves the list; every kRound steps the
// pending list is cancelled first.
INKDOTS_GCC_PR105651_BEGIN
[[noreturn]] void Driver(const std::string& dir, int32_t first, int reportFd) {
    SandboxNotifications scheduler(dir, nullptr);
    for (int32_t i = first;; ++i) {
        if (i % kRound == 0) scheduler.Initialize(true);
        scheduler.Schedule({"n" + std::to_string(i), "text", 1e6, "icon_0", "icon_1", ""});
        scheduler.Deliver();
        TestSupport::Report(reportFd, i);
    }
}
INKDOTS_GCC_PR105651_END

// The last step the saved list shows, when it is one whole round in order; else -1.
int32_t LastStep(const std::vector<Sandbox::PendingNotification>& list) {
    if (list.empty()) return 0;
    const int32_t last = std::atoi(list.back().title.c_str() + 1);
    const int32_t start = RoundStart(last);
    if (static_cast<int32_t>(list.size()) != last - start + 1) return -1;
    INKDOTS_GCC_PR105651_BEGIN
    for (size_t j = 0; j < list.size(); ++j)
        if (list[j].title != "n" + std::to_string(start + static_cast<int32_t>(j)) ||
            list[j].text != "text" || list[j].largeIcon != "icon_1")
            return -1;
    INKDOTS_GCC_PR105651_END
    return last;
}

TEST(NotificationsUnderKillTest, TheSavedListIsTheLastOneSavedOrTheNextNeverHalfWritten) {
    const fs::path dir = TestSupport::FreshFolder("notifications-under-kill");
    const int kills = TestSupport::KillsWanted("INKDOTS_SERVICE_KILLS", 40);
    const TestSupport::KillLoopResult run = TestSupport::KillAndReopen(
        {.seed = 31, .kills = kills, .waitSpan = std::chrono::microseconds(20000)},
        [&](int32_t first, int fd) { Driver(dir.string(), first, fd); },
        [&](const TestSupport::Kill& kill) -> std::optional<int32_t> {
            int32_t found = -1;
            try {
                found = LastStep(SandboxNotifications::Read(dir.string()));
            } catch (const std::exception& e) {
                ADD_FAILURE() << "kill " << kill.number << ": " << e.what();
            }
            const bool sound = found == kill.reported || found == kill.reported + 1;
            EXPECT_TRUE(sound) << "kill " << kill.number << ": step " << kill.reported
                               << " saved, found " << found;
            if (!sound) return std::nullopt;
            return std::max(kill.reported, found);
        });
    EXPECT_FALSE(fs::exists(dir / "notifications.json.damaged"));
    std::cout << "notifications under kill -9: " << run.kills << " kills, " << run.committed
              << " saves, " << run.faulted << " lists lost or half-written\n";
}

}  // namespace
