#pragma once

#include <string>

#include "app/DeveloperSwitches.h"

namespace App {

// What the scene authors take from the run's settings: the developer switches, and the
// service settings that come from the environment.
struct SceneSettings : DeveloperSwitches {
    // Identifies the app to the attribution service; a secret, never logged.
    std::string attributionToken = "q8zj3k5v2m1x";
    // The advertising key and ad unit identifiers: settings (INKDOTS_MAX_SDK_KEY,
    // INKDOTS_AD_UNIT_BANNER, _INTERSTITIAL, _REWARDED, _APP_OPEN), never logged.
    std::string maxSdkKey = "sandbox-sdk-key";
    std::string bannerUnit = "sandbox-banner";
    std::string interstitialUnit = "sandbox-interstitial";
    std::string rewardedUnit = "sandbox-rewarded";
    std::string appOpenUnit = "sandbox-app-open";
};

}  // namespace App
