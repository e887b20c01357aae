#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Slot.h"
#include "platform/engine/Signal.h"

namespace Platform {

// One loaded app-open advert. Its events are raised on the main thread.
class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;
    // Covers the screen; the events follow.
    virtual void Show() = 0;

    Engine::Signal<> dismissed;
    Engine::Signal<std::string_view /*message*/> failedToPresent;
    Engine::Signal<> presented;
    Engine::Signal<> impressionRecorded;
    // Value in millionths of the currency unit, and the currency code.
    Engine::Signal<int64_t, std::string_view> paid;
};

enum class AppState { Background, Foreground };

// The app-open advertising service.
class AppOpenAdService {
public:
    virtual ~AppOpenAdService() = default;

    // Calls `done` once, with an advert or with none and an error message.
    using LoadDone = std::function<void(std::shared_ptr<AppOpenAd> ad, std::string_view error)>;
    virtual void Load(std::string_view adUnitId, LoadDone done) = 0;

    // Foreground when the app comes back, background when it leaves.
    Engine::Signal<AppState> appStateChanged;
};

// Installed through `AppOpenAdsSlot`. Without one installed a null service answers every load with
// an error.
class NoAppOpenAds;
extern template class Slot<AppOpenAdService, NoAppOpenAds>;
using AppOpenAdsSlot = Slot<AppOpenAdService, NoAppOpenAds>;
inline AppOpenAdService* AppOpenAds() {
    return AppOpenAdsSlot::Get();
}

}  // namespace Platform
