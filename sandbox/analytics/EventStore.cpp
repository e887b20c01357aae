/*
 * Keeps analytics and revenue records in a SQLite file written by a single worker thread. The
 * constructor opens the file through Connect and then starts the worker; Add queues a record, Run
 * takes the whole queue as one batch, and Store writes it or, on failure, keeps it in held_ for
 * later tries. The queue, writing_ and stop_ are shared under mutex_, while db_, held_ and the
 * failure flags belong to the worker once it runs. Open tells a damaged file, which Connect moves
 * aside, from one that merely cannot be written now. Read uses a connection of its own and no
 * EventStore object.
 */
#include "sandbox/analytics/EventStore.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include <utility>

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
// The schema text has to spell the mark in decimal, so this stops the build if the two ever
// differ.
static_assert(kApplicationId == 1231973189);
// The id is left out, so SQLite numbers the rows upwards as they are inserted. Read's ORDER BY id
// relies on that to return them in the order sent.
constexpr const char* kInsert =
    "INSERT INTO records(kind, time_us, session, name, parameters, amount, currency)"
    " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)";
// A prefix compared as text, so "_" and "%" in it are plain characters.
constexpr const char* kSelect =
    "SELECT kind, time_us, session, name, parameters, amount, currency FROM records"
    " WHERE (?1 IS NULL OR time_us >= ?1) AND substr(name, 1, length(?2)) = ?2 ORDER BY id";

// These words are the stored format: Read looks for "revenue" and takes any other kind as an
// event.
const char* KindName(StoredRecord::Kind kind) {
    return kind == StoredRecord::Kind::Revenue ? "revenue" : "event";
}

// One object per parameter in an array, which keeps their order. No parameters give "[]", so the
// NOT NULL column always has a text.
std::string ParametersJson(const std::vector<StoredParameter>& parameters) {
    nlohmann::json list = nlohmann::json::array();
    for (const StoredParameter& p : parameters)
        list.push_back({{"name", p.name}, {"type", p.type}, {"value", p.value}});
    return list.dump();
}

std::vector<StoredParameter> ParametersFrom(const std::string& text) {
    std::vector<StoredParameter> out;
    // The false turns parse exceptions off: broken text gives a discarded value, which is no
    // array, and the record is read with no parameters.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) return out;
    // Elements that are not objects are skipped, and a missing key reads as an empty string.
    for (const auto& p : list)
        if (p.is_object())
            out.push_back({p.value("name", ""), p.value("type", ""), p.value("value", "")});
    return out;
}

std::string Column(sqlite3_stmt* statement, int column) {
    // SQLite gives a null pointer for NULL and owns the text it returns, which lasts only until
    // the statement moves on, so it is copied into a string at once.
    const auto* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The first column of a one-row query, and the result code of its step.
int IntOf(sqlite3* db, const char* sql, int& value) {
    // Starts null so that finalizing is harmless when the prepare fails.
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    // Without a row the caller's value stays as it was, which is how the helpers below can use -1
    // to mean failure.
    if (rc == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW ? SQLITE_OK : sqlite3_extended_errcode(db);
}

// A database without a mark reports 0 and a failed query leaves -1; neither equals kApplicationId.
int ApplicationId(sqlite3* db) {
    int id = -1;
    IntOf(db, "PRAGMA application_id", id);
    return id;
}

// Counts every schema entry, not only tables. A failure gives -1, so Read's test for more than 0
// skips the mark check and the error surfaces when its query is prepared.
int TableCount(sqlite3* db) {
    int count = -1;
    IntOf(db, "SELECT count(*) FROM sqlite_master", count);
    return count;
}

// The records table as made by kCreateSchema, column by column: name and declared type.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kColumns = {{
    {"id", "INTEGER"},
    {"kind", "TEXT"},
    {"time_us", "INTEGER"},
    {"session", "TEXT"},
    {"name", "TEXT"},
    {"parameters", "TEXT"},
    {"amount", "REAL"},
    {"currency", "TEXT"},
}};

// SQLITE_OK with `same` set when a records table exists exactly as ours (or none does).
int RecordsTableIsOurs(sqlite3* db, bool& same) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(records)", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return sqlite3_extended_errcode(db);
    size_t n = 0;
    same = true;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        // Columns 1 and 2 of table_info are the name and the declared type. The bound is tested
        // first, so a table with a ninth column never indexes past kColumns.
        if (n >= kColumns.size() || Column(statement, 1) != kColumns[n].first ||
            Column(statement, 2) != kColumns[n].second)
            same = false;
        ++n;
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return sqlite3_extended_errcode(db);
    // Catches a table that stops short: five matching columns would pass the loop with `same`
    // still true. No rows at all means no such table, which is allowed.
    if (n != 0 && n != kColumns.size()) same = false;
    return SQLITE_OK;
}

