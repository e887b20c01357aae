#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace TestSupport {

// How many kills a harness does: `variable` from the environment (the long runs set it),
// else `fallback`.
inline int KillsWanted(const char* variable, int fallback) {
    const char* n = std::getenv(variable);
    return n ? std::max(1, std::atoi(n)) : fallback;
}

// Forks a child that runs `driver` (which never returns; it writes each step it has made
// durable to the given descriptor), kills it with SIGKILL after `minWait` and up to
// `maxMicros` more, and returns
// the last step it reported, or `last` when it reported none. False in `killed` when the child
// ended by itself.
inline int32_t RunAndKill(const std::function<void(int reportFd)>& driver, std::mt19937& random,
                          int maxMicros, int32_t last, bool& killed,
                          std::chrono::microseconds minWait = {}, int* statusOut = nullptr) {
    int fds[2];
    if (::pipe(fds) != 0) std::abort();
    const pid_t child = ::fork();
    if (child < 0) std::abort();
    if (child == 0) {
        ::close(fds[0]);
        driver(fds[1]);
        ::_exit(3);
    }
    ::close(fds[1]);
    std::this_thread::sleep_for(minWait + std::chrono::microseconds(random() % maxMicros));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    killed = WIFSIGNALED(status);
    if (statusOut) *statusOut = status;
    int32_t step = 0;
    while (::read(fds[0], &step, sizeof step) == sizeof step) last = step;
    ::close(fds[0]);
    return last;
}

// An empty folder of the test output for one crash test's files.
inline std::filesystem::path FreshFolder(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(INKDOTS_OUTPUT_DIR) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// What a driver calls once `step` is durable.
inline void Report(int fd, int32_t step) {
    if (::write(fd, &step, sizeof step) != sizeof step) ::_exit(2);
}

// How a crash test kills: how many times, how long each run lives before SIGKILL (`minWait`
// plus a random part below `waitSpan`), and the last step committed before the first run.
struct KillLoop {
    unsigned seed = 1;  // of the waits
    int kills = 1;
    std::chrono::microseconds minWait{0};
    std::chrono::microseconds waitSpan{10000};
    int32_t committed = 0;
    // From this kill on, a driver may finish its work before the kill comes (a game that
    // plays the whole pack through) and exit 0: the loop then reopens once more and stops.
    std::optional<int> mayFinishFrom = std::nullopt;
};

// One kill, as the reopen after it sees it: its number and the last step the killed run
// reported durable, or the step committed before it when it reported none.
struct Kill {
    int number = 0;
    int32_t reported = 0;
};

struct KillLoopResult {
    int32_t committed = 0;
    int kills = 0;  // how many runs were killed
    bool faulted = false;
};

// The loop every crash test shares: `kills` times, start `driver` at the step after the last
// one committed (it never returns; it reports each step made durable to the descriptor), kill
// it, and let `reopen` open what it left as the next launch would. `reopen` fails the test
// with what it found and returns nullopt for a fault, else the step committed now; the loop
// stops at the first fault and when a driver ends by itself.
inline KillLoopResult KillAndReopen(
    const KillLoop& loop, const std::function<void(int32_t first, int reportFd)>& driver,
    const std::function<std::optional<int32_t>(const Kill&)>& reopen) {
    std::mt19937 random(loop.seed);
    KillLoopResult result{loop.committed, 0, false};
    for (int k = 0; k < loop.kills; ++k) {
        bool killed = false;
        int status = 0;
        const int32_t first = result.committed + 1;
        const int span = static_cast<int>(loop.waitSpan.count());
        const int32_t reported = RunAndKill(
            [&](int fd) {
                // A driver that starts a program must not hand it the report pipe.
                ::fcntl(fd, F_SETFD, FD_CLOEXEC);
                driver(first, fd);
            },
            random, span, result.committed, killed, loop.minWait, &status);
        const bool finished = !killed && loop.mayFinishFrom && k >= *loop.mayFinishFrom &&
                              WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!killed && !finished) {
            ADD_FAILURE() << "kill " << k << ": the driver stopped by itself, status " << status;
            result.faulted = true;
            return result;
        }
        if (killed) ++result.kills;
        const std::optional<int32_t> now = reopen({k, reported});
        if (!now) {
            result.faulted = true;
            return result;
        }
        result.committed = *now;
        if (finished) break;
    }
    return result;
}

}  // namespace TestSupport
