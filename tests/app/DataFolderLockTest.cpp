// One game per data folder: the lock, and the game binary run twice on one folder, on two
// folders, and after the first copy was killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "app/Cli.h"
#include "app/DataFolderLock.h"
#include "app/ThrowawayFolder.h"

namespace {

using App::DataFolderLock;
using State = DataFolderLock::State;

// What is left of a finished run; code stays -1 when the command did not exit normally.
struct Result {
    int code = -1;
    std::string err;
};

const std::string kGame = std::string(INKDOTS_BINARY_DIR) + "/inkdots";

// The game binary, headless, with its standard error.
Result RunGame(const std::string& args, const std::string& dir) {
    const std::string errFile = dir + "/run.err";
    // The display variables are removed so that the run cannot reach the desktop of whoever runs
    // the tests. Standard output is dropped and errors go to a file in dir, which each run
    // overwrites.
    const std::string cmd =
        "env -u DISPLAY -u WAYLAND_DISPLAY " + kGame + " " + args + " >/dev/null 2>" + errFile;
    Result r;
    const int status = std::system(cmd.c_str());
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    r.err = text.str();
    return r;
}

class DataFolderLockTest : public ::testing::Test {
protected:
    App::ThrowawayFolder folder{"inkdots-lock"};
    App::ThrowawayFolder other{"inkdots-lock-other"};
    // Declared after folder because members are initialised in that order and this one reads it.
    std::string dir = folder.Path();
};

TEST_F(DataFolderLockTest, HeldForTheLifeOfItsOwnerAndBusyForAnyOtherUntilThen) {
    {
        DataFolderLock first(dir);
        ASSERT_EQ(first.GetState(), State::Held) << first.Error();
        // Both locks belong to one process, so the lock must tell owners apart within it. A plain
        // fcntl record lock would not do: it belongs to the process and would let the second in.
        DataFolderLock second(dir);
        EXPECT_EQ(second.GetState(), State::Busy);
        EXPECT_EQ(second.Holder(), static_cast<int64_t>(getpid()));
        EXPECT_EQ(DataFolderLock(other.Path()).GetState(), State::Held) << "another folder";

        EXPECT_FALSE(first.TakeRaiseRequest());
        // Names only the folder and needs no lock object, so a copy that was refused can call it.
        DataFolderLock::RequestRaise(dir);
        EXPECT_TRUE(first.TakeRaiseRequest());
        EXPECT_FALSE(first.TakeRaiseRequest()) << "one request, one raise";
        EXPECT_FALSE(second.TakeRaiseRequest()) << "only the holder is raised";
    }
    // The inner scope has ended, so first is destroyed and the folder is free again. A missing
    // parent folder below is Failed and not Busy, since there is no other holder.
    EXPECT_EQ(DataFolderLock(dir).GetState(), State::Held) << "let go with its owner";
    EXPECT_EQ(DataFolderLock(dir + "/no/such/folder").GetState(), State::Failed);
}

TEST_F(DataFolderLockTest, ASecondGameOnTheFolderSaysSoAndStopsAndOneElsewhereRuns) {
    DataFolderLock running(dir);
    ASSERT_EQ(running.GetState(), State::Held);
    // The test itself holds the lock, so the process number in the game's message must be that of
    // the test.
    const Result second = RunGame("--headless --frames 3 --data-dir " + dir, dir);
    EXPECT_EQ(second.code, App::kAlreadyRunningExit) << second.err;
    EXPECT_NE(second.err.find("inkdots: the game is already running on the data folder " + dir +
                              " (process " + std::to_string(getpid()) + ")"),
              std::string::npos)
        << second.err;
    EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << "one line";
    // Shows that the lock is checked before the store is opened, since opening it would create the
    // file.
    EXPECT_FALSE(std::filesystem::exists(dir + "/prefs.sqlite")) << "it touched no progress";
    EXPECT_TRUE(running.TakeRaiseRequest()) << "the first copy was asked to come forward";

    const Result elsewhere =
        RunGame("--headless --frames 3 --data-dir " + other.Path(), other.Path());
    EXPECT_EQ(elsewhere.code, 0) << elsewhere.err;

    // Reading commands are not refused while the game runs.
    EXPECT_EQ(RunGame("events --data-dir " + dir, dir).code, 0);
    EXPECT_EQ(RunGame("notifications --data-dir " + dir, dir).code, 0);
}

TEST_F(DataFolderLockTest, AKilledGameLeavesNoStaleLock) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        // No --frames here, so the arguments set no end to the run and the game is still alive
        // when it is killed.
        execl(kGame.c_str(), kGame.c_str(), "--headless", "--data-dir", dir.c_str(), nullptr);
        // Reached only when execl fails. _exit skips the exit handlers and buffers copied from the
        // test process, which must not run twice.
        _exit(127);
    }
    bool held = false;
    // Waits up to 200 times 50 ms, about 10 seconds, for the game to take the lock. Each probe is
    // a temporary, so one that gets the lock itself lets go before the sleep.
    for (int i = 0; i < 200 && !held; ++i) {
        held = DataFolderLock(dir).GetState() == State::Busy;
        if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Killed and reaped before the first assertion, so a failure does not leave the game running.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(held) << "the game never took the lock";
    ASSERT_TRUE(WIFSIGNALED(status));
    // The file outlives the kill, so its presence alone must not count as a held lock.
    EXPECT_TRUE(std::filesystem::exists(dir + "/" + DataFolderLock::kLockFile));
    EXPECT_EQ(DataFolderLock(dir).GetState(), State::Held) << "the kernel let go of it";
    EXPECT_EQ(RunGame("--headless --frames 3 --data-dir " + dir, dir).code, 0);
}

}  // namespace