// SQLITE_OK with `problem` empty when the file passes SQLite's quick integrity check.
int IntegrityProblem(sqlite3* db, std::string& problem) {
    sqlite3_stmt* statement = nullptr;
    // The argument 1 ends the check at the first problem, as one is enough to reject the file.
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const std::string answer = Column(statement, 0);
        if (answer != "ok") problem = "fails its integrity check: " + answer;
        // A reported problem is still a query that worked. The return code covers only failures to
        // run the check, while `problem` carries its verdict.
        rc = SQLITE_OK;
    } else {
        rc = sqlite3_extended_errcode(db);
    }
    sqlite3_finalize(statement);
    return rc;
}

// Only what SQLite calls not a database, or damaged, is damage; a lock, a read-only file or
// folder, a full disk or any other failure to write leaves a sound file that is not ours to
// touch.
bool IsDamage(int code) {
    // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB, 267, gives 267
    // & 255 = 11, which is SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Either db is set, or it is null and why holds the reason. Connect renames a file only when
// damaged is true.
struct Opened {
    sqlite3* db = nullptr;
    bool damaged = false;
    std::string why;
};

// Opens the store ready to write, or says why not and whether the file is damaged.
Opened Open(const std::string& path) {
    Opened out;
    sqlite3* db = nullptr;
    auto fail = [&](bool damaged, std::string why) {
        // Autocommit is off while a transaction is open, as when the schema script fails after its
        // BEGIN. It is rolled back before the handle is closed.
        if (db && !sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return Opened{nullptr, damaged, std::move(why)};
    };
    // The message is copied into a string before `fail` closes the connection that owns it.
    auto failCode = [&](int code) {
        return fail(IsDamage(code), db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    };
    struct stat about {};
    // A path that does not exist passes, since the open below creates the file. A folder or device
    // of that name counts as damage, so that Connect moves it out of the way.
    if (::stat(path.c_str(), &about) == 0 && !S_ISREG(about.st_mode))
        return fail(true, "not a regular file");
    // SQLite usually hands back a connection even when opening fails, so it still has to be
    // closed. It is null only when memory ran out.
    const int opened =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK)
        return db ? failCode(sqlite3_extended_errcode(db)) : fail(false, "out of memory");
    // Another program's lock is waited on for up to two seconds before a call gives up as busy.
    sqlite3_busy_timeout(db, 2000);
    // SQLite quietly falls back to read-only when it may not write, so a successful open does not
    // prove that records can be stored.
    if (sqlite3_db_readonly(db, "main") == 1) return fail(false, "the file is read-only");
    int tables = 0;
    // Opening reads nothing yet. This is the first query to touch the file, so one that is no
    // database is found out here.
    if (const int rc = IntOf(db, "SELECT count(*) FROM sqlite_master", tables); rc != SQLITE_OK)
        return failCode(rc);
    int ours = 0;  // the records table, when there
    // A new or empty file has no schema entries and goes straight to creating the table. Anything
    // else must prove to be ours first.
    if (tables > 0) {
        if (const int rc = IntOf(db,
                                 "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                 "name = 'records'",
                                 ours);
            rc != SQLITE_OK)
            return failCode(rc);
        int id = 0;
        if (const int rc = IntOf(db, "PRAGMA application_id", id); rc != SQLITE_OK)
            return failCode(rc);
        // Checked before the integrity test, which has to read through the file, so another
        // program's database is turned down early.
        if (id != kApplicationId) return fail(true, "not an event store");
        std::string problem;
        if (const int rc = IntegrityProblem(db, problem); rc != SQLITE_OK) return failCode(rc);
        if (!problem.empty()) return fail(true, problem);
        bool same = true;
        if (const int rc = RecordsTableIsOurs(db, same); rc != SQLITE_OK) return failCode(rc);
        if (!same) return fail(true, "its records table is not an event store's");
    }
    // An existing store of ours has its table and mark already: opening it writes nothing
    // (a write here cost each start a transaction and its syncs before the first frame).
    if (ours == 0 && sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
        return failCode(sqlite3_extended_errcode(db));
    out.db = db;
    return out;
}

std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The variant that fills the caller's own struct, because this can run on the worker while
    // other threads ask for the time.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

EventStore::EventStore(const std::string& dataDir) : path_(dataDir + "/" + kFileName) {
    std::error_code ec;
    // A failure is not reported here; it shows when Connect cannot open the file.
    std::filesystem::create_directories(dataDir, ec);
    // Runs on the caller's thread before the worker exists, so it needs no lock. If it fails the
    // object is still usable.
    Connect();
    lastTry_ = std::chrono::steady_clock::now();
    // Started last, once the members that Run reads are all set.
    worker_ = std::thread([this] { Run(); });
}

EventStore::~EventStore() {
    {
        // Set under the lock, so the worker cannot test it, miss the change and then sleep through
        // the notification.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // Waits for the worker's last batch. Only after that is db_ free to be closed, and closing a
    // null one does nothing.
    worker_.join();
    sqlite3_close(db_);
}

bool EventStore::Connect() {
    Opened opened = Open(path_);
    std::error_code ec;
    if (!opened.db && opened.damaged &&
        std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) {
        // The time in the name keeps files set aside in different seconds apart.
        const std::string aside = path_ + ".damaged-" + Stamp();
        std::filesystem::rename(path_, aside, ec);
        if (ec) {
            Engine::Log::Error("Event store " + path_ + " cannot be used (" + opened.why +
                               ") nor moved aside (" + ec.message() +
                               "); events of this run are not kept");
            // With the unusable file still in the way, later tries would fail alike, so Store
            // discards whatever arrives from now on.
            broken_ = true;
            return false;
        }
        Engine::Log::Error("Event store " + path_ + " cannot be used (" + opened.why +
                           "); moved aside to " + aside + ", starting a new one");
        // The path is free now, so this creates a new store. It is tried once only, with no loop
        // should it fail too.
        opened = Open(path_);
    }
    db_ = opened.db;
    if (db_) return true;
    if (opened.damaged) {
        Engine::Log::Error("Event store " + path_ + " cannot be used (" + opened.why +
                           "); events of this run are not kept");
        broken_ = true;
    } else {
        // The file itself may be sound, so it stays in place and Store will call Connect again
        // later.
        Unwritable(opened.why);
    }
    return false;
}

void EventStore::Unwritable(const std::string& why) {
    // Renewed on each failure, so that the closing log line gives the latest reason, while the
    // flag and the message below belong to the first failure only.
    why_ = why;
    if (holding_) return;
    holding_ = true;
    Engine::Log::Error(Engine::Str("Event store ", path_, " cannot be written now (", why,
                                   "); the file is kept as it is and the records of this run are "
                                   "held in memory, at most ",
                                   kMaxHeld, ", until it can be"));
}

void EventStore::Add(StoredRecord record) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(record));
    }
    // Notified after the lock is released, so the woken worker does not run straight into it.
    wake_.notify_one();
}

void EventStore::Flush() {
    std::unique_lock lock(mutex_);
    // An empty queue alone is not enough: Run empties it before the batch reaches the disk, and
    // writing_ covers that gap.
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

void EventStore::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        auto ready = [this] { return stop_ || !queue_.empty(); };
        // Held records are tried again now and then even when nothing new comes.
        if (held_.empty())
            wake_.wait(lock, ready);
        else
            wake_.wait_for(lock, kRetry, ready);
        // When a timed wait runs out with records held, the pass goes on with an empty batch,
        // which gives Store its chance to try again.
        if (queue_.empty() && held_.empty()) {
            if (stop_) return;
            continue;
        }
        std::vector<StoredRecord> batch(std::make_move_iterator(queue_.begin()),
                                        std::make_move_iterator(queue_.end()));
        queue_.clear();
        // Read while still locked. If stop_ is set during the write below, this pass is not the
        // last, and the loop comes round again for what was queued or held meanwhile.
        const bool last = stop_;
        writing_ = true;
        // The disk work runs unlocked, so Add waits only for the short queue handling.
        lock.unlock();
        Store(std::move(batch), last);
        lock.lock();
        writing_ = false;
        if (queue_.empty()) idle_.notify_all();
        if (last && queue_.empty()) return;
    }
}

