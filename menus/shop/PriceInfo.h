#pragma once

#include <cstdint>

namespace Data {

// How a pen is offered.
enum class PriceType : int32_t {
    Price = 0,  // bought with coins
    Watch = 1,  // earned by watching rewarded adverts
    Level = 2,  // tied to the level reached; adverts watched count toward it too
};

// One authored offer: coins to pay, adverts to watch, or the level shown as the goal.
struct PriceInfo {
    PriceType type = PriceType::Price;
    int32_t price = 0;
};

}  // namespace Data
