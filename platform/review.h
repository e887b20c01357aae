#pragma once

#include <functional>
#include <memory>

#include "platform/Slot.h"

namespace Platform {

// A ticket that lets one review flow be launched.
struct ReviewTicket {
    int id = 0;
};

// The store review service. Each operation completes once, on the main thread.
class ReviewService {
public:
    virtual ~ReviewService() = default;
    // `errorCode` 0 on success, with a ticket; otherwise no ticket.
    virtual void RequestReviewFlow(
        std::function<void(int errorCode, std::shared_ptr<ReviewTicket> ticket)> done) = 0;
    virtual void LaunchReviewFlow(const ReviewTicket& ticket, std::function<void()> done) = 0;
};

// Installed through `ReviewSlot`. Without one installed every request fails with a non-zero code.
class NoReview;
extern template class Slot<ReviewService, NoReview>;
using ReviewSlot = Slot<ReviewService, NoReview>;
inline ReviewService* Review() {
    return ReviewSlot::Get();
}

}  // namespace Platform
