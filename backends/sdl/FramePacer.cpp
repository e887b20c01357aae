/*
 * Each frame Begin notes the start and returns the step in seconds, and Wait then sleeps until one
 * period after that start.
 */
#include "backends/sdl/FramePacer.h"

#include <algorithm>

#include "backends/sdl/BrowserPage.h"

namespace Backend {

float FramePacer::Begin(Clock::time_point now, int fps) {
    fps = std::max(1, fps);
    period_ =
        std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(1'000'000'000 / fps));
    float dt = 1.0f / static_cast<float>(fps);
    // The first frame has no earlier start to measure from, so it gets one period. Later a
    // half-second stall yields only 0.1.
    if (!exact_ && !first_)
        dt = std::min(kMaxStep, std::chrono::duration<float>(now - begin_).count());
    first_ = false;
    begin_ = now;
    return dt;
}

void FramePacer::Wait() const {
    if (paced_) WaitForNextFrame(begin_ + period_);
}

}  // namespace Backend
