/*
 * Runs the events and notifications commands in process and checks their exit status, output and
 * error text. The tests first fill a fresh data folder through the sandbox services, under a fixed
 * clock so that printed times can be compared exactly. The command is then given only its
 * arguments and reads the records back from that folder. Both the plain listing and the JSON one
 * are covered, as are wrong arguments and help.
 */
#include "app/ServiceCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "sandbox/analytics/SandboxAnalytics.h"
#include "sandbox/attribution/SandboxAttribution.h"
#include "sandbox/notifications/SandboxNotifications.h"
#include "tests/support/AppSandbox.h"
#include "tests/support/FixedClock.h"

namespace {

using TestSupport::FixedClock;

struct Output {
    int status = 0;
    std::string out;
    std::string err;
};

// Takes over the stream and closes it, which also deletes a file made by tmpfile. The rewind is
// needed because the command has left the position at the end of what it wrote, and C requires a
// repositioning between writing and reading.
std::string ReadAll(std::FILE* f) {
    std::rewind(f);
    std::string text;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    return text;
}

Output RunCommand(std::vector<std::string> args) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Output o;
    o.status = App::RunServiceCommand(args, out, err);
    o.out = ReadAll(out);
    o.err = ReadAll(err);
    return o;
}

// Leaves three records in the store: the level event at 20:30, then the advert event and its
// revenue at 20:40, where the clock stays. Members are built in the order declared, so the folder
// exists before dir is taken from it and the clock is set before the constructor body logs
// anything.
struct SentRun {
    TestSupport::AppSandbox app{"commands"};
    FixedClock clock{FixedClock::Local(2026, 12, 24, 20, 30)};
    std::string dir = app.dataDir.string();

    SentRun() {
        Sandbox::EventStore store(dir);
        Sandbox::SandboxAnalytics analytics(store, "abcd1234", {});
        Sandbox::SandboxAttribution attribution(store, "abcd1234", {});
        analytics.LogEvent("LEVEL_PLAY_0004", {});
        clock.Advance(std::chrono::minutes(10));
        analytics.LogEvent("ad_impression",
                           {{"ad_platform", std::string("AppLovin")}, {"value", 0.0015}});
        attribution.TrackAdRevenue({"applovin_max_sdk", 0.0000000015, "USD"});
    }
};

TEST(EventsCommand, ListsWhatWasSentForAPersonAndForAScript) {
    SentRun run;
    const Output text = RunCommand({"events", "--data-dir", run.dir});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("2026-12-24 20:30:00.000  abcd1234  event    LEVEL_PLAY_0004\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("ad_impression  ad_platform=\"AppLovin\"  value=0.0015"),
              std::string::npos);
    // So small an amount must be printed in plain decimals, not as 1.5e-09.
    EXPECT_NE(text.out.find("revenue  applovin_max_sdk  0.0000000015 USD"), std::string::npos)
        << text.out;

    // Of the three records only ad_impression passes the filter; the revenue record, listed under
    // applovin_max_sdk, does not.
    const Output json = RunCommand({"events", "--json", "--name", "ad_", "--data-dir", run.dir});
    ASSERT_EQ(json.status, 0) << json.err;
    const auto list = nlohmann::json::parse(json.out);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["name"], "ad_impression");
    // Index 1 is "value", as the parameters keep the order in which they were logged.
    EXPECT_EQ(list[0]["parameters"][1]["type"], "double");
    EXPECT_DOUBLE_EQ(list[0]["parameters"][1]["value"].get<double>(), 0.0015);
}

TEST(EventsCommand, SinceTakesALocalTimeOrATimeAgo) {
    SentRun run;
    // The clock stands at 20:40, so "1m" means 20:39. Each of the three bounds falls between the
    // event at 20:30 and the two records at 20:40, which leaves two.
    for (const char* since : {"2026-12-24 20:35", "2026-12-24T20:35:00", "1m"}) {
        SCOPED_TRACE(since);
        const Output o = RunCommand({"events", "--json", "--since", since, "--data-dir", run.dir});
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(nlohmann::json::parse(o.out).size(), 2u);
    }
}

