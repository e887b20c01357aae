#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/core/RunWide.h"
#include "platform/ads.h"

namespace PluginManager {

// The advert manager: one for the whole run (it survives scene loads; a later copy removes
// itself), the review levels and the two requests of the game screens, placed through the
// installed advertising service. With nothing ready an interstitial lets the caller go on at
// once and a rewarded advert pays nothing.
class AdsManager : public Core::RunWide<AdsManager> {
public:
    // Set by the scene author from settings; never logged.
    std::string MaxSdkKey;
    std::string Max_banner;
    std::string Max_Interstitial;
    std::string Max_VideoReward;

    // Level numbers after whose completion a store review is asked.
    std::vector<int> SettingShowRate{4, 10, 26, 56, 100, 186};

    void Awake() override;

    void ShowBanner();
    // Restarts the wait before a return to the app may show an app-open advert.
    void RunTimerResumeAds();
    // `callback` (may be empty) gets true when the caller may go on.
    void ShowInterstitial(bool isInGame, bool isWin, std::function<void(bool)> callback);
    // `callback` gets true when the player earned the reward.
    void ShowVideoReward(std::function<void(bool)> callback);

private:
    void OnRewardReceived(const Platform::AdInfo& ad);

    std::function<void(bool)> pendingReward_;
};

}  // namespace PluginManager
