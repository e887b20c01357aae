#include "services/ads/AdsManager.h"

#include <utility>

namespace PluginManager {

void AdsManager::Awake() {
    RunWide::Awake();
    if (IsDuplicate()) return;
    Platform::Ads()->rewarded.rewardReceived.Add(this, &AdsManager::OnRewardReceived);
}

void AdsManager::ShowBanner() {
    Platform::Ads()->ShowBanner(Max_banner);
}

// No resume timer runs before the pacing rules place one; there is nothing to restart yet.
void AdsManager::RunTimerResumeAds() {}

void AdsManager::ShowInterstitial(bool /*isInGame*/, bool /*isWin*/,
                                  std::function<void(bool)> callback) {
    Platform::AdvertisingService& ads = *Platform::Ads();
    if (ads.IsInterstitialReady(Max_Interstitial)) ads.ShowInterstitial(Max_Interstitial);
    if (callback) callback(true);
}

void AdsManager::ShowVideoReward(std::function<void(bool)> callback) {
    Platform::AdvertisingService& ads = *Platform::Ads();
    if (!ads.IsRewardedReady(Max_VideoReward)) {
        Engine::Log::Info("AdsManager: no rewarded advert to show");
        if (callback) callback(false);
        return;
    }
    // Kept until the reward arrives; closing the advert without it pays nothing.
    pendingReward_ = std::move(callback);
    ads.ShowRewarded(Max_VideoReward);
}

void AdsManager::OnRewardReceived(const Platform::AdInfo& /*ad*/) {
    if (auto callback = std::exchange(pendingReward_, nullptr)) callback(true);
}

}  // namespace PluginManager
