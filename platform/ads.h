#pragma once

#include <string>
#include <string_view>

#include "platform/Slot.h"
#include "platform/engine/Math.h"
#include "platform/engine/Signal.h"

namespace Platform {

// What the advertising service says about one advert.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string adFormat;
    double revenue = 0.0;  // as the network reports it
};

// A failed load or display: a numeric code with its symbolic name.
struct AdError {
    int code = 0;
    std::string name;
};

// The events of one advert format. Raised on the main thread; each carries the ad unit.
struct AdFormatEvents {
    Engine::Signal<const AdInfo&> loaded;
    Engine::Signal<std::string_view /*adUnitId*/, const AdError&> loadFailed;
    Engine::Signal<const AdInfo&, const AdError&> displayFailed;
    Engine::Signal<const AdInfo&> displayed;
    Engine::Signal<const AdInfo&> clicked;
    Engine::Signal<const AdInfo&> hidden;
    Engine::Signal<const AdInfo&> revenuePaid;
    Engine::Signal<const AdInfo&> rewardReceived;  // rewarded adverts only
};

// The advertising mediation service: banner, interstitial and rewarded adverts. Loads are
// asynchronous; their outcomes and everything a shown advert does arrive as events.
class AdvertisingService {
public:
    virtual ~AdvertisingService() = default;

    virtual void SetSdkKey(std::string_view key) = 0;
    // Raises `initialised` once, later.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() = 0;

    // Made hidden at the bottom centre of the screen.
    virtual void CreateBanner(std::string_view adUnitId) = 0;
    virtual void SetBannerBackground(std::string_view adUnitId, Engine::Color color) = 0;
    virtual void ShowBanner(std::string_view adUnitId) = 0;
    virtual void HideBanner(std::string_view adUnitId) = 0;

    virtual void LoadInterstitial(std::string_view adUnitId) = 0;
    virtual bool IsInterstitialReady(std::string_view adUnitId) = 0;
    virtual void ShowInterstitial(std::string_view adUnitId) = 0;

    virtual void LoadRewarded(std::string_view adUnitId) = 0;
    virtual bool IsRewardedReady(std::string_view adUnitId) = 0;
    virtual void ShowRewarded(std::string_view adUnitId) = 0;

    Engine::Signal<> initialised;
    AdFormatEvents banner;
    AdFormatEvents interstitial;
    AdFormatEvents rewarded;
};

// The service the game uses, installed through `AdsSlot`. Without one installed a null service
// answers: never initialised, nothing ready, no events.
class NoAds;
extern template class Slot<AdvertisingService, NoAds>;
using AdsSlot = Slot<AdvertisingService, NoAds>;
inline AdvertisingService* Ads() {
    return AdsSlot::Get();
}

}  // namespace Platform
