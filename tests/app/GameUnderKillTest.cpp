#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/scenes/HomeScene.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "frame/data/GameData.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/render/Png.h"
#include "play/record/FinishRecord.h"
#include "sandbox/analytics/EventStore.h"
#include "sandbox/notifications/SandboxNotifications.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using Data::GameData;

// Starts the game playing itself, headless, on `dataDir`, with the sandbox services; its
// output goes nowhere.
pid_t StartGame(const std::string& dataDir, const char* frames) {
    const std::string game = std::string(INKDOTS_BINARY_DIR) + "/inkdots";
    const pid_t child = ::fork();
    if (child != 0) return child;
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    // From the loading screen, which starts the services that write the event store.
    ::execl(game.c_str(), game.c_str(), "--headless", "--demo", "--offline", "--data-dir",
            dataDir.c_str(), "--frames", frames, static_cast<char*>(nullptr));
    ::_exit(127);
}

// The service files of the data folder after a kill: the event store reads whole and has not
// shrunk, the pending notifications and the review quota parse or are absent, and nothing was
// set aside as damaged; every finish record parses. Returns what is wrong, empty when all is
// sound.
std::string ServiceFilesFault(const fs::path& dir, size_t& events) {
    try {
        const size_t now = Sandbox::EventStore::Read(dir.string(), {}).size();
        if (now < events)
            return "events.sqlite went from " + std::to_string(events) + " to " +
                   std::to_string(now) + " records";
        events = now;
        (void)Sandbox::SandboxNotifications::Read(dir.string());
    } catch (const std::exception& e) {
        return e.what();
    }
    if (fs::exists(dir / "review_quota.json")) {
        std::ifstream in(dir / "review_quota.json");
        std::ostringstream text;
        text << in.rdbuf();
        const auto quota = nlohmann::json::parse(text.str(), nullptr, false);
        if (!quota.is_object() || !quota.contains("shown_us")) return "review_quota.json: damaged";
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged") != std::string::npos)
            return "set aside: " + entry.path().string();
        if (name.rfind("level_", 0) == 0 && entry.path().extension() == ".json") {
            std::ifstream in(entry.path());
            std::ostringstream text;
            text << in.rdbuf();
            try {
                (void)Data::FinishRecord::FromJson(text.str(), entry.path().string());
            } catch (const std::exception& e) {
                return e.what();
            }
        }
    }
    return "";
}

// The coins the player holds plus the coin prices of the pens bought: the autoplay visits the
// shop and spends, but paying for a pen only moves coins into a pen, so this never falls.
int64_t Wealth() {
    int64_t wealth = GameData::Coin();
    const std::vector<Data::PriceInfo> offers = App::PenOffers();
    for (size_t id = 0; id < offers.size(); ++id)
        if (offers[id].type == Data::PriceType::Price &&
            GameData::GetPenUnlocked(static_cast<int32_t>(id)))
            wealth += offers[id].price;
    return wealth;
}

int KillsWanted() {
    const char* n = std::getenv("INKDOTS_GAME_KILLS");
    return n ? std::max(1, std::atoi(n)) : 8;
}

TEST(GameUnderKillTest, KilledWhilePlayingTheGameLosesNoProgressAndNoSnapshotIsHalfWritten) {
    const fs::path dir = fs::path(INKDOTS_OUTPUT_DIR) / "game-under-kill";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const Platform::AppInfo savedApp = Platform::App();
    Platform::App().packageId = "org.inkdots.game";
    std::mt19937 random(17);
    const int kills = KillsWanted();
    int32_t level = 1;
    int64_t wealth = 0;
    int lost = 0, snapshots = 0;
    size_t events = 0;
    for (int k = 0; k < kills; ++k) {
        const pid_t game = StartGame(dir.string(), "1000000");
        ASSERT_GT(game, 0);
        // Headless self-play runs the whole pack in seconds: the kills come soon, so that
        // most of them land in play, not past its end.
        std::this_thread::sleep_for(std::chrono::milliseconds(200 + random() % 1200));
        ::kill(game, SIGKILL);
        int status = 0;
        ::waitpid(game, &status, 0);
        // Only the end of the pack stops a run of a million frames early, and cleanly.
        const bool playedThrough = WIFEXITED(status) && WEXITSTATUS(status) == 0 && k >= 2;
        ASSERT_TRUE(WIFSIGNALED(status) || playedThrough)
            << "the game stopped by itself, status " << status;

        TestSupport::LogCapture log;
        {
            Engine::Prefs::SqlitePreferenceStore store(dir.string());
            Platform::SetPrefs(&store);
            const int32_t nowLevel = GameData::Level();
            const int64_t nowWealth = Wealth();
            const int32_t coins = GameData::Coin();
            Platform::SetPrefs(nullptr);
            const bool kept = store.Persistent() && nowLevel >= level && nowWealth >= wealth;
            if (!kept) ++lost;
            EXPECT_TRUE(kept) << "kill " << k << ": level " << level << " -> " << nowLevel
                              << ", coins plus pens bought " << wealth << " -> " << nowWealth
                              << " (" << coins << " coins)\n"
                              << log.Text();
            level = nowLevel;
            wealth = nowWealth;
        }
        EXPECT_TRUE(log.Lines().empty()) << log.Text();
        if (const std::string fault = ServiceFilesFault(dir, events); !fault.empty()) {
            ++lost;
            ADD_FAILURE() << "kill " << k << ": " << fault;
        }
        snapshots = 0;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("level_", 0) != 0 || entry.path().extension() != ".png") continue;
            ++snapshots;
            try {
                (void)Engine::ReadPngFile(entry.path().string(), 250);
            } catch (const Engine::PngError& e) {
                ++lost;
                ADD_FAILURE() << "kill " << k << ": " << e.what();
            }
        }
        if (lost || playedThrough) break;
    }
    // The launch after the last kill runs and ends normally.
    const pid_t last = StartGame(dir.string(), "30");
    int status = 0;
    ::waitpid(last, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    Platform::App() = savedApp;
    std::cout << "game under kill -9: " << kills << " kills, reached level " << level << " with "
              << snapshots << " snapshots, " << events << " events, " << lost << " values lost\n";
}

}  // namespace
