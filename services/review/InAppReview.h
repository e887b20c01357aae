#pragma once

#include "frame/core/Singleton.h"

namespace Controller {

// The store review prompt of the game scene. The store's rating dialog decides by itself
// whether it shows; the game keeps no record of having asked beyond the request count.
class InAppReview : public Core::Singleton<InAppReview> {
public:
    int requests = 0;  // reviews asked for in this scene

    void Review();
};

}  // namespace Controller
