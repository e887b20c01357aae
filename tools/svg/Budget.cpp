/*
 * Measures work against a deadline and a cancel flag and latches the answer. The flag is asked
 * before the clock, so cancelling wins when both apply.
 */
#include "tools/svg/Budget.h"

#include <chrono>

namespace Svg {

Budget::Budget(double seconds, const std::atomic<bool>* cancel, Clock clock)
    : clock_(std::move(clock)), cancel_(cancel), seconds_(seconds), limited_(true) {
    if (!clock_)
        clock_ = [] {
            return std::chrono::duration<double>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    deadline_ = clock_() + seconds;
}

bool Budget::Spent() const {
    if (spent_) return true;
    if (cancel_ && cancel_->load(std::memory_order_relaxed)) {
        spent_ = cancelled_ = true;
        return true;
    }
    // Strictly later: zero seconds are unspent until the clock moves on.
    if (limited_ && clock_() > deadline_) spent_ = true;
    return spent_;
}

}  // namespace Svg
