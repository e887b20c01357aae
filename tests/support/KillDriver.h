#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>

namespace TestSupport {

// How many kills a harness does: `variable` from the environment (the long runs set it),
// else `fallback`.
inline int KillsWanted(const char* variable, int fallback) {
    const char* n = std::getenv(variable);
    return n ? std::max(1, std::atoi(n)) : fallback;
}

// Forks a child that runs `driver` (which never returns; it writes each step it has made
// durable to the given descriptor), kills it with SIGKILL after up to `maxMicros`, and returns
// the last step it reported, or `last` when it reported none. False in `killed` when the child
// ended by itself.
inline int32_t RunAndKill(const std::function<void(int reportFd)>& driver, std::mt19937& random,
                          int maxMicros, int32_t last, bool& killed) {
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
    std::this_thread::sleep_for(std::chrono::microseconds(random() % maxMicros));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    killed = WIFSIGNALED(status);
    int32_t step = 0;
    while (::read(fds[0], &step, sizeof step) == sizeof step) last = step;
    ::close(fds[0]);
    return last;
}

// What a driver calls once `step` is durable.
inline void Report(int fd, int32_t step) {
    if (::write(fd, &step, sizeof step) != sizeof step) ::_exit(2);
}

}  // namespace TestSupport
