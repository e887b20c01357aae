#include "fuzz/FuzzInput.h"
#include "sandbox/review/SandboxReview.h"

// The quota file is read when a review would show; without a world nothing is shown.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    Sandbox::SandboxReview review(Fuzz::InFolder(data, size, Sandbox::SandboxReview::kQuotaFile),
                                  {});
    review.LaunchReviewFlow(Platform::ReviewTicket{}, nullptr);
    return 0;
}
