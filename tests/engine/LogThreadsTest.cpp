/*
 * Eight threads write 2000 numbered lines each through one sink while the main thread keeps
 * rewriting the switch with the value it just read. The collected lines are then counted and
 * parsed.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"

namespace {

TEST(LogThreads, LinesFromSeveralThreadsArriveWholeAndNoneIsLost) {
    constexpr int kThreads = 8;
    constexpr int kLines = 2000;
    std::vector<std::string> lines;
    // The sink appends to a vector without a lock, so the test relies on Log never running it on
    // two threads at once.
    const auto old = Engine::Log::SetSink(
        [&](Engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                Engine::Log::Info(Engine::Str("thread ", t, " line ", i));
        });
    // The switch is flipped and read while the lines go.
    for (int i = 0; i < 1000; ++i) Engine::Log::SetEnabled(Engine::Log::Enabled());
    // A writer still running after SetSink would send its lines elsewhere and the count would fall
    // short.
    for (std::thread& w : writers) w.join();
    Engine::Log::SetSink(old);

    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
    // Threads may interleave freely, but the numbers of each must run 0, 1, 2 and so on.
    std::vector<int> next(kThreads, 0);
    for (const std::string& line : lines) {
        int t = -1;
        int i = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &t, &i), 2) << line;
        ASSERT_GE(t, 0);
        ASSERT_LT(t, kThreads);
        EXPECT_EQ(i, next[static_cast<size_t>(t)]++) << "lines of one thread out of order";
    }
}

}  // namespace
