#pragma once

#include <chrono>

namespace Platform {

using WallTime = std::chrono::system_clock::time_point;

// The wall clock: what time it is now. Local dates and hours come from it through the C
// library's local time, so a test that installs a fixed clock fixes "now" everywhere.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual WallTime Now() = 0;
};

// The system's clock while none is installed.
WallClock* Clock();
void SetClock(WallClock* clock);

}  // namespace Platform
