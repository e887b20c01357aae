#pragma once

// The run's clock: the step each frame hands the world, and the wait to the next frame.
#include <chrono>

namespace Backend {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // Longest step a stall (a drag of the window, a debugger) may hand the world at once.
    static constexpr float kMaxStep = 0.1f;

    // `exact`: every step is one period (a headless run, the same every time). `paced`: the
    // frames keep real time; otherwise they run flat out.
    FramePacer(bool exact, bool paced) : exact_(exact), paced_(paced) {}

    // At the start of a frame at `now`, running `fps` frames a second: the step in seconds.
    float Begin(Clock::time_point now, int fps);
    // Waits until one period after the frame's start, when paced.
    void Wait() const;

private:
    bool exact_;
    bool paced_;
    bool first_ = true;
    Clock::time_point begin_{};
    Clock::duration period_{};
};

}  // namespace Backend
