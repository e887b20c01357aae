#pragma once

#include <memory>
#include <string_view>

#include "platform/app_open_ads.h"
#include "platform/engine/Random.h"
#include "sandbox/SandboxSettings.h"
#include "sandbox/ads/SandboxStage.h"

namespace Sandbox {

// A working stand-in for the app-open advertising service: loads answer after a latency with
// an advert or an error message; a shown advert is a full-screen card. The window losing and
// regaining focus (or being minimised and restored) raises the app-state notices.
class SandboxAppOpenAds : public Platform::AppOpenAdService {
public:
    SandboxAppOpenAds(Stage& stage, const SandboxSettings& settings);

    AppOpenSettings& Settings() { return settings_; }
    bool ShowingAd() const { return static_cast<bool>(showing_); }
    void CloseAd() { stage_.CloseCard(); }

    void Load(std::string_view adUnitId, LoadDone done) override;

private:
    class Ad;
    void Show(const std::shared_ptr<Ad>& ad);

    Stage& stage_;
    AppOpenSettings settings_;
    Engine::Random random_;
    bool hasFocus_ = true;
    std::shared_ptr<Ad> showing_;  // kept alive while its card is up
};

}  // namespace Sandbox
