#pragma once

#include <memory>
#include <string>

#include "frame/core/RunWide.h"
#include "platform/app_open_ads.h"

// The app-open advert manager: one for the whole run, placed in the loading scene so the
// loading screen finds it. Its adverts come through the installed app-open advert service.
class AppOpenAdManager : public Core::RunWide<AppOpenAdManager> {
public:
    std::string AD_UNIT_ID;  // set by the scene author from settings; never logged

    // Asks the service for an advert; a later answer replaces an unshown one.
    void LoadAd();
    bool IsAdAvailable() const { return static_cast<bool>(ad_); }
    // Shows the loaded advert once.
    void ShowAdIfAvailable();

private:
    std::shared_ptr<Platform::AppOpenAd> ad_;
};
