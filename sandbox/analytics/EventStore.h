#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;

namespace Sandbox {

// One typed parameter as stored: its type is "text" or "double"; a double's value is written
// in its shortest exact decimal form.
struct StoredParameter {
    std::string name;
    std::string type;
    std::string value;
};

// One record of what the game sent: an analytics event, or an ad revenue record for the
// attribution service (its name is the revenue's source).
struct StoredRecord {
    enum class Kind { Event, Revenue };
    Kind kind = Kind::Event;
    int64_t timeMicros = 0;  // since the Unix epoch
    std::string session;
    std::string name;
    std::vector<StoredParameter> parameters;  // events
    double amount = 0.0;                      // revenue
    std::string currency;                     // revenue
};

// The local event store: a SQLite file in the data folder. Records are queued by the caller
// and written by a worker thread, a batch per transaction, so a frame never waits for the
// disk. A file that is not a sound store (not a database, damaged, another program's, or with
// another records table) is set aside with a log line and a fresh one begun. A sound store
// that cannot be written (locked by another program, read-only, a full disk) is kept as it is:
// with one log line the records of the run are held in memory, the first kMaxHeld of them
// (later ones are dropped, with one line), and written once it can be written again, tried at
// most every kRetry and at the end.
class EventStore {
public:
    static constexpr const char* kFileName = "events.sqlite";
    static constexpr size_t kMaxHeld = 10000;
    static constexpr std::chrono::milliseconds kRetry{1000};

    explicit EventStore(const std::string& dataDir);
    ~EventStore();  // writes what is still queued
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    void Add(StoredRecord record);
    // Returns once everything added so far is on disk, or held in memory when the store cannot
    // be written.
    void Flush();

    struct Filter {
        std::optional<int64_t> sinceMicros;
        std::string namePrefix;
    };
    // The records of the store in `dataDir` in the order sent. Throws std::runtime_error,
    // naming the file, when it cannot be read; a folder without a store has no records.
    static std::vector<StoredRecord> Read(const std::string& dataDir, const Filter& filter);

private:
    void Run();
    // The worker's side: everything below touches only its own members.
    void Store(std::vector<StoredRecord> batch, bool last);
    // Opens the store, setting a damaged file aside; false with its line when it cannot.
    bool Connect();
    void Unwritable(const std::string& why);
    void Hold(std::vector<StoredRecord>& batch);
    // One transaction; the reason when it failed (nothing is then written).
    std::string Write(const std::vector<StoredRecord>& batch);

    std::string path_;
    sqlite3* db_ = nullptr;
    std::vector<StoredRecord> held_;
    bool holding_ = false;  // the store cannot be written now
    bool broken_ = false;   // damaged and cannot be set aside: nothing is kept
    size_t dropped_ = 0;
    std::string why_;
    std::chrono::steady_clock::time_point lastTry_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<StoredRecord> queue_;
    bool writing_ = false;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace Sandbox
