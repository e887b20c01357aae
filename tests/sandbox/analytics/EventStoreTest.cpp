#include "sandbox/analytics/EventStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sandbox/analytics/SandboxAnalytics.h"
#include "sandbox/attribution/SandboxAttribution.h"
#include "tests/support/AppSandbox.h"
#include "tests/support/FixedClock.h"
#include "tests/support/LogCapture.h"

namespace {

using Sandbox::EventStore;
using Sandbox::StoredRecord;

TEST(EventStore, EventsAndRevenueReachTheFileWithTypesTimeAndSession) {
    TestSupport::AppSandbox app("sandbox");
    TestSupport::FixedClock clock(TestSupport::FixedClock::Local(2026, 12, 24, 10, 0));
    {
        // The services refer to the store, so they are declared after it and are gone before it
        // closes.
        EventStore store(app.dataDir.string());
        Sandbox::SandboxAnalytics analytics(store, "s1", {});
        Sandbox::SandboxAttribution attribution(store, "s1", {});
        analytics.LogEvent("LEVEL_PLAY_0001", {});
        clock.Advance(std::chrono::seconds(5));
        analytics.LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                             {"value", 0.0015},
                                             {"currency", std::string("USD")}});
        // The amount is 0.0000000015, small enough to vanish if it were rounded to cents or micros
        // on the way.
        attribution.TrackAdRevenue({"applovin_max_sdk", 0.0015 / 1000000.0, "USD"});
    }  // the store writes what is queued as it closes

    const auto records = EventStore::Read(app.dataDir.string(), {});
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].name, "LEVEL_PLAY_0001");
    EXPECT_EQ(records[0].session, "s1");
    // The clock moved 5 s between the two events, which is 5,000,000 microseconds.
    EXPECT_EQ(records[1].timeMicros - records[0].timeMicros, 5000000);
    ASSERT_EQ(records[1].parameters.size(), 3u);
    // Values come back as text beside the name of their type, so the number 0.0015 is read as
    // "0.0015" with type "double". Parameters keep the order in which they were given.
    EXPECT_EQ(records[1].parameters[0].type, "text");
    EXPECT_EQ(records[1].parameters[0].value, "AppLovin");
    EXPECT_EQ(records[1].parameters[1].name, "value");
    EXPECT_EQ(records[1].parameters[1].type, "double");
    EXPECT_EQ(records[1].parameters[1].value, "0.0015");
    EXPECT_EQ(records[2].kind, StoredRecord::Kind::Revenue);
    // A revenue record uses its source as the name, so events and revenue can share one list and
    // are told apart by kind.
    EXPECT_EQ(records[2].name, "applovin_max_sdk");
    EXPECT_DOUBLE_EQ(records[2].amount, 0.0000000015);
    EXPECT_EQ(records[2].currency, "USD");
}

// The four events are logged at 10:00, 10:01, 10:02 and 10:03. LEVELXPLAY is there to catch a
// pattern match: if "_" stood for any character, the prefix LEVEL_P would find it too.
TEST(EventStore, ReadsFilterByTimeAndByANamePrefixTakenLiterally) {
    TestSupport::AppSandbox app("sandbox");
    TestSupport::FixedClock clock(TestSupport::FixedClock::Local(2026, 12, 24, 10, 0));
    EventStore store(app.dataDir.string());
    Sandbox::SandboxAnalytics analytics(store, "s", {});
    for (const char* name :
         {"LEVEL_PLAY_0001", "LEVELXPLAY", "LEVEL_WIN_0001", "LEVEL_PLAY_0002"}) {
        analytics.LogEvent(name, {});
        clock.Advance(std::chrono::minutes(1));
    }
    // The store stays open during the reads, so the queue has to be written out by hand.
    store.Flush();
    // No start time and an empty prefix each mean no limit, so either filter can be tested alone.
    auto names = [&](std::optional<int64_t> since, std::string prefix) {
        EventStore::Filter filter;
        filter.sinceMicros = since;
        filter.namePrefix = std::move(prefix);
        std::vector<std::string> out;
        for (const auto& r : EventStore::Read(app.dataDir.string(), filter)) out.push_back(r.name);
        return out;
    };
    // "_" is no wildcard here.
    EXPECT_EQ(names(std::nullopt, "LEVEL_P"),
              (std::vector<std::string>{"LEVEL_PLAY_0001", "LEVEL_PLAY_0002"}));
    const int64_t since =
        std::chrono::duration_cast<std::chrono::microseconds>(
            TestSupport::FixedClock::Local(2026, 12, 24, 10, 2).time_since_epoch())
            .count();
    // The start time is inclusive: the event logged at exactly 10:02 is returned.
    EXPECT_EQ(names(since, ""), (std::vector<std::string>{"LEVEL_WIN_0001", "LEVEL_PLAY_0002"}));
}

