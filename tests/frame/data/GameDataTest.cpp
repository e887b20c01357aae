/*
 * Pins down how GameData maps its properties onto the preference store and when it tells
 * listeners. An in-memory store that counts writes and saves is installed for each test, so both
 * the values read through GameData and the raw entries behind them can be compared. The store
 * slot, the app info and the two listener lists are shared by the whole process, so the fixture
 * resets them around each test.
 */
#include "frame/data/GameData.h"

#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "platform/app.h"
#include "platform/engine/World.h"
#include "platform/prefs.h"

namespace {

using Data::GameData;
using Value = Engine::Prefs::MemoryPreferenceStore::Value;

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::App().packageId = "org.inkdots.game";
        Platform::PrefsSlot::Install(&store);
        // The lists are static and outlive a test. Listeners here capture test locals by
        // reference, so one left behind would be called with dangling references; clearing on both
        // sides also drops those added by other code.
        GameData::OnCoinChanged.Clear();
        GameData::OnMusicChanged.Clear();
    }
    void TearDown() override {
        GameData::OnCoinChanged.Clear();
        GameData::OnMusicChanged.Clear();
        Platform::PrefsSlot::Install(nullptr);
        Platform::App() = savedApp;
    }

    // Copied while the fixture is constructed, before SetUp changes the package identifier, so
    // TearDown puts back the true original.
    Platform::AppInfo savedApp = Platform::App();
    Engine::Prefs::MemoryPreferenceStore store;
};

TEST_F(GameDataTest, AFreshStoreReadsEveryDefaultAndWritesNothing) {
    EXPECT_EQ(GameData::Version(), "none");
    EXPECT_FALSE(GameData::OpenApp());
    EXPECT_TRUE(GameData::FirstPlay());
    EXPECT_FALSE(GameData::NewInstall());
    EXPECT_FALSE(GameData::IsRemoveAds());
    EXPECT_EQ(GameData::Coin(), 0);
    EXPECT_EQ(GameData::Level(), 1);
    EXPECT_TRUE(GameData::Sound());
    EXPECT_TRUE(GameData::Music());
    EXPECT_TRUE(GameData::Vibrate());
    EXPECT_EQ(GameData::Pen(), 0);
    EXPECT_TRUE(GameData::GetPenUnlocked(0));
    // Pen 0 is owned from the start; other ids need an unlock, whatever their size.
    for (int id : {1, 2, 5, 30}) EXPECT_FALSE(GameData::GetPenUnlocked(id)) << id;
    for (int id : {0, 1, 2}) EXPECT_EQ(GameData::GetPenWatch(id), 0) << id;
    // Reading a default must not store it, or a later change of that default would not reach
    // players who had merely read it.
    EXPECT_TRUE(store.Values().empty());
    EXPECT_EQ(store.Writes(), 0);
}

// One setter call and the single entry it must leave in an empty store.
struct Write {
    const char* what;
    std::function<void()> write;
    const char* storedKey;
    Value stored;
};

