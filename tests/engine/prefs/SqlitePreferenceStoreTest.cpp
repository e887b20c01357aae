/*
 * Tests the SQLite preference store both through its own calls and through the file behind it.
 * SqliteStoreTest opens stores on a temporary folder and captures the log, because the number and
 * wording of messages are part of what is checked. Ending one store and opening another shows what
 * reached the disk. RawDb changes the file from outside, finding rows through ids derived from the
 * stored salt. The parameterised groups spoil the whole file, edit one row or make the folder
 * unusable; they expect a copy moved aside, a default for that key alone, and values that last
 * only for the run.
 */
#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>

#include "engine/prefs/PrefsCipher.h"
#include "tests/support/PrefsTestSupport.h"

namespace {

using Engine::LogLevel;
using Engine::Prefs::Bytes;
using Engine::Prefs::PrefsCipher;
using Engine::Prefs::SqlitePreferenceStore;
using PrefsTest::LogCapture;
using PrefsTest::ReadBytes;
using PrefsTest::TempFolder;
using PrefsTest::WriteBytes;

// Direct access to the file, as a player poking at it would have.
class RawDb {
public:
    explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    // sqlite3_exec runs all statements in the text, so a case can pass a short script. A failed
    // ASSERT returns from this method only; the calling test carries on.
    void Exec(const char* sql) {
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_);
    }
    // Empty when the row or the table is missing, as Blob reports both that way.
    Bytes Salt() { return Blob("SELECT value FROM meta WHERE name = 'salt'", {}); }
    // A column of the row stored for `key`.
    Bytes Column(const std::string& key, const char* column) {
        return Blob(std::string("SELECT ") + column + " FROM entries WHERE id = ?1", IdOf(key));
    }
    // A column name cannot be bound as a parameter, so it is pasted into the SQL and must be a
    // plain name given by the test. The id and the new value are bound.
    void SetColumn(const std::string& key, const char* column, const Bytes& value) {
        sqlite3_stmt* s = nullptr;
        const std::string sql = std::string("UPDATE entries SET ") + column + " = ?2 WHERE id = ?1";
        ASSERT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), SQLITE_OK);
        const Bytes id = IdOf(key);
        sqlite3_bind_blob(s, 1, id.data(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(s, 2, value.data(), int(value.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
        // An UPDATE that matches no row also ends in SQLITE_DONE. The change count proves that the
        // row was found; without it a test could pass with nothing edited.
        EXPECT_EQ(sqlite3_changes(db_), 1);
        sqlite3_finalize(s);
    }
    // Separate from SetColumn because kind is bound as an integer, not as a blob.
    void SetKind(const std::string& key, int kind) {
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(db_, "UPDATE entries SET kind = ?2 WHERE id = ?1", -1, &s, nullptr),
            SQLITE_OK);
        const Bytes id = IdOf(key);
        sqlite3_bind_blob(s, 1, id.data(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 2, kind);
        EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
        EXPECT_EQ(sqlite3_changes(db_), 1);
        sqlite3_finalize(s);
    }
    // Rows are stored under an id made from the key and the file's salt, not under the key's name.
    // The salt is read on each call, so this needs a file whose meta table still has it.
    Bytes IdOf(const std::string& key) { return PrefsCipher(Salt()).KeyId(key); }

private:
    // Returns the first column of the first row, or nothing if the statement cannot be prepared or
    // finds no row.
    Bytes Blob(const std::string& sql, const Bytes& id) {
        sqlite3_stmt* s = nullptr;
        Bytes out;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return out;
        // The salt query has no parameter and passes an empty id, so there is nothing to bind.
        if (!id.empty()) sqlite3_bind_blob(s, 1, id.data(), int(id.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW) {
            const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(s, 0));
            // The bytes belong to the statement and are gone after sqlite3_finalize, so they are
            // copied out first.
            out.assign(p, p + sqlite3_column_bytes(s, 0));
        }
        sqlite3_finalize(s);
        return out;
    }
    sqlite3* db_ = nullptr;
};

class SqliteStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePreferenceStore> Open() {
        return std::make_unique<SqlitePreferenceStore>(dir.Path());
    }
    std::string StorePath() const { return dir.File("prefs.sqlite"); }
    // SQLite's side files can carry the same prefix as a moved store. Leaving out -wal and -shm
    // makes one damaged store count as one copy.
    std::vector<std::string> DamagedCopies() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
            if (e.path().filename().string().starts_with("prefs.sqlite.damaged-") &&
                !e.path().string().ends_with("-wal") && !e.path().string().ends_with("-shm"))
                out.push_back(e.path().string());
        return out;
    }

    // As fixture members, the folder and the log capture exist before a test body opens a store
    // and outlive the stores it holds.
    TempFolder dir;
    LogCapture log;
};

