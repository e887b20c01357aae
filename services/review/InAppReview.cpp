#include "services/review/InAppReview.h"

namespace Controller {

void InAppReview::Review() {
    ++requests;
    Engine::Log::Info("InAppReview: review requested");
}

}  // namespace Controller
