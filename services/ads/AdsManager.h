#pragma once

#include <functional>
#include <vector>

#include "platform/engine.h"

namespace PluginManager {

// The advert manager as play sees it: one for the whole run (it survives scene loads; a later
// copy removes itself), the review levels and the two requests of the game screens. Without
// an advertising service an interstitial lets the caller go on at once and a rewarded advert
// pays nothing; an advertising service overrides the two requests.
class AdsManager : public Engine::Component {
public:
    static inline Engine::Ref<AdsManager> Instance;

    // Level numbers after whose completion a store review is asked.
    std::vector<int> SettingShowRate{4, 10, 26, 56, 100, 186};

    void Awake() override;

    // `callback` (may be empty) gets true when the caller may go on.
    virtual void ShowInterstitial(bool isInGame, bool isWin, std::function<void(bool)> callback);
    // `callback` gets true when the player earned the reward.
    virtual void ShowVideoReward(std::function<void(bool)> callback);
};

}  // namespace PluginManager
