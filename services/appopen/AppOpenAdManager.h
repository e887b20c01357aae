#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "frame/core/RunWide.h"
#include "platform/app_open_ads.h"

// The app-open advert manager: one for the whole run, placed in the loading scene so the
// loading screen finds it. It keeps at most one advert of the installed app-open service,
// shows it on request and on return to the foreground when the advert manager's resume gate
// allows it, and reports what it earns.
class AppOpenAdManager : public Core::RunWide<AppOpenAdManager> {
public:
    std::string AD_UNIT_ID = "NO";  // set by the scene author from settings; never logged

    void Awake() override;
    void Start() override;

    bool IsAdAvailable() const { return static_cast<bool>(appOpenAdManager); }
    void LoadAd();
    void ShowAdIfAvailable();
    void OnAppStateChanged(Platform::AppState state);

    void HandleAdDidDismissFullScreenContent();
    void HandleAdFailedToPresentFullScreenContent(std::string_view message);
    void HandleAdDidPresentFullScreenContent();
    void HandleAdDidRecordImpression();
    void HandlePaidEvent(int64_t valueMicros, std::string_view currencyCode);

    void sendRevAdjust(int64_t valueMicros, std::string_view currencyCode);
    void sendRevenueFirebase(int64_t valueMicros);

    bool IsShowingAd() const { return isShowingAd; }

private:
    std::shared_ptr<Platform::AppOpenAd> appOpenAdManager;
    bool isShowingAd = false;
    bool warnedNoAnalytics = false;  // the missing logger is said once per manager
};
