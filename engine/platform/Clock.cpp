#include "platform/clock.h"

namespace Platform {

// The system's clock is the default itself, not a stand-in: nothing to report.
class SystemClock final : public WallClock {
public:
    static constexpr std::string_view kMissing = "";
    WallTime Now() override { return std::chrono::system_clock::now(); }
};

template class Slot<WallClock, SystemClock>;

}  // namespace Platform
