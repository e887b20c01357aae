/*
 * Checks that preferences can be used with no store installed, that an installed store receives
 * the calls, and that the offline flag decides reachability.
 */
#include <gtest/gtest.h>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "platform/app.h"
#include "platform/prefs.h"

namespace {

TEST(PlatformPrefs, WithoutAStoreReadsYieldDefaultsAndWritesVanish) {
    Platform::PrefsSlot::Install(nullptr);
    Platform::PreferenceStore* none = Platform::Prefs();
    ASSERT_NE(none, nullptr);
    none->SetInt("COIN", 10);
    none->Save();
    EXPECT_EQ(none->GetInt("COIN", 0), 0);
    EXPECT_FALSE(none->HasKey("COIN"));

    Engine::Prefs::MemoryPreferenceStore store;
    Platform::PrefsSlot::Install(&store);
    Platform::Prefs()->SetInt("COIN", 4);
    EXPECT_EQ(store.GetInt("COIN", 0), 4);
    // The slot holds the address of a local store, so it is emptied before that store goes out of
    // scope.
    Platform::PrefsSlot::Install(nullptr);
    EXPECT_EQ(Platform::Prefs()->GetInt("COIN", 0), 0);
}

TEST(PlatformApp, ForcedOfflineIsNeverReachable) {
    Platform::AppInfo saved = Platform::App();
    Platform::App().offline = true;
    EXPECT_FALSE(Platform::IsInternetReachable());
    Platform::App() = saved;
}

}  // namespace
