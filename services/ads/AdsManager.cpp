#include "services/ads/AdsManager.h"

namespace PluginManager {

void AdsManager::Awake() {
    if (Instance && Instance.Get() != this) {
        GetWorld().Destroy(GetObject());
        return;
    }
    Instance = this;
    GetObject().DontDestroyOnLoad();
}

void AdsManager::ShowInterstitial(bool /*isInGame*/, bool /*isWin*/,
                                  std::function<void(bool)> callback) {
    if (callback) callback(true);
}

void AdsManager::ShowVideoReward(std::function<void(bool)> callback) {
    Engine::Log::Info("AdsManager: no rewarded advert to show");
    if (callback) callback(false);
}

}  // namespace PluginManager
