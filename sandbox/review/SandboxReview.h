#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/review.h"

namespace Sandbox {

// A store review service. A request completes a couple of frames later, granted or with the
// error code set; a launch shows the rating dialog over the game and completes when it
// closes. Like a store it keeps its own display quota, in the data folder, and remembers a
// submitted rating there: past the quota, or once the player has rated, a launch completes
// without showing anything. The game is never told which happened.
class SandboxReview : public Platform::ReviewService {
public:
    static constexpr const char* kQuotaFile = "review_quota.json";

    struct Settings {
        int requestError = 0;    // what every request answers; 0 grants a ticket
        int requestFrames = 2;   // frames before a request completes
        int dialogsPerYear = 3;  // the display quota over the last 365 days
    };

    SandboxReview(std::string dataDir, Settings settings);

    void RequestReviewFlow(
        std::function<void(int errorCode, std::shared_ptr<Platform::ReviewTicket> ticket)> done)
        override;
    void LaunchReviewFlow(const Platform::ReviewTicket& ticket,
                          std::function<void()> done) override;

    // When the dialog was shown within the last year, by the installed clock; a time ahead of
    // the clock counts as now. Entries that are not times are left out with an error line.
    // `mended` tells whether the file held either.
    std::vector<int64_t> ShownWithinYear(bool* mended = nullptr) const;
    // Whether the player submitted a rating in the dialog.
    bool Rated() const;

private:
    void SaveShown(const std::vector<int64_t>& shown) const;
    // When the player submitted a rating; none before any.
    std::optional<int64_t> RatedAt() const;
    void SaveRated() const;
    void Save(const std::vector<int64_t>& shown, std::optional<int64_t> rated) const;

    std::string dataDir_;
    Settings settings_;
    int nextTicket_ = 0;
};

}  // namespace Sandbox
