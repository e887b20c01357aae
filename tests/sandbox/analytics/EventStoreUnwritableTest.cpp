#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sandbox/analytics/EventStore.h"
#include "tests/support/AppSandbox.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using Sandbox::EventStore;
using Sandbox::StoredRecord;

// "e7": appended, not prefixed, as GCC 12 at -O3 warns -Wrestrict on a prefix (PR 105651).
std::string Name(int i) {
    std::string name = "e";
    name += std::to_string(i);
    return name;
}

StoredRecord Record(int i) {
    return {StoredRecord::Kind::Event, i, "s", Name(i), {}, 0, ""};
}

void AddRecords(EventStore& store, int from, int to) {
    for (int i = from; i <= to; ++i) store.Add(Record(i));
    store.Flush();
}

// Names of the store's records in the order sent.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const StoredRecord& r : EventStore::Read(dir.string(), {})) names.push_back(r.name);
    return names;
}

std::vector<std::string> Expected(int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) names.push_back(Name(i));
    return names;
}

int SetAside(const fs::path& dir) {
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        aside += entry.path().filename().string().find(".damaged-") != std::string::npos;
    return aside;
}

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
}

// A small file system of its own (tmpfs), so a test can make it full or read-only; root only.
class SmallFileSystem {
public:
    explicit SmallFileSystem(fs::path at) : at_(std::move(at)) {
        fs::create_directories(at_);
        mounted_ = ::geteuid() == 0 && ::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=128k") == 0;
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    bool ReadOnly(bool on) {
        return ::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | (on ? MS_RDONLY : 0),
                       "size=128k") == 0;
    }
    // Takes every free block; false when the file system did not fill.
    bool Fill() {
        std::ofstream filler(at_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 1000 && filler.write(block.data(), block.size()); ++i) filler.flush();
        return !filler;
    }
    void Free() { fs::remove(at_ / "filler"); }

private:
    fs::path at_;
    bool mounted_ = false;
};

class EventStoreUnwritableTest : public ::testing::Test {
protected:
    EventStoreUnwritableTest() {
        EventStore store(dir.string());
        AddRecords(store, 1, 3);
    }
    // The one line saying why the store is not written, and that nothing was set aside.
    void ExpectKeptWithOneLine(const char* why) {
        EXPECT_EQ(log.Containing(Engine::LogLevel::Error, "cannot be written now"), 1u)
            << log.Text();
        EXPECT_EQ(log.Containing(Engine::LogLevel::Error, why), 1u) << log.Text();
        EXPECT_EQ(SetAside(dir), 0);
    }

    TestSupport::AppSandbox app{"event-store-unwritable"};
    fs::path dir = app.dataDir;
    TestSupport::LogCapture log;
};

TEST_F(EventStoreUnwritableTest, ALockedStoreIsKeptAndTheRunsRecordsWaitInMemoryBounded) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / EventStore::kFileName).c_str(), &other), SQLITE_OK);
    Exec(other, "BEGIN EXCLUSIVE");
    {
        EventStore store(dir.string());
        AddRecords(store, 4, 3 + static_cast<int>(EventStore::kMaxHeld) + 5);
        ExpectKeptWithOneLine("locked");
        EXPECT_EQ(log.Containing(Engine::LogLevel::Error, "later ones of this run are dropped"), 1u)
            << log.Text();
        Exec(other, "COMMIT");
        sqlite3_close(other);
    }  // the last try writes what was held
    EXPECT_EQ(Names(dir), Expected(1, 3 + static_cast<int>(EventStore::kMaxHeld)));
    EXPECT_EQ(log.Containing(Engine::LogLevel::Info, "written again"), 1u) << log.Text();
}

TEST_F(EventStoreUnwritableTest, HeldRecordsAreWrittenWhileTheGameRunsOnceTheLockGoes) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / EventStore::kFileName).c_str(), &other), SQLITE_OK);
    Exec(other, "BEGIN EXCLUSIVE");
    EventStore store(dir.string());
    AddRecords(store, 4, 6);
    Exec(other, "COMMIT");
    sqlite3_close(other);
    // Tried again about every second; a generous wait, as the machine may be busy.
    std::vector<std::string> names;
    for (int i = 0; i < 600 && (names = Names(dir)).size() < 6; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(names, Expected(1, 6));
}

TEST_F(EventStoreUnwritableTest, AReadOnlyStoreIsKeptAndItsRecordsStillListed) {
    const fs::path place = dir / "mount";
    SmallFileSystem small(place);
    if (::geteuid() != 0) {
        // Without root the file's own rights make it read-only.
        fs::create_directories(place);
        fs::rename(dir / EventStore::kFileName, place / EventStore::kFileName);
        fs::permissions(place / EventStore::kFileName, fs::perms::owner_read);
        fs::permissions(place, fs::perms::owner_read | fs::perms::owner_exec);
    } else {
        if (!small.Mounted()) GTEST_SKIP() << "no small file system could be mounted";
        fs::copy_file(dir / EventStore::kFileName, place / EventStore::kFileName);
        ASSERT_TRUE(small.ReadOnly(true));
    }
    {
        EventStore store(place.string());
        AddRecords(store, 4, 6);
        ExpectKeptWithOneLine("read-only");
        EXPECT_EQ(Names(place), Expected(1, 3));
    }
    EXPECT_EQ(log.Containing(Engine::LogLevel::Error, "3 records of this run not written"), 1u)
        << log.Text();
    EXPECT_EQ(Names(place), Expected(1, 3));
    EXPECT_EQ(SetAside(place), 0);
    if (::geteuid() != 0) fs::permissions(place, fs::perms::owner_all);
}

TEST_F(EventStoreUnwritableTest, AFullDiskKeepsTheStoreAndTheHeldRecordsGoInOnceThereIsRoom) {
    const fs::path place = dir / "mount";
    SmallFileSystem small(place);
    if (!small.Mounted()) GTEST_SKIP() << "a small file system to fill needs root";
    fs::copy_file(dir / EventStore::kFileName, place / EventStore::kFileName);
    {
        EventStore store(place.string());
        ASSERT_TRUE(small.Fill());
        AddRecords(store, 4, 200);
        ExpectKeptWithOneLine("full");
        EXPECT_EQ(Names(place), Expected(1, 3));
        small.Free();
    }
    EXPECT_EQ(Names(place), Expected(1, 200));
}

TEST_F(EventStoreUnwritableTest, AnotherRecordsTableUnderTheStoresMarkIsSetAside) {
    fs::remove(dir / EventStore::kFileName);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / EventStore::kFileName).c_str(), &db), SQLITE_OK);
    Exec(db,
         "CREATE TABLE records(id INTEGER PRIMARY KEY, what TEXT);"
         "INSERT INTO records(what) VALUES('theirs');"
         "PRAGMA application_id = 1231973189;");
    sqlite3_close(db);
    {
        EventStore store(dir.string());
        AddRecords(store, 1, 2);
    }
    EXPECT_EQ(log.Containing(Engine::LogLevel::Error, "its records table is not an event store's"),
              1u)
        << log.Text();
    EXPECT_EQ(SetAside(dir), 1);
    EXPECT_EQ(Names(dir), Expected(1, 2));
}

}  // namespace
