#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "frame/data/GameData.h"
#include "platform/app.h"
#include "platform/engine/GccFalsePositives.h"
#include "platform/prefs.h"
#include "tests/support/LogCapture.h"

namespace {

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
        GameData::SetVersion("v" + std::to_string(i));
        INKDOTS_GCC_PR105651_END
        if (::write(reportFd, &i, sizeof i) != sizeof i) ::_exit(2);
        if (i % 25 == 0) {
            Platform::PrefsSlot::Install(nullptr);
            store = std::make_unique<Engine::Prefs::SqlitePreferenceStore>(dir);
            Platform::PrefsSlot::Install(store.get());
        }
    }
}

int KillsWanted() {
    const char* n = std::getenv("INKDOTS_STORE_KILLS");
    return n ? std::max(1, std::atoi(n)) : 50;
}

TEST(StoreUnderKillTest, NothingCommittedIsLostNorTornByKillNine) {
    const fs::path dir = fs::path(INKDOTS_OUTPUT_DIR) / "store-under-kill";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const Platform::AppInfo savedApp = Platform::App();
    Platform::App().packageId = "org.inkdots.game";
    std::mt19937 random(17);
    const int kills = KillsWanted();
    int32_t committed = 1;  // the last step the driver reported as committed; steps start at 2
    int lost = 0;
    for (int k = 0; k < kills; ++k) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            Driver(dir.string(), committed + 1, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the driver stopped by itself";
        int32_t step = 0;
        while (::read(fds[0], &step, sizeof step) == sizeof step) committed = step;
        ::close(fds[0]);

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
            (version == "v" + std::to_string(level) || (committed == 1 && version == "none") ||
             (version == "v" + std::to_string(committed) && level == committed + 1));
        const bool sound = store.Persistent() && log.Lines().empty() && (untouched || inOrder);
        if (!sound) ++lost;
        EXPECT_TRUE(sound) << "kill " << k << ": committed " << committed << ", found coin " << coin
                           << ", level " << level << ", version " << version
                           << (store.Persistent() ? "" : ", store in memory") << "\n"
                           << log.Text();
        if (!sound) break;
        // The driver goes on after the last whole step, so a partial one is written again.
        if (coin == committed + 1 && level == coin && version == "v" + std::to_string(coin))
            committed = coin;
    }
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
            << "the store was set aside: " << entry.path();
    Platform::App() = savedApp;
    std::cout << "store under kill -9: " << kills << " kills, " << committed << " steps committed, "
              << lost << " values lost\n";
}

}  // namespace
