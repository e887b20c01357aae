/*
 * Runs the store review as a sequence: request a ticket, wait for room on the screen, launch the
 * dialog with the ticket. Each service call reports through a shared Pending that the sequence
 * polls once a frame.
 */
#include "services/review/InAppReview.h"

namespace Controller {

namespace {

// What a service operation handed back; shared with its completion, which may outlive the
// sequence that waits for it.
struct Pending {
    bool done = false;
    int errorCode = 0;
    std::shared_ptr<Platform::ReviewTicket> ticket;
};

}  // namespace

void InAppReview::Start() {
    if (IsDuplicate()) return;
    _reviewManager = Platform::Review();
}

void InAppReview::Review() {
    _reviewCache = StartSequence(ShowReview());
}

Engine::Sequence InAppReview::ShowReview() {
    // Falls back to the installed service when a review is started before Start has stored one.
    Platform::ReviewService* service = _reviewManager ? _reviewManager : Platform::Review();
    auto request = std::make_shared<Pending>();
    service->RequestReviewFlow(
        [request](int errorCode, std::shared_ptr<Platform::ReviewTicket> ticket) {
            request->done = true;
            request->errorCode = errorCode;
            request->ticket = std::move(ticket);
        });
    while (!request->done) co_await Engine::NextFrame{};
    // A refused request ends the sequence quietly, with no retry.
    if (request->errorCode != 0 || !request->ticket) co_return;

    _playReviewInfo = request->ticket;
    while (roomForDialog && !roomForDialog()) co_await Engine::NextFrame{};
    // The launch needs its own Pending, because `done` in the request's is already true and would
    // end the wait at once.
    auto launch = std::make_shared<Pending>();
    service->LaunchReviewFlow(*request->ticket, [launch] { launch->done = true; });
    while (!launch->done) co_await Engine::NextFrame{};
    _playReviewInfo = nullptr;
}

}  // namespace Controller
