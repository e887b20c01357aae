// The real game with its sandbox services, and the two commands that read what it left.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/AppSandbox.h"

namespace {

struct ProcessResult {
    int code = -1;
    std::string out;
};

ProcessResult Inkdots(const std::string& args) {
    const std::string cmd = std::string(INKDOTS_BINARY_DIR) + "/inkdots " + args + " 2>/dev/null";
    ProcessResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(ServicesRun, APlayedLevelLeavesItsEventsForTheEventsCommand) {
    TestSupport::AppSandbox app("services-run");
    const std::string dir = " --data-dir '" + app.dataDir.string() + "'";
    ASSERT_EQ(Inkdots("--headless --demo --frames 900" + dir).code, 0);

    const ProcessResult listed = Inkdots("events --json" + dir);
    ASSERT_EQ(listed.code, 0);
    const auto events = nlohmann::json::parse(listed.out);
    std::vector<std::string> names;
    for (const auto& e : events) {
        EXPECT_EQ(e["session"], events[0]["session"]);
        // Paid adverts leave their events and revenue records between the level events.
        if (e["kind"] == "event" && e["name"].get<std::string>().rfind("LEVEL_", 0) == 0)
            names.push_back(e["name"]);
    }
    // A first launch is a fresh install of version 1.0.0.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "LEVEL_PLAY_100_0001");
    EXPECT_EQ(names[1], "LEVEL_WIN_100_0001");

    const ProcessResult wins = Inkdots("events --name LEVEL_WIN_" + dir);
    EXPECT_NE(wins.out.find("event    LEVEL_WIN_100_0001\n"), std::string::npos) << wins.out;
    EXPECT_EQ(wins.out.find("LEVEL_PLAY"), std::string::npos) << wins.out;
}

TEST(ServicesRun, AVisitHomeLeavesTheWeekOfRemindersPendingAfterTheGameHasGone) {
    TestSupport::AppSandbox app("services-run");
    const std::string dir = " --data-dir '" + app.dataDir.string() + "'";
    for (int visit = 0; visit < 2; ++visit)
        ASSERT_EQ(Inkdots("--headless --scene home --frames 3" + dir).code, 0);
    const ProcessResult listed = Inkdots("notifications --json" + dir);
    ASSERT_EQ(listed.code, 0);
    const auto pending = nlohmann::json::parse(listed.out);
    // Two a day for a week, less today's that have passed; one copy after two visits.
    EXPECT_GE(pending.size(), 12u);
    EXPECT_LE(pending.size(), 14u);
    for (size_t i = 1; i < pending.size(); ++i)
        EXPECT_LE(pending[i - 1]["due_us"].get<int64_t>(), pending[i]["due_us"].get<int64_t>());
}

}  // namespace
