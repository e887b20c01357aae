/*
 * Keeps typed preferences in an SQLite file, with hashed keys and with values masked and checked
 * by a cipher whose salt is in the same file. Opening ends with the file ready, with a damaged
 * file moved aside for a new one, or with a database in memory. The typed getters and setters go
 * through Read and Write, which share a cache of plain values, the prepared statements and the
 * cipher. Without statements or cipher, reads give defaults and writes are dropped.
 */
#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/engine/Log.h"

namespace Engine::Prefs {

namespace {

// Marks a database file as ours ("InkP"), so another program's database is never taken
// for a store.
constexpr int kApplicationId = 0x496E6B50;  // written out in kCreateSchema

// Constant SQL only: keys and values always travel as bound parameters.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE meta(name TEXT PRIMARY KEY, value BLOB NOT NULL);"
    "CREATE TABLE entries(id BLOB PRIMARY KEY, kind INTEGER NOT NULL, value BLOB NOT NULL,"
    " mac BLOB NOT NULL);"
    "INSERT INTO meta(name, value) VALUES('salt', randomblob(16));"
    "PRAGMA application_id = 1231973200;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// The schema text spells the id in decimal. Change the constant, the text and this number
// together, or a store just created would be refused as foreign the next time it is opened.
static_assert(kApplicationId == 1231973200);
constexpr const char* kSelectSalt = "SELECT value FROM meta WHERE name = 'salt'";
// ReadFile picks these columns by position: 0 is kind, 1 is value, 2 is mac.
constexpr const char* kSelect = "SELECT kind, value, mac FROM entries WHERE id = ?1";
// All three columns are replaced together, because the mac covers both kind and value.
constexpr const char* kUpsert =
    "INSERT INTO entries(id, kind, value, mac) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(id) DO "
    "UPDATE SET kind = excluded.kind, value = excluded.value, mac = excluded.mac";
// Leaves meta alone: the salt must survive, since the open cipher goes on using it for later
// writes.
constexpr const char* kDeleteAll = "DELETE FROM entries";

// Resets a prepared statement when a use of it ends, whichever way it ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    // A select that stopped on a row holds its read transaction open until it is reset. Clearing
    // the bindings also frees SQLite's copies of the bound blobs.
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// A zero-length blob must not be bound from a null pointer: SQLite would bind NULL.
int BindBlob(sqlite3_stmt* statement, int index, std::span<const uint8_t> bytes) {
    static const uint8_t empty = 0;
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. Write depends on this, as it
    // passes temporaries that are gone before the statement runs.
    return sqlite3_bind_blob(statement, index, bytes.empty() ? &empty : bytes.data(),
                             static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

// Copies the column, since SQLite's pointer dies at the next step or reset. A zero-length blob
// comes back as a null pointer and gives empty Bytes.
Bytes ColumnBlob(sqlite3_stmt* statement, int column) {
    const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return data ? Bytes(data, data + size) : Bytes();
}

// Extended codes carry the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is 11,
// SQLITE_CORRUPT.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Local time to the second, so two calls can give the same text; MoveAside adds a number when a
// name is taken.
std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

// A view without a copy: the text must outlive the span.
std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

// Finalizing a null statement does nothing, so a set that was only partly prepared can be
// destroyed too.
struct SqlitePreferenceStore::Statements {
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* deleteAll = nullptr;
    ~Statements() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_finalize(deleteAll);
    }
};

// The constructor reports trouble through the log and a fallback, not through an error of its own.
// With no folder given, path_ is the bare file name and serves only the messages.
SqlitePreferenceStore::SqlitePreferenceStore(const std::string& dataDir)
    : path_(dataDir.empty() ? std::string(kFileName) : dataDir + "/" + kFileName) {
    if (dataDir.empty()) {
        OpenInMemory("no data folder was given");
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        OpenInMemory("cannot create the folder " + dataDir + ": " + ec.message());
        return;
    }
    std::string reason;
    // Only damage moves the file. After any other failure it stays where it is, so a later start
    // can use it again.
    switch (OpenFile(reason)) {
        case Outcome::Ready:
            return;
        case Outcome::Damaged:
            MoveAside(reason);
            return;
        case Outcome::Failed:
            OpenInMemory(reason);
            return;
    }
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    Close();
}

// Checks integrity, ownership, tables and salt before switching the journal mode or creating
// tables, so a foreign database is recognised before those changes. Each failure fills reason and
// closes the connection; Ready leaves statements and cipher loaded.
SqlitePreferenceStore::Outcome SqlitePreferenceStore::OpenFile(std::string& reason) {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. It holds the message and
        // must still be closed; it is null only when memory ran out.
        reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        Close();
        return Outcome::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to two seconds for another connection's lock before giving up with a busy error.
    sqlite3_busy_timeout(db_, 2000);

    // Failing to read the file is damage only when SQLite says the bytes are bad; any other
    // failure (permissions, I/O) leaves the file alone.
    auto fail = [&](Outcome outcome, std::string why) {
        // The text arrives as an owned string, because Close ends the life of SQLite's own message
        // buffer.
        reason = std::move(why);
        Close();
        return outcome;
    };
    auto failFromDb = [&](const char* what) {
        const int code = sqlite3_extended_errcode(db_);
        return fail(IsDamage(code) ? Outcome::Damaged : Outcome::Failed,
                    std::string(what) + ": " + sqlite3_errmsg(db_));
    };

    std::string integrity;
    int tables = 0;
    int applicationId = 0;
    {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK)
            return failFromDb("integrity check");
        // A sound database, a new empty one included, gives a single row "ok". Otherwise the rows
        // describe problems, and the first is enough for the reason.
        const int rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            integrity = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(check);
        if (rc != SQLITE_ROW) return failFromDb("integrity check");
        if (integrity != "ok") return fail(Outcome::Damaged, "integrity check: " + integrity);
    }
    // Counts all schema entries, indexes included; only zero or not matters. Zero means a new or
    // empty file, which gets its tables further down.
    if (!QueryInt("SELECT count(*) FROM sqlite_master", tables))
        return failFromDb("reading the schema");
    if (!QueryInt("PRAGMA application_id", applicationId)) return failFromDb("reading the header");

    if (tables > 0) {
        if (applicationId != kApplicationId)
            return fail(Outcome::Damaged, "not a preference store of this game");
        // Tables of another shape fail to prepare with a plain SQL error.
        if (!Prepare()) {
            // A missing table or column gives SQLITE_ERROR, which IsDamage does not count, so it
            // is sorted out here. Locks and I/O errors still go through failFromDb.
            const bool otherShape = (sqlite3_extended_errcode(db_) & 0xff) == SQLITE_ERROR;
            return otherShape
                       ? fail(Outcome::Damaged, std::string("its tables: ") + sqlite3_errmsg(db_))
                       : failFromDb("reading its tables");
        }
        if (!LoadSalt()) return fail(Outcome::Damaged, "its salt is missing");
    }

    // WAL with FULL sync: a write is on disk when its commit returns.
    std::string mode;
    {
        sqlite3_stmt* journal = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &journal, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(journal) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(journal, 0);
            mode = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(journal);
    }
    if (mode != "wal") return fail(Outcome::Failed, "cannot use a write-ahead journal");
    // This setting belongs to the connection, not the file, so it is made at each open.
    if (sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failFromDb("setting synchronous writes");

    // The schema is one transaction: if creation is cut short, no tables remain and the next open
    // starts again from zero.
    if (tables == 0) {
        if (sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
            return failFromDb("creating the store");
        if (!Prepare() || !LoadSalt()) return failFromDb("creating the store");
    }
    persistent_ = true;
    return Outcome::Ready;
}

// Reads the first column of the first row. On failure out keeps its old value.
bool SqlitePreferenceStore::QueryInt(const char* sql, int& out) {
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK &&
              sqlite3_step(statement) == SQLITE_ROW;
    if (ok) out = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return ok;
}

bool SqlitePreferenceStore::Prepare() {
    // Built in a local first, so a failure finalizes what was already prepared and leaves
    // statements_ untouched.
    auto statements = std::make_unique<Statements>();
    if (sqlite3_prepare_v3(db_, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &statements->select,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &statements->upsert,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, kDeleteAll, -1, SQLITE_PREPARE_PERSISTENT, &statements->deleteAll,
                           nullptr) != SQLITE_OK)
        return false;
    statements_ = std::move(statements);
    return true;
}

// Accepts only a blob of exactly 16 bytes. A salt of another size or type would give different key
// ids and hide the existing rows, so it counts as missing.
bool SqlitePreferenceStore::LoadSalt() {
    sqlite3_stmt* statement = nullptr;
    Bytes salt;
    bool found = false;
    if (sqlite3_prepare_v2(db_, kSelectSalt, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) == SQLITE_BLOB) {
        salt = ColumnBlob(statement, 0);
        found = salt.size() == PrefsCipher::kSaltSize;
    }
    sqlite3_finalize(statement);
    if (found) cipher_.emplace(std::move(salt));
    return found;
}

// Works in any state, also when nothing is open. Statements are finalized before their connection
// closes, and the cache goes too, since its values belong to that database.
void SqlitePreferenceStore::Close() {
    known_.clear();
    statements_.reset();
    cipher_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    persistent_ = false;
}

void SqlitePreferenceStore::MoveAside(const std::string& reason) {
    namespace fs = std::filesystem;
    // The file must be closed before it is renamed, or the open connection would follow it to its
    // new name.
    Close();
    std::string target = path_ + ".damaged-" + TimeStamp();
    std::error_code ec;
    // If the first name is taken, the next tries end in -2, -3 and so on.
    for (int n = 2; fs::exists(target, ec); ++n)
        target = path_ + ".damaged-" + TimeStamp() + "-" + std::to_string(n);
    fs::rename(path_, target, ec);
    if (ec) {
        OpenInMemory("damaged (" + reason + ") and it cannot be moved aside: " + ec.message());
        return;
    }
    // The journal files belong to the damaged copy; a new store must not replay them.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        // The suffix goes after the whole new name, which is where SQLite looks for the journals
        // of the moved copy.
        if (fs::exists(path_ + suffix, ignored))
            fs::rename(path_ + suffix, target + suffix, ignored);
    }
    Log::Error(Str("Preference store ", path_, " is damaged (", reason, "); moved it aside as ",
                   target, " and starting from defaults"));
    std::string again;
    // The path is free now, so this normally creates a new store. A second failure of either kind
    // goes to memory, so files are not moved in a loop.
    if (OpenFile(again) != Outcome::Ready) OpenInMemory(again);
}

// Uses the same schema, statements and cipher as the file, with a new random salt, so reads and
// writes need no separate path.
void SqlitePreferenceStore::OpenInMemory(const std::string& reason) {
    Close();
    Log::Error(Str("Preference store ", path_, " cannot be used (", reason,
                   "); settings are kept only until the game quits"));
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK || !Prepare() ||
        !LoadSalt())
        Close();  // reads give defaults and writes are dropped
    persistent_ = false;
}

// Absent keys and values that failed their check are cached as empty too. A change made to the
// file from outside is therefore not seen for a key already read.
std::optional<SqlitePreferenceStore::Entry> SqlitePreferenceStore::Read(std::string_view key) {
    if (!statements_ || !cipher_) return std::nullopt;
    if (auto it = known_.find(key); it != known_.end()) return it->second;
    std::optional<Entry> entry = ReadFile(key);
    // A read that SQLite could not finish is not cached, so the next call tries again.
    if (entry.has_value() || readCompleted_) known_.emplace(std::string(key), entry);
    return entry;
}

// Needs statements_ and cipher_, which Read has tested. An empty result has several causes;
// readCompleted_ tells Read whether SQLite gave a real answer.
std::optional<SqlitePreferenceStore::Entry> SqlitePreferenceStore::ReadFile(std::string_view key) {
    readCompleted_ = false;
    sqlite3_stmt* select = statements_->select;
    StatementUse use(select);
    const Bytes id = cipher_->KeyId(key);
    BindBlob(select, 1, id);
    const int rc = sqlite3_step(select);
    readCompleted_ = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        Log::Error(
            Str("Preference store ", path_, ": cannot read \"", key, "\": ", sqlite3_errmsg(db_)));
        return std::nullopt;
    }
    const int kind = sqlite3_column_int(select, 0);
    // SQLite columns accept values of other types than declared, so the stored types are tested as
    // well as the range of kind.
    const bool wellFormed = sqlite3_column_type(select, 0) == SQLITE_INTEGER && kind >= 1 &&
                            kind <= 3 && sqlite3_column_type(select, 1) == SQLITE_BLOB &&
                            sqlite3_column_type(select, 2) == SQLITE_BLOB;
    // Unmasked before the check, because the check is computed over the plain bytes.
    Entry entry{static_cast<Kind>(kind), cipher_->Apply(key, ColumnBlob(select, 1))};
    const bool sound =
        wellFormed && ColumnBlob(select, 2) == cipher_->Check(id, uint8_t(kind), entry.value);
    if (!sound) {
        // Warns once per key; a successful Write or DeleteAll arms the warning again.
        if (warned_.emplace(key).second)
            Log::Warning(Str("Preference \"", key,
                             "\" fails its check (edited outside the game?); reading its default"));
        return std::nullopt;
    }
    return entry;
}

// The database comes first and the cache follows only on success, so the cache never holds a value
// that the database refused.
void SqlitePreferenceStore::Write(std::string_view key, Kind kind, std::span<const uint8_t> value) {
    if (!statements_ || !cipher_) return;
    sqlite3_stmt* upsert = statements_->upsert;
    StatementUse use(upsert);
    const Bytes id = cipher_->KeyId(key);
    BindBlob(upsert, 1, id);
    sqlite3_bind_int(upsert, 2, static_cast<int>(kind));
    BindBlob(upsert, 3, cipher_->Apply(key, value));
    BindBlob(upsert, 4, cipher_->Check(id, static_cast<uint8_t>(kind), value));
    if (sqlite3_step(upsert) != SQLITE_DONE) {
        Log::Error(
            Str("Preference store ", path_, ": cannot write \"", key, "\": ", sqlite3_errmsg(db_)));
        // The file keeps what it had: the next read asks it.
        if (auto it = known_.find(key); it != known_.end()) known_.erase(it);
        return;
    }
    warned_.erase(std::string(key));
    // Caches the plain bytes, so the next read needs neither SQLite nor the cipher.
    known_.insert_or_assign(std::string(key), Entry{kind, Bytes(value.begin(), value.end())});
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    const auto entry = Read(key);
    if (!entry || entry->kind != Kind::String) return std::string(defaultValue);
    return std::string(entry->value.begin(), entry->value.end());
}

// Rebuilds the number from four bytes, lowest first: 02 01 00 00 gives 2 + (1 << 8) = 258. A value
// of another kind or length reads as the default.
int32_t SqlitePreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
    const auto entry = Read(key);
    if (!entry || entry->kind != Kind::Int || entry->value.size() != 4) return defaultValue;
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= uint32_t(entry->value[i]) << (8 * i);
    return static_cast<int32_t>(bits);
}

