/*
 * Keeps the game's records in a SQLite file without making the caller wait for the disk. Add puts
 * a record in a queue; the worker in Run takes the whole queue as a batch and Write stores it in
 * one transaction. mutex_ guards the queue and the writing_ and stop_ flags, wake_ rouses the
 * worker, and idle_ tells Flush that nothing is left. After construction only the worker uses db_,
 * until the destructor has joined it. Read is separate: it opens its own connection and sees
 * committed records only, not queued ones.
 */
#include "sandbox/analytics/EventStore.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/Log.h"

namespace Sandbox {

namespace {

// Marks the file as an event store ("InkE").
constexpr int kApplicationId = 0x496E6B45;

// Constant SQL only: every value travels as a bound parameter. One transaction, so a crash
// never leaves the table without the mark that makes the file ours.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS records(id INTEGER PRIMARY KEY, kind TEXT NOT NULL,"
    " time_us INTEGER NOT NULL, session TEXT NOT NULL, name TEXT NOT NULL,"
    " parameters TEXT NOT NULL, amount REAL NOT NULL, currency TEXT NOT NULL);"
    "PRAGMA application_id = 1231973189;"
    "COMMIT;";
static_assert(kApplicationId == 1231973189);
// The order of these placeholders must match the bind calls in Write, as the column order of the
// query below must match the indexes in Read.
constexpr const char* kInsert =
    "INSERT INTO records(kind, time_us, session, name, parameters, amount, currency)"
    " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)";
// A prefix compared as text, so "_" and "%" in it are plain characters.
constexpr const char* kSelect =
    "SELECT kind, time_us, session, name, parameters, amount, currency FROM records"
    " WHERE (?1 IS NULL OR time_us >= ?1) AND substr(name, 1, length(?2)) = ?2 ORDER BY id";

const char* KindName(StoredRecord::Kind kind) {
    return kind == StoredRecord::Kind::Revenue ? "revenue" : "event";
}

std::string ParametersJson(const std::vector<StoredParameter>& parameters) {
    nlohmann::json list = nlohmann::json::array();
    for (const StoredParameter& p : parameters)
        list.push_back({{"name", p.name}, {"type", p.type}, {"value", p.value}});
    return list.dump();
}

std::vector<StoredParameter> ParametersFrom(const std::string& text) {
    std::vector<StoredParameter> out;
    // Parsing without exceptions: malformed text yields a value that is not an array, so the
    // record is read with no parameters instead of failing the whole read.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) return out;
    for (const auto& p : list)
        if (p.is_object())
            out.push_back({p.value("name", ""), p.value("type", ""), p.value("value", "")});
    return out;
}

std::string Column(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    // SQLite's pointer lasts only until the statement moves on, so the text is copied; a NULL
    // column becomes an empty string.
    return text ? reinterpret_cast<const char*>(text) : "";
}

int ApplicationId(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int id = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        id = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return id;
}

// Gives -1 when the schema cannot be read. SQLite opens a file without looking into it, so this
// first query is what exposes one that is not a database.
int TableCount(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int count = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return count;
}

// Opens the store, or explains why not. A file that SQLite cannot read, or another program's
// database, is not ours to write into.
sqlite3* Open(const std::string& path, std::string& why) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        why = db ? sqlite3_errmsg(db) : "out of memory";
        // A failed open usually still returns a handle, which carries the message and has to be
        // closed; closing a null one does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    const int tables = TableCount(db);
    const int id = ApplicationId(db);
    // A new file has 0 tables and passes without the mark; an existing store has its table and the
    // mark. A database with 3 tables and another id is refused before anything is written to it.
    if (tables < 0 || (tables > 0 && id != kApplicationId)) {
        why = tables < 0 ? sqlite3_errmsg(db) : "not an event store";
        sqlite3_close(db);
        return nullptr;
    }
    // Runs on every open: IF NOT EXISTS leaves an existing table and its records alone.
    if (sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

EventStore::EventStore(const std::string& dataDir) : path_(dataDir + "/" + kFileName) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::string why;
    db_ = Open(path_, why);
    // Only an existing file is moved aside, and the second attempt is made only if the rename
    // worked; otherwise db_ stays null.
    if (!db_ && std::filesystem::exists(path_, ec)) {
        const std::string aside = path_ + ".damaged-" + Stamp();
        std::filesystem::rename(path_, aside, ec);
        if (!ec) {
            Engine::Log::Error("Event store " + path_ + " cannot be used (" + why +
                               "); moved aside to " + aside + ", starting a new one");
            db_ = Open(path_, why);
        }
    }
    if (!db_)
        Engine::Log::Error("Event store " + path_ + " cannot be opened (" + why +
                           "); events of this run are not kept");
    // Started last, when db_ is settled. The worker runs even without a database: it then empties
    // the queue and drops the records, so Flush still returns.
    worker_ = std::thread([this] { Run(); });
}

EventStore::~EventStore() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the worker cannot miss it between testing its condition and going
        // to sleep. Run returns only once the queue is empty, so the join also waits for the
        // remaining records, and the database is closed after that.
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
    sqlite3_close(db_);
}

void EventStore::Add(StoredRecord record) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(record));
    }
    wake_.notify_one();
}