// Each write lands under its own stored key, with its own type, and is saved at once.
TEST_F(GameDataTest, EachWriteStoresOneKeyAndSaves) {
    // Value is a variant, so the types matter as much as the numbers: int32_t(1) and true are
    // different entries. Keys are name, then tag, then package identifier, joined by underscores;
    // the tag is "none" unless one is passed, as "child" is in the last row. For pens the id
    // follows the name, so pen 3 gives PEN_3.
    const Write writes[] = {
        {"Version", [] { GameData::SetVersion("100"); }, "VERSION_none_org.inkdots.game",
         std::string("100")},
        {"OpenApp", [] { GameData::SetOpenApp(true); }, "OPENAPP_none_org.inkdots.game", true},
        {"FirstPlay", [] { GameData::SetFirstPlay(false); }, "FIRSTPLAY_none_org.inkdots.game",
         false},
        {"NewInstall", [] { GameData::SetNewInstall(true); }, "NEWINSTALL_none_org.inkdots.game",
         true},
        {"Coin", [] { GameData::SetCoin(30); }, "COIN_none_org.inkdots.game", int32_t(30)},
        {"Level", [] { GameData::SetLevel(12); }, "LEVEL_none_org.inkdots.game", int32_t(12)},
        {"Sound", [] { GameData::SetSound(false); }, "SOUND_none_org.inkdots.game", false},
        {"Music", [] { GameData::SetMusic(false); }, "MUSIC_none_org.inkdots.game", false},
        {"Vibrate", [] { GameData::SetVibrate(false); }, "VIBRATE_none_org.inkdots.game", false},
        {"Pen", [] { GameData::SetPen(5); }, "PEN_none_org.inkdots.game", int32_t(5)},
        {"SetPenUnlocked", [] { GameData::SetPenUnlocked(3); }, "PEN_3_none_org.inkdots.game",
         true},
        {"SetPenWatch", [] { GameData::SetPenWatch(3); }, "PENWATCH_3_none_org.inkdots.game",
         int32_t(1)},
        {"SetDataString", [] { GameData::SetDataString("NAME", "x", "child"); },
         "NAME_child_org.inkdots.game", std::string("x")},
    };
    for (const Write& w : writes) {
        // Emptied for every row so that the size check sees this write alone. The save count is
        // taken after the wipe, which keeps any save made by the wipe out of the sum.
        store.DeleteAll();
        const int saves = store.Saves();
        w.write();
        // An assert, not an expect, because the next lines dereference begin(), which is invalid
        // on an empty map.
        ASSERT_EQ(store.Values().size(), 1u) << w.what;
        EXPECT_EQ(store.Values().begin()->first, w.storedKey) << w.what;
        EXPECT_EQ(store.Values().begin()->second, w.stored) << w.what;
        EXPECT_EQ(store.Saves(), saves + 1) << w.what;
    }
}

TEST_F(GameDataTest, PropertiesReadBackTheirWrites) {
    GameData::SetVersion("120");
    GameData::SetCoin(-4);
    GameData::SetLevel(26);
    GameData::SetMusic(false);
    GameData::SetFirstPlay(false);
    EXPECT_EQ(GameData::Version(), "120");
    EXPECT_EQ(GameData::Coin(), -4);
    EXPECT_EQ(GameData::Level(), 26);
    EXPECT_FALSE(GameData::Music());
    EXPECT_FALSE(GameData::FirstPlay());
    EXPECT_TRUE(GameData::Sound());
}

TEST_F(GameDataTest, PenOwnershipIsNeverTakenBackAndIsApartFromTheChosenPen) {
    GameData::SetPenUnlocked(0);
    GameData::SetPenUnlocked(2);
    // Unlocking twice must leave the pen owned, so the call sets a flag and does not toggle it.
    GameData::SetPenUnlocked(2);
    EXPECT_TRUE(GameData::GetPenUnlocked(0));
    EXPECT_TRUE(GameData::GetPenUnlocked(2));
    EXPECT_FALSE(GameData::GetPenUnlocked(1));
    EXPECT_EQ(GameData::Pen(), 0);

    // Choosing a pen neither checks nor grants ownership: pen 5 is chosen while still locked.
    GameData::SetPen(5);
    EXPECT_FALSE(GameData::GetPenUnlocked(5));
    EXPECT_TRUE(GameData::GetPenUnlocked(0));
    EXPECT_EQ(GameData::Pen(), 5);
}

TEST_F(GameDataTest, PenWatchCountsUpOnlyItsOwnPen) {
    // The argument is the pen's id, not a count; each call adds one, so three calls give 3.
    for (int i = 0; i < 3; ++i) GameData::SetPenWatch(2);
    EXPECT_EQ(GameData::GetPenWatch(2), 3);
    for (int id : {0, 1, 3, 20}) EXPECT_EQ(GameData::GetPenWatch(id), 0) << id;
    // Pen 2's count and pen 2's ownership are separate entries.
    EXPECT_FALSE(GameData::GetPenUnlocked(2));
}

TEST_F(GameDataTest, CoinWriteCallsEveryListenerOnceAfterSavingEvenWhenUnchanged) {
    // Written before any listener is added, so that the next write of 10 is one that changes
    // nothing.
    GameData::SetCoin(10);
    int first = 0, second = 0;
    int seen = -1, savesSeen = -1;
    GameData::OnCoinChanged.Add([&] {
        ++first;
        seen = GameData::Coin();
        // Read inside the callback: one more than before the write proves that the save came
        // before the call.
        savesSeen = store.Saves();
    });
    GameData::OnCoinChanged.Add([&] { ++second; });
    const int saves = store.Saves();
    GameData::SetCoin(10);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(seen, 10);
    EXPECT_EQ(savesSeen, saves + 1);
    GameData::SetCoin(11);
    EXPECT_EQ(seen, 11);
    EXPECT_EQ(first, 2);
}

