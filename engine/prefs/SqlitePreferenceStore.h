#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsCipher.h"
#include "platform/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine::Prefs {

// The preference store of a player's install: "prefs.sqlite" in the data folder.
//
// Each write is its own committed transaction (WAL journal, synchronous FULL), so a crash
// or power loss keeps every earlier write and never leaves half of one. Keys and values are
// obscured as PrefsCipher says; a value that fails its check reads as the caller's default.
//
// Opening never fails. A file that is not a sound store of ours is moved aside as
// "prefs.sqlite.damaged-YYYYMMDD-HHMMSS" and a new one started; a folder where no store can
// be opened leaves the store working in memory for this run only. Both say so in one error
// line. Main thread only.
class SqlitePreferenceStore final : public Platform::PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    explicit SqlitePreferenceStore(const std::string& dataDir);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    int32_t GetInt(std::string_view key, int32_t defaultValue) override;
    bool GetBool(std::string_view key, bool defaultValue) override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetBool(std::string_view key, bool value) override;
    bool HasKey(std::string_view key) override;
    // Every write is already durable when it returns, so this costs nothing.
    void Save() override {}
    void DeleteAll() override;

    const std::string& Path() const { return path_; }
    // False when the store fell back to memory because its file could not be opened.
    bool Persistent() const { return persistent_; }

private:
    enum class Kind : uint8_t { String = 1, Int = 2, Bool = 3 };
    enum class Outcome { Ready, Damaged, Failed };
    struct Entry {
        Kind kind;
        Bytes value;  // revealed
    };
    struct Statements;

    // Opens path_ as a sound store, creating it when the file is new or empty.
    Outcome OpenFile(std::string& reason);
    bool QueryInt(const char* sql, int& out);
    bool Prepare();
    bool LoadSalt();
    void Close();
    void MoveAside(const std::string& reason);
    void OpenInMemory(const std::string& reason);

    // The entry under `key` when there is one that passes its check.
    std::optional<Entry> Read(std::string_view key);
    // The same from the file; readCompleted_ says whether the query ran to an answer.
    std::optional<Entry> ReadFile(std::string_view key);
    void Write(std::string_view key, Kind kind, std::span<const uint8_t> value);

    std::string path_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    std::optional<PrefsCipher> cipher_;
    // Keys already reported as failing their check (by name: a set of byte vectors trips a
    // false -Wstringop-overread of GCC 12 at -O3).
    std::set<std::string> warned_;
    // What each key read or wrote last holds (none: no sound entry), so that a value read
    // every frame costs a lookup, not a query and its check. The file has one writer: us.
    std::map<std::string, std::optional<Entry>, std::less<>> known_;
    bool readCompleted_ = false;
};

}  // namespace Engine::Prefs
