#pragma once

// The time an import may take, and the way to stop it early: the long loops of every stage
// ask `Spent()` as they go, so a picture that would run past its deadline, or an import the
// game no longer wants, stops where it stands instead of at the end of a stage.
#include <atomic>
#include <functional>

namespace Svg {

class Budget {
public:
    // Seconds from some fixed start, never going back.
    using Clock = std::function<double()>;

    // No deadline and no way to cancel: every check is free.
    Budget() = default;
    // `seconds` from now, by `clock` (the steady clock when empty); `cancel` (may be null)
    // stops the work when it turns true. The flag must outlive the budget.
    explicit Budget(double seconds, const std::atomic<bool>* cancel = nullptr, Clock clock = {});

    // True once the deadline passed or the work was cancelled; stays true from then on.
    bool Spent() const;
    // Spent because it was cancelled, not for the time.
    bool Cancelled() const { return cancelled_; }
    double Seconds() const { return seconds_; }

private:
    Clock clock_;
    const std::atomic<bool>* cancel_ = nullptr;
    double seconds_ = 0.0;
    double deadline_ = 0.0;
    bool limited_ = false;
    mutable bool spent_ = false;
    mutable bool cancelled_ = false;
};

}  // namespace Svg
