/*
 * Checks that game data outlives the store object that wrote it. Values are set through GameData,
 * the SQLite store is closed and opened again on the same folder, and the values are read back
 * from the new store. The tests call Relaunch before their first access, since the fixture starts
 * with no store installed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "frame/data/GameData.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "tests/support/PrefsTestSupport.h"

namespace {

using Data::GameData;
using Engine::Prefs::SqlitePreferenceStore;

// Saved state through the real store file, as a launch sees it.
class GameDataStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::App().packageId = "org.inkdots.game"; }
    void TearDown() override {
        Platform::PrefsSlot::Install(nullptr);
        Platform::App() = savedApp;
    }
    // Ends the current "launch" and starts another on the same folder.
    void Relaunch() {
        // The slot has only a raw pointer, so it is emptied before the store goes. The old store
        // is closed before the new one opens the folder; on the first call there is none to close.
        Platform::PrefsSlot::Install(nullptr);
        store.reset();
        store = std::make_unique<SqlitePreferenceStore>(dir.Path());
        Platform::PrefsSlot::Install(store.get());
    }

    Platform::AppInfo savedApp = Platform::App();
    // Declared before the store, so it is destroyed after it and the folder outlasts the open
    // file.
    PrefsTest::TempFolder dir;
    std::unique_ptr<SqlitePreferenceStore> store;
};

TEST_F(GameDataStoreTest, ProgressAndSettingsSurviveARelaunch) {
    Relaunch();
    GameData::SetVersion("100");
    GameData::SetFirstPlay(false);
    GameData::SetNewInstall(true);
    GameData::SetCoin(120);
    GameData::SetLevel(11);
    GameData::SetMusic(false);
    GameData::SetPen(2);
    GameData::SetPenUnlocked(2);
    GameData::SetPenWatch(4);
    GameData::SetPenWatch(4);
    Relaunch();
    EXPECT_EQ(GameData::Version(), "100");
    EXPECT_FALSE(GameData::FirstPlay());
    EXPECT_TRUE(GameData::NewInstall());
    EXPECT_EQ(GameData::Coin(), 120);
    EXPECT_EQ(GameData::Level(), 11);
    EXPECT_FALSE(GameData::Music());
    // Never written above, so this is the default, as is ownership of pen 0 below.
    EXPECT_TRUE(GameData::Sound());
    EXPECT_EQ(GameData::Pen(), 2);
    EXPECT_TRUE(GameData::GetPenUnlocked(2));
    EXPECT_TRUE(GameData::GetPenUnlocked(0));
    EXPECT_EQ(GameData::GetPenWatch(4), 2);
}

TEST_F(GameDataStoreTest, TwoPackageIdentifiersSharingOneStoreKeepApart) {
    Relaunch();
    GameData::SetCoin(30);
    GameData::SetLevel(5);
    Platform::App().packageId = "org.inkdots.lite";
    EXPECT_EQ(GameData::Coin(), 0);
    EXPECT_EQ(GameData::Level(), 1);
    GameData::SetCoin(99);
    // The package identifier is still the lite one here, as a relaunch swaps only the store.
    Relaunch();
    EXPECT_EQ(GameData::Coin(), 99);
    Platform::App().packageId = "org.inkdots.game";
    EXPECT_EQ(GameData::Coin(), 30);
    EXPECT_EQ(GameData::Level(), 5);
}

TEST_F(GameDataStoreTest, AWipeReturnsEveryValueToItsDefault) {
    Relaunch();
    GameData::SetCoin(30);
    GameData::SetFirstPlay(false);
    GameData::SetPenUnlocked(3);
    Platform::Prefs()->DeleteAll();
    Relaunch();
    EXPECT_EQ(GameData::Coin(), 0);
    EXPECT_TRUE(GameData::FirstPlay());
    EXPECT_FALSE(GameData::GetPenUnlocked(3));
    EXPECT_TRUE(GameData::GetPenUnlocked(0));
}

}  // namespace
