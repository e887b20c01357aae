/*
 * Runs one set of expectations against the in-memory and the SQLite preference store, both reached
 * through the Platform::PreferenceStore interface. Each row of kKinds supplies a factory, and the
 * fixture calls it with a fresh temporary folder for each test. A further implementation joins the
 * contract by adding a row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/support/PrefsTestSupport.h"

namespace {

// What every preference store promises, checked on each implementation.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<Platform::PreferenceStore>(const std::string& dir)> make;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const StoreKind& c, std::ostream* os) {
    *os << c.name;
}

const StoreKind kKinds[] = {
    {"Memory",
     [](const std::string&) { return std::make_unique<Engine::Prefs::MemoryPreferenceStore>(); }},
    {"Sqlite",
     [](const std::string& dir) {
         return std::make_unique<Engine::Prefs::SqlitePreferenceStore>(dir);
     }},
};

class PreferenceStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // Declared before `store` because the factory needs its path, and because members are
    // destroyed in reverse: the store closes before its folder is removed.
    PrefsTest::TempFolder dir;
    std::unique_ptr<Platform::PreferenceStore> store = GetParam().make(dir.Path());
};

TEST_P(PreferenceStoreContract, ReadsBackWhatWasWrittenAndDefaultsOtherwise) {
    EXPECT_EQ(store->GetString("VERSION", "none"), "none");
    EXPECT_EQ(store->GetInt("LEVEL", 1), 1);
    EXPECT_TRUE(store->GetBool("SOUND", true));
    EXPECT_FALSE(store->HasKey("VERSION"));

    // The values differ from the defaults passed to the reads below, so a store that dropped the
    // writes would be noticed.
    store->SetString("VERSION", "100");
    store->SetInt("LEVEL", -3);
    store->SetBool("SOUND", false);
    EXPECT_EQ(store->GetString("VERSION", "none"), "100");
    EXPECT_EQ(store->GetInt("LEVEL", 1), -3);
    EXPECT_FALSE(store->GetBool("SOUND", true));
    EXPECT_TRUE(store->HasKey("SOUND"));

    // A value read as another type is the default, and a write replaces the type.
    EXPECT_EQ(store->GetInt("VERSION", 8), 8);
    EXPECT_TRUE(store->GetBool("LEVEL", true));
    store->SetInt("VERSION", 2);
    EXPECT_EQ(store->GetInt("VERSION", 8), 2);
    // The string "100" written earlier must not come back once the key holds an integer.
    EXPECT_EQ(store->GetString("VERSION", "none"), "none");
}

TEST_P(PreferenceStoreContract, DeleteAllLeavesOnlyDefaults) {
    store->SetInt("COIN", 10);
    store->SetString("VERSION", "100");
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("COIN"));
    EXPECT_EQ(store->GetString("VERSION", "none"), "none");
    // The store has to stay usable after being emptied, not just report nothing.
    store->SetInt("COIN", 1);
    EXPECT_EQ(store->GetInt("COIN", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreContract, ::testing::ValuesIn(kKinds),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
