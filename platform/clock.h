#pragma once

#include <chrono>

#include "platform/Slot.h"

namespace Platform {

using WallTime = std::chrono::system_clock::time_point;

// The wall clock: what time it is now. Local dates and hours come from it through the C
// library's local time, so a test that installs a fixed clock fixes "now" everywhere.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual WallTime Now() = 0;
};

// Installed through `ClockSlot`; the system's clock while none is.
class SystemClock;
extern template class Slot<WallClock, SystemClock>;
using ClockSlot = Slot<WallClock, SystemClock>;
inline WallClock* Clock() {
    return ClockSlot::Get();
}

}  // namespace Platform