bool SqlitePreferenceStore::GetBool(std::string_view key, bool defaultValue) {
    const auto entry = Read(key);
    if (!entry || entry->kind != Kind::Bool || entry->value.size() != 1) return defaultValue;
    return entry->value[0] != 0;
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write(key, Kind::String, AsBytes(value));
}

// Shifts fix the byte order whatever the machine's own: -2 is stored as FE FF FF FF. GetInt must
// mirror any change.
void SqlitePreferenceStore::SetInt(std::string_view key, int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16),
                              uint8_t(bits >> 24)};
    Write(key, Kind::Int, bytes);
}

void SqlitePreferenceStore::SetBool(std::string_view key, bool value) {
    const uint8_t byte = value ? 1 : 0;
    Write(key, Kind::Bool, {&byte, 1});
}

// True for a value of any kind, so a key can exist while a getter of another type still gives its
// default.
bool SqlitePreferenceStore::HasKey(std::string_view key) {
    return Read(key).has_value();
}

// The caches are emptied before the delete, so if it fails, later reads ask the database and find
// the values still there.
void SqlitePreferenceStore::DeleteAll() {
    warned_.clear();
    known_.clear();
    if (!statements_) return;
    StatementUse use(statements_->deleteAll);
    if (sqlite3_step(statements_->deleteAll) != SQLITE_DONE)
        Log::Error(
            Str("Preference store ", path_, ": cannot delete its values: ", sqlite3_errmsg(db_)));
}

}  // namespace Engine::Prefs
