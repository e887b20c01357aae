#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "frame/data/GameData.h"
#include "platform/app.h"
#include "platform/engine/GccFalsePositives.h"
#include "platform/prefs.h"
#include "tests/support/KillDriver.h"
#include "tests/support/LogCapture.h"

namespace {

// "v7": appended, not prefixed, as GCC 12 at -O3 warns -Wrestrict on a prefix (PR 105651).
std::string VersionOf(int32_t step) {
    std::string version = "v";
    version += std::to_string(step);
    return version;
}

namespace fs = std::filesystem;
using Data::GameData;

// Step i writes Coin = i, then Level = i, then Version = "v{i}", each its own transaction, and
// reports i once all three are committed; every 25 steps the store is closed and reopened,
// so kills also land in opens, closes and the checkpoint of the journal.
[[noreturn]] void Driver(const std::string& dir, int32_t first, int reportFd) {
    auto store = std::make_unique<Engine::Prefs::SqlitePreferenceStore>(dir);
    Platform::PrefsSlot::Install(store.get());
    for (int32_t i = first;; ++i) {
        GameData::SetCoin(i);
        GameData::SetLevel(i);
        INKDOTS_GCC_PR105651_BEGIN
        GameData::SetVersion(VersionOf(i));
        INKDOTS_GCC_PR105651_END
        TestSupport::Report(reportFd, i);
        if (i % 25 == 0) {
            Platform::PrefsSlot::Install(nullptr);
            store = std::make_unique<Engine::Prefs::SqlitePreferenceStore>(dir);
            Platform::PrefsSlot::Install(store.get());
        }
    }
}

TEST(StoreUnderKillTest, NothingCommittedIsLostNorTornByKillNine) {
    const fs::path dir = TestSupport::FreshFolder("store-under-kill");
    const Platform::AppInfo savedApp = Platform::App();
    Platform::App().packageId = "org.inkdots.game";
    const int kills = TestSupport::KillsWanted("INKDOTS_STORE_KILLS", 50);
    // Steps start at 2: Level is 1 before anything is written.
    const TestSupport::KillLoopResult run = TestSupport::KillAndReopen(
        {.seed = 17, .kills = kills, .waitSpan = std::chrono::microseconds(40000), .committed = 1},
        [&](int32_t first, int fd) { Driver(dir.string(), first, fd); },
        [&](const TestSupport::Kill& kill) -> std::optional<int32_t> {
            const int32_t committed = kill.reported;
            TestSupport::LogCapture log;
            Engine::Prefs::SqlitePreferenceStore store(dir.string());
            Platform::PrefsSlot::Install(&store);
            const int32_t coin = GameData::Coin(), level = GameData::Level();
            const std::string version = GameData::Version();
            Platform::PrefsSlot::Install(nullptr);
            // At most the one step in flight may be partly there, in write order.
            const bool untouched = committed == 1 && coin == 0 && level == 1 && version == "none";
            const bool inOrder =
                (coin == committed || coin == committed + 1) &&
                (level == coin || (level == committed && coin == committed + 1)) &&
                (version == VersionOf(level) || (committed == 1 && version == "none") ||
                 (version == VersionOf(committed) && level == committed + 1));
            const bool sound = store.Persistent() && log.Lines().empty() && (untouched || inOrder);
            EXPECT_TRUE(sound) << "kill " << kill.number << ": committed " << committed
                               << ", found coin " << coin << ", level " << level << ", version "
                               << version << (store.Persistent() ? "" : ", store in memory") << "\n"
                               << log.Text();
            if (!sound) return std::nullopt;
            // The driver goes on after the last whole step, so a partial one is written again.
            const bool nextWhole =
                coin == committed + 1 && level == coin && version == VersionOf(coin);
            return nextWhole ? coin : committed;
        });
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
            << "the store was set aside: " << entry.path();
    Platform::App() = savedApp;
    std::cout << "store under kill -9: " << run.kills << " kills, " << run.committed
              << " steps committed, " << run.faulted << " values lost\n";
}

}  // namespace
