#include "sandbox/notifications/SandboxNotifications.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/AppSandbox.h"
#include "tests/support/FixedClock.h"
#include "tests/support/LogCapture.h"

namespace {

using Sandbox::PendingNotification;
using Sandbox::SandboxNotifications;
using TestSupport::FixedClock;

Platform::LocalNotification In(double seconds, std::string title) {
    return {std::move(title), "text", seconds, "icon_0", "icon_1", ""};
}

std::vector<std::string> Titles(const std::vector<PendingNotification>& list) {
    std::vector<std::string> out;
    for (const auto& n : list) out.push_back(n.title);
    return out;
}

TEST(SandboxNotifications, ThePendingListOutlivesTheGameAndACancellingStartEmptiesIt) {
    TestSupport::AppSandbox app("notifications");
    FixedClock clock(FixedClock::Local(2026, 12, 24, 20, 30));
    const std::string dir = app.dataDir.string();
    {
        SandboxNotifications scheduler(dir, nullptr);
        scheduler.Schedule(In(3600, "later"));
        scheduler.Schedule(In(60, "soon"));
    }
    EXPECT_EQ(Titles(SandboxNotifications::Read(dir)), (std::vector<std::string>{"soon", "later"}));
    EXPECT_FALSE(std::filesystem::exists(app.dataDir / "notifications.json.tmp"));
    {
        SandboxNotifications scheduler(dir, nullptr);
        EXPECT_EQ(scheduler.Pending().size(), 2u);
        scheduler.Initialize(false);
        EXPECT_EQ(scheduler.Pending().size(), 2u);
        scheduler.Initialize(true);
        scheduler.Deliver();
        EXPECT_TRUE(SandboxNotifications::Read(dir).empty());
    }
}

TEST(SandboxNotifications, WhatFallsDueIsShownOnceAndLoggedAndWithoutANotifierOnlyLogged) {
    for (const bool desktop : {true, false}) {
        SCOPED_TRACE(desktop);
        TestSupport::AppSandbox app("notifications");
        FixedClock clock(FixedClock::Local(2026, 12, 24, 20, 30));
        std::vector<std::string> shown;
        SandboxNotifications scheduler(app.dataDir.string(), [&](const PendingNotification& n) {
            shown.push_back(n.title);
            return desktop;
        });
        scheduler.Schedule(In(60, "Comeback With Us!"));
        scheduler.Schedule(In(120, "second"));
        TestSupport::LogCapture log;
        scheduler.Deliver();
        EXPECT_TRUE(shown.empty());
        clock.Advance(std::chrono::seconds(60));
        scheduler.Deliver();
        scheduler.Deliver();
        EXPECT_EQ(shown, std::vector<std::string>{"Comeback With Us!"});
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text.find("Notification: Comeback With Us! - text"), 0u);
        EXPECT_EQ(log.Containing(Engine::LogLevel::Info, "logged only"), desktop ? 0u : 1u);
        EXPECT_EQ(Titles(SandboxNotifications::Read(app.dataDir.string())),
                  std::vector<std::string>{"second"});
    }
}

TEST(SandboxNotifications, WhatFellDueWhileTheGameWasClosedIsDroppedUnshown) {
    TestSupport::AppSandbox app("notifications");
    FixedClock clock(FixedClock::Local(2026, 12, 24, 20, 30));
    {
        SandboxNotifications scheduler(app.dataDir.string(), nullptr);
        scheduler.Schedule(In(60, "missed"));
        scheduler.Schedule(In(7200, "kept"));
    }
    clock.Advance(std::chrono::minutes(10));
    int shown = 0;
    SandboxNotifications scheduler(app.dataDir.string(),
                                   [&](const PendingNotification&) { return ++shown > 0; });
    scheduler.Deliver();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(Titles(scheduler.Pending()), std::vector<std::string>{"kept"});
}

TEST(SandboxNotifications, ADamagedListIsSetAsideNamedAndNotOverwritten) {
    TestSupport::AppSandbox app("notifications");
    const auto path = app.dataDir / "notifications.json";
    std::ofstream(path) << R"({"pending": [{"title": "x"}]})";
    EXPECT_THROW(SandboxNotifications::Read(app.dataDir.string()), std::runtime_error);
    TestSupport::LogCapture log;
    {
        SandboxNotifications scheduler(app.dataDir.string(), nullptr);
        EXPECT_TRUE(scheduler.Pending().empty());
        scheduler.Schedule(In(60, "new"));
    }
    EXPECT_EQ(log.Containing(Engine::LogLevel::Error, "pending[0]"), 1u) << log.Text();
    std::ifstream aside(app.dataDir / "notifications.json.damaged");
    std::string kept((std::istreambuf_iterator<char>(aside)), {});
    EXPECT_EQ(kept, R"({"pending": [{"title": "x"}]})");
    EXPECT_EQ(Titles(SandboxNotifications::Read(app.dataDir.string())),
              std::vector<std::string>{"new"});
}

}  // namespace
