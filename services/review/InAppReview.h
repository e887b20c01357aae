#pragma once

#include <functional>
#include <memory>

#include "frame/core/Singleton.h"
#include "platform/review.h"

namespace Controller {

// The store review prompt of the game scene. Whether the store's rating dialog really shows
// is the store's decision: the game neither learns the outcome nor keeps a record of asking.
class InAppReview : public Core::Singleton<InAppReview> {
public:
    // The client of the store review service, taken when the scene starts.
    Platform::ReviewService* _reviewManager = nullptr;
    // Held from a granted request to the end of its launch.
    std::shared_ptr<Platform::ReviewTicket> _playReviewInfo;
    // The last review sequence started.
    Engine::SequenceId _reviewCache = 0;
    // Optional: a granted review waits, frame by frame, until this says the screen has room
    // for the store's dialog, so it never opens over a stack of the game's panels.
    std::function<bool()> roomForDialog;

    void Start() override;

    // Starts a review sequence; every call starts one, even while another still waits.
    void Review();
    // Requests a review flow, and launches it when the request was granted.
    Engine::Sequence ShowReview();
};

}  // namespace Controller