TEST_F(SqliteStoreTest, ValuesOfEachTypeSurviveReopening) {
    // "100" must come back as text although it looks like a number. The explicit length of 3 keeps
    // the zero byte in the middle, where a plain literal would be cut to "a".
    const std::vector<std::string> texts = {"",
                                            "none",
                                            "100",
                                            "h\xC3\xA9llo \xE2\x9C\x93",
                                            std::string("a\0b", 3),
                                            std::string(100, 'x')};
    const std::vector<int32_t> ints = {0, 1, -1, 12345, INT32_MIN, INT32_MAX};
    {
        auto store = Open();
        ASSERT_TRUE(store->Persistent());
        for (size_t i = 0; i < texts.size(); ++i)
            store->SetString("text" + std::to_string(i), texts[i]);
        for (size_t i = 0; i < ints.size(); ++i) store->SetInt("int" + std::to_string(i), ints[i]);
        store->SetBool("yes", true);
        store->SetBool("no", false);
        store->SetInt("overwritten", 5);
        store->SetInt("overwritten", 7);
    }
    auto store = Open();
    // The defaults passed here differ from every stored value, and the booleans are read with the
    // opposite default, so a lost entry cannot pass for a kept one.
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(store->GetString("text" + std::to_string(i), "default"), texts[i]) << i;
    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(store->GetInt("int" + std::to_string(i), 99), ints[i]) << i;
    EXPECT_TRUE(store->GetBool("yes", false));
    EXPECT_FALSE(store->GetBool("no", true));
    EXPECT_EQ(store->GetInt("overwritten", 0), 7);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqliteStoreTest, MissingKeysAndOtherTypesReadAsTheDefault) {
    auto store = Open();
    store->SetInt("COIN", 10);
    EXPECT_EQ(store->GetInt("LEVEL", 1), 1);
    // COIN exists as an integer, so reading it as text or as a boolean gives the default, yet
    // HasKey still finds it. A mismatch of type is neither an absent key nor worth a log line.
    EXPECT_EQ(store->GetString("COIN", "none"), "none");
    EXPECT_TRUE(store->GetBool("COIN", true));
    EXPECT_TRUE(store->HasKey("COIN"));
    EXPECT_FALSE(store->HasKey("LEVEL"));
    EXPECT_FALSE(store->HasKey("coin"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqliteStoreTest, FileShowsNeitherKeysNorValues) {
    {
        auto store = Open();
        store->SetString("VERSION_none_org.inkdots.game", "visible-version-text");
        // The number is four bytes of 0x5A, the letter Z, so if stored openly it would show up as
        // "ZZZZ" in either byte order.
        store->SetInt("COIN_none_org.inkdots.game", 0x5A5A5A5A);
        store->Save();
        // Look while the write-ahead journal still holds the writes, and after closing.
        const std::string live = ReadBytes(StorePath()) + ReadBytes(StorePath() + "-wal");
        EXPECT_EQ(live.find("COIN_none"), std::string::npos);
        EXPECT_EQ(live.find("VERSION"), std::string::npos);
        EXPECT_EQ(live.find("visible-version-text"), std::string::npos);
        EXPECT_EQ(live.find("ZZZZ"), std::string::npos);
    }
    const std::string closed = ReadBytes(StorePath());
    EXPECT_EQ(closed.find("COIN_none"), std::string::npos);
    EXPECT_EQ(closed.find("visible-version-text"), std::string::npos);
}

TEST_F(SqliteStoreTest, EachWriteIsOnDiskWithoutSaveOrClose) {
    auto store = Open();
    store->SetInt("COIN", 42);
    store->SetString("VERSION", "100");
    // Copy the files as they are while the store is still open, as a crash would leave them.
    TempFolder crashed;
    // Recent writes may be in the -wal file only, so it is copied along with the main file. The
    // -shm file can be left out because SQLite rebuilds it from the journal.
    for (const char* suffix : {"", "-wal"})
        if (std::filesystem::exists(StorePath() + suffix))
            std::filesystem::copy_file(StorePath() + suffix, crashed.File("prefs.sqlite") + suffix);
    SqlitePreferenceStore reopened(crashed.Path());
    EXPECT_EQ(reopened.GetInt("COIN", 0), 42);
    EXPECT_EQ(reopened.GetString("VERSION", "none"), "100");
    EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

TEST_F(SqliteStoreTest, DeleteAllRemovesEveryValueForGood) {
    {
        auto store = Open();
        store->SetInt("COIN", 10);
        store->SetBool("MUSIC", false);
        store->DeleteAll();
        EXPECT_EQ(store->GetInt("COIN", 0), 0);
        EXPECT_TRUE(store->GetBool("MUSIC", true));
        // Written after the wipe and expected after reopening: DeleteAll removes what is there
        // when it is called and leaves the store fit for new writes.
        store->SetInt("LEVEL", 4);
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("COIN"));
    EXPECT_FALSE(store->HasKey("MUSIC"));
    EXPECT_EQ(store->GetInt("LEVEL", 1), 4);
}

// One way to spoil the store file, applied to its path before the store under test opens it. The
// name also becomes part of the test's name.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;
};

// The store closes on return, so the damage is done to a file no longer in use. With 60 entries
// the texts alone take 12000 bytes; ids and other row data help to pass the 12288 that the page
// case requires.
void WriteStore(const std::string& dir, int entries) {
    SqlitePreferenceStore store(dir);
    for (int i = 0; i < entries; ++i)
        store.SetString("key" + std::to_string(i), std::string(200, 'v'));
}

// GoogleTest finds this overload by the parameter's type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const Damage& c, std::ostream* os) {
    *os << c.name;
}

const Damage kDamages[] = {
    {"garbage bytes",
     [](const std::string& path) {
         WriteBytes(path, "this is not a database at all, just some text that got here\n");
     }},
    {"another program's database",
     [](const std::string& path) {
         RawDb db(path);
         db.Exec(
             "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
     }},
    {"our tables of another shape",
     [](const std::string& path) {
         // The table names are the expected ones but the columns are not: there is no id, kind,
         // value or mac. Looking for the names alone would accept this file.
         RawDb db(path);
         db.Exec(
             "CREATE TABLE meta(name TEXT); CREATE TABLE entries(k TEXT, v TEXT);"
             "PRAGMA application_id = 1231973200;");
     }},
    {"the salt removed",
     [](const std::string& path) {
         WriteStore(std::filesystem::path(path).parent_path(), 1);
         // Ids are derived from the salt, so without it the entry left in the file can no longer
         // be found by its key.
         RawDb(path).Exec("DELETE FROM meta");
     }},
    {"a page overwritten",
     [](const std::string& path) {
         WriteStore(std::filesystem::path(path).parent_path(), 60);
         std::string bytes = ReadBytes(path);
         ASSERT_GT(bytes.size(), 3u * 4096);
         // Overwrites bytes 8192 to 8391, the start of the third page if pages are 4096 bytes. The
         // file header on the first page stays whole, so the file still looks like a SQLite
         // database and the damage lies deeper in.
         for (size_t i = 2 * 4096; i < 2 * 4096 + 200; ++i) bytes[i] = char(0xA5);
         WriteBytes(path, bytes);
     }},
};

class DamagedStoreTest : public SqliteStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndTheStoreStartsEmpty) {
    GetParam().apply(StorePath());
    const std::string damagedBytes = ReadBytes(StorePath());
    // Some damage cases open a store themselves to fill the file; what that logged must not count
    // towards the single error expected below.
    log.Clear();
    {
        auto store = Open();
        EXPECT_TRUE(store->Persistent());
        EXPECT_EQ(store->GetString("key0", "default"), "default");
        store->SetInt("COIN", 5);
    }
    const auto errors = log.Of(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << log.Text();
    const auto copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(std::regex_search(copies[0], std::regex(R"(/prefs\.sqlite\.damaged-\d{8}-\d{6}$)")))
        << copies[0];
    // The message has to give the full path of the copy, so that whoever reads the log can find
    // the old data.
    EXPECT_NE(errors[0].text.find(copies[0]), std::string::npos) << errors[0].text;
    EXPECT_EQ(ReadBytes(copies[0]), damagedBytes);  // nothing of the old file is lost

    log.Clear();
    // A second start must accept the replacement as sound: the new value is there, nothing is
    // logged and no further copy appears.
    auto store = Open();
    EXPECT_EQ(store->GetInt("COIN", 0), 5);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(DamagedCopies().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreTest, ::testing::ValuesIn(kDamages),
                         [](const auto& row) {
                             // GoogleTest allows only letters, digits and underscores here, so
                             // "another program's database" becomes "another_program_s_database".
                             // Two names that differ only in punctuation would collide.
                             std::string name = row.param.name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST_F(SqliteStoreTest, AWriteThatFailsLeavesReadsWithWhatTheFileHolds) {
    const std::string coin = "COIN_none_org.inkdots.game";
    auto store = Open();
    store->SetInt(coin, 10);
    EXPECT_EQ(store->GetInt(coin, 0), 10);
    {
        RawDb other(StorePath());
        other.Exec("BEGIN EXCLUSIVE");  // another writer holds the file past the wait
        store->SetInt(coin, 20);
        // Ends the lock, so the reads and the write of 30 below meet a free file.
        other.Exec("ROLLBACK");
    }
    EXPECT_EQ(log.Of(LogLevel::Error).size(), 1u) << log.Text();
    // The refused 20 must not linger in memory. The run goes on with the 10 that the file holds,
    // which is also what the next start would read.
    EXPECT_EQ(store->GetInt(coin, 0), 10);
    store->SetInt(coin, 30);
    EXPECT_EQ(store->GetInt(coin, 0), 30);
    store->DeleteAll();
    EXPECT_EQ(store->GetInt(coin, 0), 0);
    EXPECT_FALSE(store->HasKey(coin));
}

TEST_F(SqliteStoreTest, AnEmptyFileIsANewStore) {
    // SQLite takes a file of zero bytes as a new database, so unlike the garbage case this is not
    // damage and nothing is moved aside.
    WriteBytes(StorePath(), "");
    auto store = Open();
    store->SetInt("COIN", 3);
    EXPECT_EQ(store->GetInt("COIN", 0), 3);
    EXPECT_TRUE(DamagedCopies().empty());
    EXPECT_TRUE(log.Lines().empty());
}

// One change to the row of `key`, made through RawDb while no store has the file open. The row
// must already exist, since RawDb expects exactly one changed row.
struct Edit {
    const char* name;
    std::function<void(RawDb& db, const std::string& key)> apply;
};

void PrintTo(const Edit& c, std::ostream* os) {
    *os << c.name;
}

const Edit kEdits[] = {
    {"value byte changed",
     [](RawDb& db, const std::string& key) {
         Bytes v = db.Column(key, "value");
         // Flips the lowest bit of the first byte, which changes any value and keeps its length.
         v[0] ^= 0x01;
         db.SetColumn(key, "value", v);
     }},
    {"value and check of another key",
     [](RawDb& db, const std::string& key) {
         // The copied value and check belong together and are valid for LEVEL. The swap can be
         // noticed only if the check also depends on the key it was made for.
         const std::string other = "LEVEL_none_org.inkdots.game";
         db.SetColumn(key, "value", db.Column(other, "value"));
         db.SetColumn(key, "mac", db.Column(other, "mac"));
     }},
    {"kind changed", [](RawDb& db, const std::string& key) { db.SetKind(key, 3); }},
    {"check cut short",
     [](RawDb& db, const std::string& key) {
         // What remains is a correct beginning of the check, so comparing only the bytes present
         // would accept it; the length has to count as well.
         Bytes mac = db.Column(key, "mac");
         mac.pop_back();
         db.SetColumn(key, "mac", mac);
     }},
};

class EditedValueTest : public SqliteStoreTest, public ::testing::WithParamInterface<Edit> {};

TEST_P(EditedValueTest, ReadsAsDefaultWithOneWarningNamingTheKey) {
    const std::string coin = "COIN_none_org.inkdots.game";
    const std::string level = "LEVEL_none_org.inkdots.game";
    {
        auto store = Open();
        store->SetInt(coin, 10);
        store->SetInt(level, 3);
    }
    {
        RawDb db(StorePath());
        GetParam().apply(db, coin);
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt(coin, 0), 0);
    // This read and the HasKey call meet the same bad row again, yet one warning is expected in
    // total, so a key is reported once and not at each access.
    EXPECT_EQ(store->GetInt(coin, 0), 0);
    EXPECT_FALSE(store->HasKey(coin));
    EXPECT_EQ(store->GetInt(level, 1), 3);
    const auto warnings = log.Of(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u) << log.Text();
    EXPECT_NE(warnings[0].text.find(coin), std::string::npos) << warnings[0].text;
    EXPECT_TRUE(log.Of(LogLevel::Error).empty());
    // A single bad row is no reason to move the file aside, as that would also lose LEVEL, which
    // still reads as 3.
    EXPECT_TRUE(DamagedCopies().empty());

    // A new write replaces the edited value.
    store->SetInt(coin, 20);
    EXPECT_EQ(store->GetInt(coin, 0), 20);
    EXPECT_EQ(log.Of(LogLevel::Warning).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Edits, EditedValueTest, ::testing::ValuesIn(kEdits), [](const auto& row) {
    std::string name = row.param.name;
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

struct Unusable {
    const char* name;
    // Makes a data folder in which no store file can be opened; returns that folder.
    std::function<std::string(const TempFolder& tmp)> make;
};

void PrintTo(const Unusable& c, std::ostream* os) {
    *os << c.name;
}

const Unusable kUnusable[] = {
    {"folder below a file",
     [](const TempFolder& tmp) {
         // A regular file stands where a parent folder is needed, so creating the folder fails
         // whatever permissions the test runs with.
         WriteBytes(tmp.File("plain-file"), "x");
         return tmp.File("plain-file") + "/data";
     }},
    {"store path is a folder",
     [](const TempFolder& tmp) {
         // The data folder itself can be used; only the store's file name is taken, by a folder
         // that SQLite cannot open as a database.
         std::filesystem::create_directories(tmp.File("data/prefs.sqlite"));
         return tmp.File("data");
     }},
};

class UnusableFolderTest : public ::testing::TestWithParam<Unusable> {};

TEST_P(UnusableFolderTest, ReadsDefaultsWithOneClearError) {
    TempFolder tmp;
    // The capture must exist before the store is built, because the error is expected as soon as
    // the constructor has run.
    LogCapture log;
    const std::string folder = GetParam().make(tmp);
    SqlitePreferenceStore store(folder);
    EXPECT_FALSE(store.Persistent());
    const auto errors = log.Of(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << log.Text();
    EXPECT_NE(errors[0].text.find(folder + "/prefs.sqlite"), std::string::npos) << errors[0].text;
    EXPECT_EQ(store.GetInt("COIN", 7), 7);
    EXPECT_EQ(store.GetString("VERSION", "none"), "none");
    EXPECT_TRUE(store.GetBool("MUSIC", true));
    // The run goes on: values last until it ends, and nothing was moved or created.
    store.SetInt("COIN", 9);
    // Saving with no file behind the store must be quiet: the value stays readable and the error
    // count below is still one.
    store.Save();
    EXPECT_EQ(store.GetInt("COIN", 7), 9);
    EXPECT_EQ(log.Of(LogLevel::Error).size(), 1u);
    for (const auto& e : std::filesystem::recursive_directory_iterator(tmp.Path()))
        EXPECT_EQ(e.path().string().find("damaged"), std::string::npos) << e.path();
}

INSTANTIATE_TEST_SUITE_P(Folders, UnusableFolderTest, ::testing::ValuesIn(kUnusable),
                         [](const auto& row) {
                             std::string name = row.param.name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