// Keeps the oldest records and drops the newest. With 9999 held, a batch of three adds one and
// raises dropped_ by two, and only the first of those drops is logged.
void EventStore::Hold(std::vector<StoredRecord>& batch) {
    for (StoredRecord& r : batch) {
        if (held_.size() >= kMaxHeld) {
            if (dropped_ == 0)
                Engine::Log::Error(Engine::Str("Event store ", path_, ": ", kMaxHeld,
                                               " records held in memory; later ones of this run "
                                               "are dropped until it can be written"));
            ++dropped_;
            continue;
        }
        held_.push_back(std::move(r));
    }
    batch.clear();
}

void EventStore::Store(std::vector<StoredRecord> batch, bool last) {
    if (broken_) return;
    auto now = std::chrono::steady_clock::now();
    if (!holding_) {
        // db_ is set here: a Connect that fails sets either holding_ or broken_, and neither gets
        // this far.
        const std::string failed = Write(batch);
        if (failed.empty()) return;
        Unwritable(failed);
        // The write has just failed, so the next try waits a full kRetry, unless this is the last
        // batch.
        lastTry_ = now;
    }
    // Behind what is already held, so the order sent is kept.
    Hold(batch);
    // The last pass ignores the delay, as no later one will come to save the held records.
    if (!last && now - lastTry_ < kRetry) return;
    lastTry_ = now;
    // A connection that was opened once is kept through failed writes. Connect is needed only when
    // the file could never be opened.
    if (db_ || Connect()) {
        // All held records go in one transaction, so a failure leaves the whole list in memory to
        // try again, with nothing stored twice.
        const std::string failed = Write(held_);
        if (failed.empty()) {
            Engine::Log::Info(Engine::Str("Event store ", path_, " written again: ", held_.size(),
                                          " held records stored, ", dropped_, " dropped"));
            held_.clear();
            holding_ = false;
            dropped_ = 0;
            return;
        }
        Unwritable(failed);
    }
    // Dropped records count as lost too: 10000 held and 25 dropped are reported as 10025.
    if (last && holding_)
        Engine::Log::Error(Engine::Str("Event store ", path_, ": ", held_.size() + dropped_,
                                       " records of this run not written: ", why_));
}

