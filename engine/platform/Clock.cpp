/*
 * Hands out the clock given to SetClock, which is not owned, or the system clock while none is
 * set.
 */
#include "platform/clock.h"

namespace Platform {

namespace {

class SystemClock final : public WallClock {
public:
    WallTime Now() override { return std::chrono::system_clock::now(); }
};

WallClock* installed = nullptr;

}  // namespace

WallClock* Clock() {
    static SystemClock system;
    return installed ? installed : &system;
}

void SetClock(WallClock* clock) {
    installed = clock;
}

}  // namespace Platform
