#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ads.h"
#include "platform/engine/Random.h"
#include "sandbox/SandboxSettings.h"
#include "sandbox/ads/SandboxStage.h"

namespace Sandbox {

// A working stand-in for the advertising mediation service: loads fill after a latency with
// a fill rate, failures carry codes with symbolic names, and shown adverts are cards drawn in
// the game with a countdown and a close button. Every event is raised on the main thread
// from the stage's timers, never inside the call that caused it.
class SandboxAds : public Platform::AdvertisingService {
public:
    SandboxAds(Stage& stage, const SandboxSettings& settings);

    // Steered by tests and by the settings file; changes apply to the next request.
    SandboxSettings& Settings() { return settings_; }
    // Load requests the service has started, per format.
    struct Counts {
        int bannerLoads = 0;
        int interstitialLoads = 0;
        int rewardedLoads = 0;
    };
    const Counts& LoadCounts() const { return counts_; }
    bool BannerVisible() const;
    bool ShowingFullScreen() const { return showing_ != Format::None; }
    // Closes the full-screen advert as its close button would.
    void CloseFullScreen() { stage_.CloseCard(); }

    void SetSdkKey(std::string_view key) override { sdkKey_ = key; }
    void Initialize() override;
    bool IsInitialized() override { return initialised_; }
    void CreateBanner(std::string_view adUnitId) override;
    void SetBannerBackground(std::string_view adUnitId, Engine::Color color) override;
    void ShowBanner(std::string_view adUnitId) override;
    void HideBanner(std::string_view adUnitId) override;
    void LoadInterstitial(std::string_view adUnitId) override;
    bool IsInterstitialReady(std::string_view adUnitId) override;
    void ShowInterstitial(std::string_view adUnitId) override;
    void LoadRewarded(std::string_view adUnitId) override;
    bool IsRewardedReady(std::string_view adUnitId) override;
    void ShowRewarded(std::string_view adUnitId) override;

private:
    enum class Format { None, Interstitial, Rewarded };
    struct Slot {
        std::string unit;
        bool loading = false;
        bool ready = false;
    };

    void Load(Slot& slot, const FormatSettings& format, Platform::AdFormatEvents& events,
              const char* formatName, int& count);
    void ShowFullScreen(Format format, std::string_view adUnitId);
    Platform::AdInfo Info(std::string_view unit, const FormatSettings& format,
                          const char* formatName) const;

    Stage& stage_;
    SandboxSettings settings_;
    Engine::Random random_;
    std::string sdkKey_;  // a secret: kept, never shown
    bool initialising_ = false;
    bool initialised_ = false;
    Slot banner_;
    Slot interstitial_;
    Slot rewarded_;
    Format showing_ = Format::None;
    Counts counts_;
    Engine::Ref<Engine::Object> bannerObject_;
    Engine::Ref<FillWidget> bannerBackground_;
};

}  // namespace Sandbox
