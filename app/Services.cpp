/*
 * Hands one run's services to the platform slots on construction and passes the same slots null on
 * destruction.
 */
#include "app/Services.h"

namespace App {

namespace {

void Install(const Services& s) {
    Platform::AdsSlot::Install(s.ads);
    Platform::AppOpenAdsSlot::Install(s.appOpenAds);
    Platform::AnalyticsSlot::Install(s.analytics);
    Platform::AttributionSlot::Install(s.attribution);
    Platform::RemoteConfigSlot::Install(s.remoteConfig);
    Platform::NotificationsSlot::Install(s.notifications);
    Platform::ReviewSlot::Install(s.review);
}

}  // namespace

ServiceInstall::ServiceInstall(const Services& services) {
    Install(services);
}

ServiceInstall::~ServiceInstall() {
    // Earlier slot contents are not remembered, so a nested ServiceInstall that ends also drops
    // the outer one's services.
    Install(Services{});
}

}  // namespace App