void EventStore::Flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the batch being written has already left it, and writing_
    // covers that gap. Records added by other threads meanwhile lengthen the wait.
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

void EventStore::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) {
            if (stop_) return;
            continue;
        }
        std::vector<StoredRecord> batch(std::make_move_iterator(queue_.begin()),
                                        std::make_move_iterator(queue_.end()));
        queue_.clear();
        // Raised before the lock is released, so Flush never sees an empty queue with the flag
        // down while a batch is on its way to the file. Write runs unlocked, letting Add continue;
        // what arrives meanwhile forms the next batch.
        writing_ = true;
        lock.unlock();
        Write(batch);
        lock.lock();
        writing_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

void EventStore::Write(const std::vector<StoredRecord>& batch) {
    if (!db_) return;
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db_, kInsert, -1, &insert, nullptr) != SQLITE_OK) {
        Engine::Log::Error("Event store " + path_ + ": " + sqlite3_errmsg(db_));
        return;
    }
    // All or nothing: if the third of 5 records fails, the loop stops, the rollback removes the
    // first two, and the log reports 5 not written. The batch is not queued again.
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (size_t i = 0; ok && i < batch.size(); ++i) {
        const StoredRecord& r = batch[i];
        const std::string parameters = ParametersJson(r.parameters);
        sqlite3_bind_text(insert, 1, KindName(r.kind), -1, SQLITE_STATIC);
        sqlite3_bind_int64(insert, 2, r.timeMicros);
        sqlite3_bind_text(insert, 3, r.session.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, r.name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, parameters.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 6, r.amount);
        sqlite3_bind_text(insert, 7, r.currency.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        // The statement is prepared once per batch, and must be reset before it can take the next
        // record's values.
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        // The message is read before the rollback, which would replace it with its own result.
        Engine::Log::Error(Engine::Str("Event store ", path_, ": ", batch.size(),
                                       " records not written: ", sqlite3_errmsg(db_)));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insert);
}

std::vector<StoredRecord> EventStore::Read(const std::string& dataDir, const Filter& filter) {
    const std::string path = dataDir + "/" + kFileName;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    sqlite3* db = nullptr;
    // Builds the exception and closes the connection, so each failing path can simply throw the
    // result. Any statement must be finalized first, or SQLite declines to close.
    auto fail = [&](const std::string& why) -> std::runtime_error {
        std::string message = path + ": " + why;
        sqlite3_close(db);
        return std::runtime_error(message);
    };
    // Read-write, so that the journal of a write a crash cut short is rolled back rather than
    // refusing the read; a write-protected file still opens to read.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw fail(db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_busy_timeout(db, 2000);
    // An unreadable file counts -1 and passes this test; preparing the query then fails and
    // supplies SQLite's own reason.
    if (TableCount(db) > 0 && ApplicationId(db) != kApplicationId) throw fail("not an event store");
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, kSelect, -1, &select, nullptr) != SQLITE_OK) {
        // Copied first, because TableCount runs another query and would overwrite the message.
        const std::string why = sqlite3_errmsg(db);
        if (TableCount(db) == 0) {  // an empty file: nothing sent yet
            sqlite3_close(db);
            return {};
        }
        throw fail(why);
    }
    // Left unbound, the parameter is NULL and the query skips the time test. The prefix is always
    // bound: "ad_" matches "ad_shown" but not "adx", and an empty one matches every name.
    if (filter.sinceMicros) sqlite3_bind_int64(select, 1, *filter.sinceMicros);
    sqlite3_bind_text(select, 2, filter.namePrefix.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<StoredRecord> out;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        StoredRecord& r = out.emplace_back();
        r.kind = Column(select, 0) == "revenue" ? StoredRecord::Kind::Revenue
                                                : StoredRecord::Kind::Event;
        r.timeMicros = sqlite3_column_int64(select, 1);
        r.session = Column(select, 2);
        r.name = Column(select, 3);
        r.parameters = ParametersFrom(Column(select, 4));
        r.amount = sqlite3_column_double(select, 5);
        r.currency = Column(select, 6);
    }
    const std::string why = sqlite3_errmsg(db);
    sqlite3_finalize(select);
    // The loop also ends on an error; throwing then keeps a partial list from passing for the
    // whole store.
    if (step != SQLITE_DONE) throw fail(why);
    sqlite3_close(db);
    return out;
}

}  // namespace Sandbox
