#include "services/appopen/AppOpenAdManager.h"

#include <utility>

#include "platform/engine/Log.h"

void AppOpenAdManager::LoadAd() {
    // The answer may come after this manager is gone.
    Engine::Ref<AppOpenAdManager> self(this);
    Platform::AppOpenAds()->Load(
        AD_UNIT_ID, [self](std::shared_ptr<Platform::AppOpenAd> ad, std::string_view error) {
            AppOpenAdManager* manager = self.Get();
            if (!manager) return;
            if (!ad) {
                Engine::Log::Warning(Engine::Str("AppOpenAdManager: no advert: ", error));
                return;
            }
            manager->ad_ = std::move(ad);
        });
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (auto ad = std::exchange(ad_, nullptr)) ad->Show();
}
