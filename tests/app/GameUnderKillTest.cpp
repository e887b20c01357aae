#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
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
#include "tests/support/KillDriver.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using Data::GameData;

// Runs the game playing itself, headless, on `dataDir`, with the sandbox services, in place of
// this process; its output goes nowhere.
[[noreturn]] void ExecGame(const std::string& dataDir, const char* frames) {
    const std::string game = std::string(INKDOTS_BINARY_DIR) + "/inkdots";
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
    // The readers report damage by throwing, and the message becomes the returned fault.
    try {
        const size_t now = Sandbox::EventStore::Read(dir.string(), {}).size();
        if (now < events)
            return "events.sqlite went from " + std::to_string(events) + " to " +
                   std::to_string(now) + " records";
        // Raised only after the comparison, so the next kill is measured against the highest count
        // seen: 40 records followed by 39 is a fault.
        events = now;
        (void)Sandbox::SandboxNotifications::Read(dir.string());
    } catch (const std::exception& e) {
        return e.what();
    }
    if (fs::exists(dir / "review_quota.json")) {
        std::ifstream in(dir / "review_quota.json");
        std::ostringstream text;
        text << in.rdbuf();
        // With exceptions turned off, broken text gives a discarded value, which is not an object
        // and so fails the same check as a wrong type.
        const auto quota = nlohmann::json::parse(text.str(), nullptr, false);
        if (!quota.is_object() || !quota.contains("shown_us")) return "review_quota.json: damaged";
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // A file set aside means that the game itself found damage on a later start, even if its
        // replacement now reads well.
        if (name.find(".damaged") != std::string::npos)
            return "set aside: " + entry.path().string();
        // Finish records share the "level_" prefix with the snapshots, so the extension decides;
        // the snapshots are checked in the test itself.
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

TEST(GameUnderKillTest, KilledWhilePlayingTheGameLosesNoProgressAndNoSnapshotIsHalfWritten) {
    const fs::path dir = TestSupport::FreshFolder("game-under-kill");
    const Platform::AppInfo savedApp = Platform::App();
    Platform::App().packageId = "org.inkdots.game";
    const int kills = TestSupport::KillsWanted("INKDOTS_GAME_KILLS", 8);
    int32_t level = 1;
    int64_t wealth = 0;
    int lost = 0, snapshots = 0;
    size_t events = 0;
    // The game reports no steps: what it saved is read back from its files. Headless self-play
    // runs the whole pack in seconds: the kills come soon, so that most of them land in play,
    // not past its end, and only the end of the pack stops a run of a million frames early.
    const TestSupport::KillLoopResult run = TestSupport::KillAndReopen(
        {.seed = 17,
         .kills = kills,
         .minWait = std::chrono::milliseconds(200),
         .waitSpan = std::chrono::milliseconds(1200),
         .mayFinishFrom = 2},
        [&](int32_t, int) { ExecGame(dir.string(), "1000000"); },
        [&](const TestSupport::Kill& kill) -> std::optional<int32_t> {
            const int k = kill.number;
            TestSupport::LogCapture log;
            {
                Engine::Prefs::SqlitePreferenceStore store(dir.string());
                Platform::PrefsSlot::Install(&store);
                const int32_t nowLevel = GameData::Level();
                const int64_t nowWealth = Wealth();
                const int32_t coins = GameData::Coin();
                Platform::PrefsSlot::Install(nullptr);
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
            if (lost) return std::nullopt;
            return 0;
        });
    // The launch after the last kill runs and ends normally.
    const pid_t last = ::fork();
    if (last == 0) ExecGame(dir.string(), "30");
    ASSERT_GT(last, 0);
    int status = 0;
    ::waitpid(last, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    Platform::App() = savedApp;
    std::cout << "game under kill -9: " << run.kills << " kills, reached level " << level
              << " with " << snapshots << " snapshots, " << events << " events, " << lost
              << " values lost\n";
}

}  // namespace