TEST_F(GameDataTest, MusicListenerSeesTheNewValueAndOtherWritesRaiseNothing) {
    int coinCalls = 0, musicCalls = 0;
    // Starts as the opposite of the value written, so false can only come from the callback.
    bool heard = true;
    GameData::OnCoinChanged.Add([&] { ++coinCalls; });
    GameData::OnMusicChanged.Add([&] {
        ++musicCalls;
        heard = GameData::Music();
    });
    GameData::SetMusic(false);
    EXPECT_EQ(musicCalls, 1);
    EXPECT_FALSE(heard);

    GameData::SetSound(false);
    GameData::SetLevel(3);
    GameData::SetPen(1);
    GameData::SetPenUnlocked(1);
    GameData::SetPenWatch(1);
    // Same names as the coin and music entries but another tag, and through the generic setters,
    // so no event is raised.
    GameData::SetDataInt("COIN", 5, "other");
    GameData::SetDataBool("MUSIC", true, "other");
    EXPECT_EQ(coinCalls, 0);
    EXPECT_EQ(musicCalls, 1);
}

TEST_F(GameDataTest, ThePackageIdentifierIsReadAtEveryAccess) {
    GameData::SetCoin(50);
    GameData::SetPenUnlocked(4);
    Platform::App().packageId = "org.inkdots.other";
    EXPECT_EQ(GameData::Coin(), 0);
    EXPECT_FALSE(GameData::GetPenUnlocked(4));
    GameData::SetCoin(7);
    // The new identifier gets its own entry; the coin value of 50 stays under the old one and is
    // found again below.
    EXPECT_EQ(store.Values().count("COIN_none_org.inkdots.other"), 1u);
    Platform::App().packageId = "org.inkdots.game";
    EXPECT_EQ(GameData::Coin(), 50);
    EXPECT_TRUE(GameData::GetPenUnlocked(4));
}

TEST_F(GameDataTest, WithoutAStoreEverythingReadsItsDefault) {
    Platform::PrefsSlot::Install(nullptr);
    int calls = 0;
    GameData::OnCoinChanged.Add([&] { ++calls; });
    GameData::SetCoin(10);
    GameData::SetLevel(4);
    EXPECT_EQ(GameData::Coin(), 0);
    EXPECT_EQ(GameData::Level(), 1);
    // The write is lost without a store, yet the listener is still called, so it must read the
    // value again and not assume it changed.
    EXPECT_EQ(calls, 1);
}

class CoinLabel : public Engine::Component {
public:
    void Refresh() { ++refreshes; }
    // Static so that the count can still be read after a label is destroyed; it has to be zeroed
    // by the test that uses it.
    static inline int refreshes = 0;
};

TEST_F(GameDataTest, ListenersOfADestroyedComponentAreNeverCalled) {
    Engine::World world;
    Engine::Object& kept = world.CreateObject("KeptLabel");
    Engine::Object& gone = world.CreateObject("GoneLabel");
    CoinLabel& keptLabel = kept.Add<CoinLabel>();
    CoinLabel& goneLabel = gone.Add<CoinLabel>();
    int goneLambdaCalls = 0;
    CoinLabel::refreshes = 0;
    GameData::OnCoinChanged.Add(&keptLabel, &CoinLabel::Refresh);
    GameData::OnCoinChanged.Add(&goneLabel, &CoinLabel::Refresh);
    // A lambda has no component of its own, so the second argument names the one whose life it is
    // tied to.
    GameData::OnMusicChanged.Add([&] { ++goneLambdaCalls; }, &goneLabel);

    GameData::SetCoin(1);
    EXPECT_EQ(CoinLabel::refreshes, 2);
    world.DestroyImmediate(gone);
    GameData::SetCoin(2);
    GameData::SetMusic(false);
    // Two calls from the first write and one from the second, as only the kept label is left.
    EXPECT_EQ(CoinLabel::refreshes, 3);
    EXPECT_EQ(goneLambdaCalls, 0);
    // The entries of the destroyed label are gone from the lists, not merely skipped.
    EXPECT_EQ(GameData::OnCoinChanged.Count(), 1u);
    EXPECT_EQ(GameData::OnMusicChanged.Count(), 0u);
}

}  // namespace