TEST(EventStore, AFileThatIsNoStoreIsSetAsideAndANewOneBegun) {
    TestSupport::AppSandbox app("sandbox");
    const auto path = app.dataDir / EventStore::kFileName;
    std::ofstream(path) << "not a database at all, just some text that SQLite cannot read";
    // Reading never repairs: it throws and leaves the file where it is, for the store opened below
    // to move.
    EXPECT_THROW(EventStore::Read(app.dataDir.string(), {}), std::runtime_error);
    TestSupport::LogCapture log;
    {
        EventStore store(app.dataDir.string());
        Sandbox::SandboxAnalytics(store, "s", {}).LogEvent("LEVEL_PLAY_0001", {});
    }
    EXPECT_EQ(log.Containing(Engine::LogLevel::Error, "moved aside"), 1u) << log.Text();
    // The new store holds just the new event.
    EXPECT_EQ(EventStore::Read(app.dataDir.string(), {}).size(), 1u);
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(app.dataDir))
        aside += entry.path().filename().string().find(".damaged-") != std::string::npos;
    // The old file is kept under another name, not deleted.
    EXPECT_EQ(aside, 1);
}

// A store whose writer was killed mid-batch: its journal lies beside it.
TEST(EventStore, AStoreAWriterLeftMidBatchReadsItsCommittedRecordsAndTakesNewOnes) {
    TestSupport::AppSandbox app("sandbox");
    // SQLite finds a journal by its name beside the database, so both files must be copied with
    // their names unchanged. Without the journal the half-written batch could not be rolled back.
    for (const char* name : {"events.sqlite", "events.sqlite-journal"})
        std::filesystem::copy_file(
            INKDOTS_TEST_FIXTURES "/damaged/event-store-cut-short/" + std::string(name),
            app.dataDir / name);
    TestSupport::LogCapture log;
    const auto committed = EventStore::Read(app.dataDir.string(), {});
    // Only the three committed records count; what the unfinished batch had written is rolled
    // back.
    ASSERT_EQ(committed.size(), 3u);
    EXPECT_EQ(committed.back().name, "e3");
    {
        EventStore store(app.dataDir.string());
        Sandbox::SandboxAnalytics(store, "s", {}).LogEvent("LEVEL_PLAY_0001", {});
    }
    // The three old records and the new one: the store was carried on, not replaced.
    EXPECT_EQ(EventStore::Read(app.dataDir.string(), {}).size(), 4u);
    // Recovery from a journal is routine and logs nothing, unlike the file that is no database.
    EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

TEST(EventStore, OpeningAStoreOfOursWritesNothingAndATableLostIsMadeAgain) {
    TestSupport::AppSandbox app("sandbox");
    const std::filesystem::path file = app.dataDir / "events.sqlite";
    auto bytes = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    {
        EventStore store(app.dataDir.string());
        Sandbox::SandboxAnalytics(store, "s", {}).LogEvent("LEVEL_PLAY_0001", {});
    }
    const std::string before = bytes();
    { EventStore store(app.dataDir.string()); }
    EXPECT_EQ(bytes(), before) << "a start with nothing to record changed the file";

    // The mark without the table (an older or emptied store): the table comes back.
    { EventStore store(app.dataDir.string()); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "DROP TABLE records; CREATE TABLE other(x)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    TestSupport::LogCapture log;
    {
        EventStore store(app.dataDir.string());
        Sandbox::SandboxAnalytics(store, "s", {}).LogEvent("LEVEL_PLAY_0002", {});
    }
    const auto records = EventStore::Read(app.dataDir.string(), {});
    ASSERT_EQ(records.size(), 1u) << log.Text();
    EXPECT_EQ(records[0].name, "LEVEL_PLAY_0002");
}

// A missing file is an empty result, while an unreadable one throws.
TEST(EventStore, AFolderWithoutAStoreHasNoEvents) {
    TestSupport::AppSandbox app("sandbox");
    EXPECT_TRUE(EventStore::Read(app.dataDir.string(), {}).empty());
}

}  // namespace