TEST(EventsCommand, AWrongArgumentSaysWhatIsWrong) {
    SentRun run;
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // The second date has the right shape but a month 13, so the shape alone is not enough. The
    // last case shows that options belong to a command: --name is accepted by events and refused
    // by notifications.
    const Case cases[] = {
        {{"events", "--since", "yesterday", "--data-dir", run.dir}, "--since cannot read"},
        {{"events", "--since", "2026-13-01", "--data-dir", run.dir}, "--since cannot read"},
        {{"events", "--name"}, "missing value for --name"},
        {{"events", "--colour"}, "unknown option --colour"},
        {{"notifications", "--name", "x"}, "unknown option --name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const Output o = RunCommand(c.args);
        EXPECT_EQ(o.status, 2);
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    }
}

// Help wins over the other options given, before or after them, and goes to the output stream with
// nothing on the error stream.
TEST(ServiceCommands, HelpPrintsTheCommandsUsageAndSucceeds) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"events", "--help"},
             {"events", "--json", "-h"},
             {"notifications", "--help"},
             {"notifications", "--data-dir", "/nowhere", "--help"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Output o = RunCommand(args);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.out.rfind("usage: inkdots " + args[0] + " [", 0), 0u) << o.out;
        EXPECT_EQ(o.err, "");
    }
}

TEST(NotificationsCommand, ListsThePendingWithTheirLocalDueTime) {
    TestSupport::AppSandbox app("commands");
    FixedClock clock(FixedClock::Local(2026, 12, 24, 20, 30));
    {
        // The scheduler is gone before the command runs, so the listing can come only from what
        // was saved in the folder.
        Sandbox::SandboxNotifications scheduler(app.dataDir.string(), nullptr);
        // Scheduled in reverse on purpose of the check: 22.5 hours after 20:30 is 19:00 the next
        // day, while the 30 minutes below give 21:00 and must be listed first.
        scheduler.Schedule({"Later", "Day two", 22.5 * 3600, "icon_0", "icon_1", ""});
        scheduler.Schedule({"Soon", "Tonight", 30 * 60, "icon_0", "icon_1", ""});
    }
    const Output o = RunCommand({"notifications", "--data-dir", app.dataDir.string()});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out,
              "2026-12-24 21:00:00  in 0h 30m       Soon - Tonight\n"
              "2026-12-25 19:00:00  in 22h 30m      Later - Day two\n");
}

// What the store holds came from outside (remote values, player-made names): the plain listing
// prints it escaped, one line a record, while --json keeps the text as it was.
TEST(ServiceCommands, StoredTextCannotSendTerminalEscapes) {
    TestSupport::AppSandbox app("commands");
    FixedClock clock(FixedClock::Local(2026, 12, 24, 20, 30));
    // Printed raw, ESC ]0; up to the BEL byte would set the terminal's window title, and the
    // newline would make the rest look like a record of its own.
    const std::string hostile = "red\x1b]0;owned\x07\nfake line";
    {
        Sandbox::EventStore store(app.dataDir.string());
        Sandbox::SandboxAnalytics analytics(store, "abcd1234", {});
        analytics.LogEvent("level_named", {{"name", hostile}});
        Sandbox::SandboxNotifications scheduler(app.dataDir.string(), nullptr);
        scheduler.Schedule({hostile, hostile, 30 * 60, "icon_0", "icon_1", ""});
    }
    for (const char* command : {"events", "notifications"}) {
        const Output o = RunCommand({command, "--data-dir", app.dataDir.string()});
        ASSERT_EQ(o.status, 0) << command << ": " << o.err;
        EXPECT_EQ(o.out.find('\x1b'), std::string::npos) << command;
        EXPECT_EQ(o.out.find('\x07'), std::string::npos) << command;
        // The single newline is the one that ends the record; the one inside the text must come
        // out as a backslash and an n.
        EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1) << command << ": " << o.out;
        EXPECT_NE(o.out.find("red\\x1b]0;owned\\x07\\nfake line"), std::string::npos)
            << command << ": " << o.out;
    }
    const Output json = RunCommand({"events", "--json", "--data-dir", app.dataDir.string()});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(nlohmann::json::parse(json.out)[0]["parameters"][0]["value"], hostile);
}

}  // namespace
