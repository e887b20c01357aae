#pragma once

#include <chrono>
#include <ctime>

#include "platform/clock.h"

namespace TestSupport {

// Installs a wall clock that stands still until the test moves it, for as long as it lives.
class FixedClock : public Platform::WallClock {
public:
    explicit FixedClock(Platform::WallTime now)
        : now_(now), previous_(Platform::ClockSlot::Install(this)) {}
    ~FixedClock() override { Platform::ClockSlot::Install(previous_); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    Platform::WallTime Now() override { return now_; }
    void Advance(std::chrono::microseconds by) { now_ += by; }

    // That local date and time.
    static Platform::WallTime Local(int year, int month, int day, int hour, int minute) {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&local));
    }

private:
    Platform::WallTime now_;
    Platform::WallClock* previous_;
};

}  // namespace TestSupport
