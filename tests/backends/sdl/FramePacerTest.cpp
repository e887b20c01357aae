/*
 * Checks the step lengths the frame pacer hands out, for a window and for a headless run, with
 * made-up clock times so that nothing waits.
 */
#include "backends/sdl/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using Backend::FramePacer;
using std::chrono::milliseconds;

TEST(FramePacerTest, AWindowStepsByTheTimeThatPassedAndAStallByAtMostATenth) {
    FramePacer pacer(false, false);
    const FramePacer::Clock::time_point t0{};
    // The first frame has nothing to measure from: one period.
    EXPECT_FLOAT_EQ(pacer.Begin(t0 + milliseconds(5000), 60), 1.0f / 60.0f);
    EXPECT_NEAR(pacer.Begin(t0 + milliseconds(5020), 60), 0.020f, 1e-5f);
    // The measured 33 ms count, not the period of the rate passed in.
    EXPECT_NEAR(pacer.Begin(t0 + milliseconds(5053), 30), 0.033f, 1e-5f);
    // 7000 - 5053 is a gap of 1.947 s, cut to the largest step.
    EXPECT_FLOAT_EQ(pacer.Begin(t0 + milliseconds(7000), 60), FramePacer::kMaxStep);
}

TEST(FramePacerTest, AHeadlessRunStepsByExactlyOnePeriodWhateverTheClockSays) {
    FramePacer pacer(true, false);
    const FramePacer::Clock::time_point t0{};
    for (int ms : {0, 1, 900, 901}) {
        SCOPED_TRACE(ms);
        EXPECT_FLOAT_EQ(pacer.Begin(t0 + milliseconds(ms), 60), 1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(pacer.Begin(t0 + milliseconds(2000), 0), 1.0f);  // no rate: one a second
}

}  // namespace
