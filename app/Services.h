#pragma once

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/app_open_ads.h"
#include "platform/attribution.h"
#include "platform/notifications.h"
#include "platform/remote_config.h"
#include "platform/review.h"

namespace App {

// The outside services of one run; a kind left null keeps its null stand-in. Not owned.
struct Services {
    Platform::AdvertisingService* ads = nullptr;
    Platform::AppOpenAdService* appOpenAds = nullptr;
    Platform::AnalyticsService* analytics = nullptr;
    Platform::AttributionService* attribution = nullptr;
    Platform::RemoteConfigService* remoteConfig = nullptr;
    Platform::NotificationScheduler* notifications = nullptr;
    Platform::ReviewService* review = nullptr;
};

// Installs the services for as long as it lives, then puts the null stand-ins back. Install
// before the managers are created: they subscribe to their service's events then.
class ServiceInstall {
public:
    explicit ServiceInstall(const Services& services);
    ~ServiceInstall();
    ServiceInstall(const ServiceInstall&) = delete;
    ServiceInstall& operator=(const ServiceInstall&) = delete;
};

}  // namespace App
