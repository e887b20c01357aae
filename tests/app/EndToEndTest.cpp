// The game as a process, played by its autoplay on a fresh data folder and started again on
// the same folder: what one run saved, the next one finds.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "frame/data/GameData.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/render/Png.h"
#include "tests/support/AppSandbox.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"

namespace {

using Data::GameData;

// The outcome of one autoplay run; code stays -1 until the process has been stopped.
struct GameRun {
    int code = -1;
    std::vector<int> levels;  // of the summary lines
    std::string closing;
};

class EndToEndTest : public ::testing::Test {
protected:
    // Starts the game on the shared data folder, reads its output until ReadLine gives no more,
    // then collects the exit code. The folder is not cleared between calls, which is what lets one
    // run build on another.
    GameRun Play(std::vector<std::string> extra) {
        std::vector<std::string> argv = {std::string(INKDOTS_BINARY_DIR) + "/inkdots",
                                         "--headless",
                                         "--autoplay",
                                         "--seed",
                                         "3",
                                         "--data-dir",
                                         data.string()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        // The child gets the package id of the test process, so both go by the same one. The dummy
        // audio driver lets SDL run without a sound device.
        TestSupport::ChildProcess game(
            argv, {{"SDL_AUDIODRIVER", "dummy"}, {"INKDOTS_PACKAGE_ID", Platform::App().packageId}},
            (sandbox.dataDir / "game.log").string());
        GameRun run;
        static const std::regex kLevel(R"(autoplay level=(\d+) .*)");
        std::string line;
        std::smatch m;
        while (game.ReadLine(line, 60.0)) {
            // The whole line must match, and the first group is the level: "autoplay level=2 ..."
            // adds 2 to the list.
            if (std::regex_match(line, m, kLevel)) run.levels.push_back(std::stoi(m[1]));
            if (line.rfind("autoplay done", 0) == 0) run.closing = line;
        }
        run.code = game.Stop();
        return run;
    }
    // What the game saved, read as the next run reads it.
    std::pair<int, int> LevelAndCoins() {
        Engine::Prefs::SqlitePreferenceStore saved(data.string());
        Platform::PrefsSlot::Install(&saved);
        const std::pair<int, int> out{GameData::Level(), GameData::Coin()};
        // The sandbox's store goes back into the slot before saved is destroyed, so the slot does
        // not point at a dead object. Call this only between runs, when no game is writing to the
        // folder.
        Platform::PrefsSlot::Install(&sandbox.store);
        return out;
    }

    TestSupport::AppSandbox sandbox{"end-to-end", /*shippedContent=*/true};
    TestSupport::LogCapture log;
    // Built from sandbox.dataDir, so it must stay declared after sandbox.
    std::filesystem::path data = sandbox.dataDir / "data";
};

TEST_F(EndToEndTest, ProgressCoinsAndSnapshotsSurviveARestartAndDeleteDataStartsAfresh) {
    GameRun first = Play({"--levels", "1"});
    ASSERT_EQ(first.code, 0) << first.closing;
    EXPECT_EQ(first.levels, std::vector<int>{1});
    EXPECT_NE(first.closing.find("levels=1 "), std::string::npos) << first.closing;
    // Finishing level 1 moves the saved level to 2 and brings 10 coins; the next run adds the same
    // again and ends at 3 and 20.
    EXPECT_EQ(LevelAndCoins(), std::make_pair(2, 10));
    const Engine::Image snapshot = Engine::ReadPngFile((data / "level_1.png").string());
    EXPECT_EQ(snapshot.width, 250);

    // --levels counts the levels played in this run and is no level number, so the same argument
    // now plays level 2.
    GameRun second = Play({"--levels", "1"});
    ASSERT_EQ(second.code, 0) << second.closing;
    EXPECT_EQ(second.levels, std::vector<int>{2}) << "the second run goes on where the first ended";
    EXPECT_EQ(LevelAndCoins(), std::make_pair(3, 20));
    EXPECT_TRUE(std::filesystem::exists(data / "level_1.png"));

    GameRun fresh = Play({"--levels", "1", "--delete-data"});
    ASSERT_EQ(fresh.code, 0) << fresh.closing;
    EXPECT_EQ(fresh.levels, std::vector<int>{1}) << "deleted data starts at level 1";
    // Back to the figures of the first run: had the old progress survived, this would be level 4
    // with 30 coins.
    EXPECT_EQ(LevelAndCoins(), std::make_pair(2, 10));
}

}  // namespace