std::string EventStore::Write(const std::vector<StoredRecord>& batch) {
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db_, kInsert, -1, &insert, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(db_);
    // IMMEDIATE takes the write lock at the start, so a file locked by another program fails here,
    // before any row is inserted.
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (size_t i = 0; ok && i < batch.size(); ++i) {
        const StoredRecord& r = batch[i];
        const std::string parameters = ParametersJson(r.parameters);
        // KindName returns literals, which live as long as the program, so SQLite need not copy
        // them as it does the texts below.
        sqlite3_bind_text(insert, 1, KindName(r.kind), -1, SQLITE_STATIC);
        sqlite3_bind_int64(insert, 2, r.timeMicros);
        sqlite3_bind_text(insert, 3, r.session.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, r.name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, parameters.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 6, r.amount);
        sqlite3_bind_text(insert, 7, r.currency.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        // A statement must be reset before new values can be bound for the next record.
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    std::string why;
    if (!ok) {
        // Copied before the rollback, whose own result would replace the message.
        why = sqlite3_errmsg(db_);
        // SQLite ends the transaction by itself on some errors, such as a full disk, so it is
        // rolled back only if still open.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insert);
    return why;
}

std::vector<StoredRecord> EventStore::Read(const std::string& dataDir, const Filter& filter) {
    const std::string path = dataDir + "/" + kFileName;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    sqlite3* db = nullptr;
    auto fail = [&](const std::string& why) -> std::runtime_error {
        // The message is built before the connection is closed, and the caller throws the
        // exception this returns.
        std::string message = path + ": " + why;
        sqlite3_close(db);
        return std::runtime_error(message);
    };
    // Read-write, so that the journal of a write a crash cut short is rolled back rather than
    // refusing the read; a write-protected file still opens to read.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw fail(db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_busy_timeout(db, 2000);
    // A file with no tables has no mark yet and is let through, to be recognised as empty below.
    if (TableCount(db) > 0 && ApplicationId(db) != kApplicationId) throw fail("not an event store");
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, kSelect, -1, &select, nullptr) != SQLITE_OK) {
        // Saved first, because the count below runs a query that replaces the connection's
        // message.
        const std::string why = sqlite3_errmsg(db);
        if (TableCount(db) == 0) {  // an empty file: nothing sent yet
            sqlite3_close(db);
            return {};
        }
        throw fail(why);
    }
    // Left unbound, the parameter is NULL and the query's first test lets every time through.
    if (filter.sinceMicros) sqlite3_bind_int64(select, 1, *filter.sinceMicros);
    // An empty prefix matches every name. "ad_" matches "ad_shown" but not "adXshown", as the
    // underscore is compared literally.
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
    // Taken before finalizing, and the statement is finalized before any close, since
    // sqlite3_close refuses a connection with statements still open.
    const std::string why = sqlite3_errmsg(db);
    sqlite3_finalize(select);
    // The loop also ends on a lock or a damaged page. The records read so far are then discarded
    // with the throw, so a caller never takes part of the store for the whole.
    if (step != SQLITE_DONE) throw fail(why);
    sqlite3_close(db);
    return out;
}

}  // namespace Sandbox
