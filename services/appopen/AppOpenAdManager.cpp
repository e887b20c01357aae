/*
 * Keeps one app-open advert in hand and takes it through loading, showing and replacement. A
 * return to the foreground passes the resume gates of AdsManager and ends in ShowAdIfAvailable,
 * which attaches the handlers and shows the advert. Its end, by dismissal or by failure to
 * present, drops it and loads the next. Revenue goes separately to attribution and analytics.
 * Start loads nothing, so a first LoadAd has to come from a caller before there is anything to
 * show.
 */
#include "services/appopen/AppOpenAdManager.h"

#include <utility>

#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform/engine/Log.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/HandleFireBase.h"

namespace {

std::string_view StateName(Platform::AppState state) {
    return state == Platform::AppState::Foreground ? "Foreground" : "Background";
}

}  // namespace

// Instance is looked at before the base Awake runs and IsDuplicate after it, so the two lines
// report the state before and after that step.
void AppOpenAdManager::Awake() {
    if (!Instance) Engine::Log::Info("AdsManager : Instance == null");
    RunWide::Awake();
    if (IsDuplicate()) Engine::Log::Info("AdsManager : Instance != this");
}

// A duplicate does not subscribe, otherwise one return to the foreground would be handled by two
// managers.
void AppOpenAdManager::Start() {
    if (IsDuplicate()) return;
    Platform::AppOpenAds()->appStateChanged.Add(this, &AppOpenAdManager::OnAppStateChanged);
}

void AppOpenAdManager::LoadAd() {
    Engine::Log::Error("LOAD AD RESUME");
    // The load may finish after this manager is gone.
    Platform::AppOpenAds()->Load(
        AD_UNIT_ID, [self = Engine::Ref<AppOpenAdManager>(this)](
                        std::shared_ptr<Platform::AppOpenAd> ad, std::string_view error) {
            AppOpenAdManager* manager = self.Get();
            if (!manager) return;
            if (ad) {
                // Replaces any advert still held, so the latest load to finish wins.
                manager->appOpenAdManager = std::move(ad);
                return;
            }
            // Not retried: the next launch loads again.
            Engine::Log::Info(Engine::Str("Failed to load the ad. (reason: ", error, ")"));
            Engine::Log::Error("========ERROR LOAD AD RESUME ========= ");
            Engine::Log::Error(Engine::Str("LOAD AD: ", error));
        });
}

void AppOpenAdManager::ShowAdIfAvailable() {
    // isShowingAd follows the presented event and not the call to Show below, so it tells what is
    // on screen and not what was asked for.
    if (!appOpenAdManager || isShowingAd) {
        Engine::Log::Error(Engine::Str("NULL IsAdAvailable ", isShowingAd));
        return;
    }
    // Each load brings a new advert object, so the handlers are attached per advert. They go on
    // before Show so that no event raised while showing is lost.
    Platform::AppOpenAd& ad = *appOpenAdManager;
    ad.dismissed.Add(this, &AppOpenAdManager::HandleAdDidDismissFullScreenContent);
    ad.failedToPresent.Add(this, &AppOpenAdManager::HandleAdFailedToPresentFullScreenContent);
    ad.presented.Add(this, &AppOpenAdManager::HandleAdDidPresentFullScreenContent);
    ad.impressionRecorded.Add(this, &AppOpenAdManager::HandleAdDidRecordImpression);
    ad.paid.Add(this, &AppOpenAdManager::HandlePaidEvent);
    ad.Show();
}

void AppOpenAdManager::HandleAdDidPresentFullScreenContent() {
    Engine::Log::Error("Displayed app open ad");
    isShowingAd = true;
}

void AppOpenAdManager::HandleAdDidRecordImpression() {
    Engine::Log::Error("Recorded ad impression");
}

void AppOpenAdManager::HandleAdDidDismissFullScreenContent() {
    Engine::Log::Error("Closed app open ad");
    // An advert is used for one showing. Dropping it before the new load makes IsAdAvailable
    // answer false until that load succeeds.
    appOpenAdManager.reset();
    isShowingAd = false;
    LoadAd();
}

void AppOpenAdManager::HandleAdFailedToPresentFullScreenContent(std::string_view message) {
    Engine::Log::Error(Engine::Str("Failed to present the ad (reason: ", message, ")"));
    // The failed advert is not tried again. Its replacement is requested at once, but showing that
    // one waits for the next request or return to the foreground.
    appOpenAdManager.reset();
    LoadAd();
}

void AppOpenAdManager::HandlePaidEvent(int64_t valueMicros, std::string_view currencyCode) {
    Engine::Log::Error(Engine::Str("Received paid event. (currency: ", currencyCode,
                                   ", value: ", static_cast<long long>(valueMicros)));
    // Attribution is told first and without any condition, so its report does not depend on the
    // logger.
    sendRevAdjust(valueMicros, currencyCode);
    // Only the analytics event needs the logger.
    if (PluginManager::HandleFireBase::Instance) {
        sendRevenueFirebase(valueMicros);
    } else if (!warnedNoAnalytics) {
        warnedNoAnalytics = true;
        Engine::Log::Warning(
            "App-open ad revenue: no analytics logger, so no \"ad_impression\" event is sent; "
            "attribution still gets the revenue (said once)");
    }
}

void AppOpenAdManager::sendRevAdjust(int64_t valueMicros, std::string_view currencyCode) {
    // Single precision, as the attribution report has always been computed.
    const float quotient = static_cast<float>(valueMicros) / 1000000.0f;
    Engine::Log::Error(Engine::Str("=> Adjust Value : ", static_cast<long long>(valueMicros)));
    Engine::Log::Error(Engine::Str("=> Adjust 1000000 : ", quotient));
    Platform::Attribution()->TrackAdRevenue(
        {"admob_sdk", static_cast<double>(quotient), std::string(currencyCode)});
}

// Divides in double precision, so for large amounts the value can differ in its last digits from
// the one sendRevAdjust reports for the same event.
void AppOpenAdManager::sendRevenueFirebase(int64_t valueMicros) {
    Platform::Analytics()->LogEvent("ad_impression",
                                    {
                                        {"ad_platform", std::string("ADMOD")},
                                        {"ad_source", std::string("admod")},
                                        {"value", static_cast<double>(valueMicros) / 1000000.0},
                                        {"currency", std::string("USD")},
                                    });
}

// Four conditions must hold before an advert is tried: the app came to the foreground, the remote
// switch is at least 1, the advert manager exists, and its resume timer has opened the gate. The
// log lines between them show in order how far a return got.
void AppOpenAdManager::OnAppStateChanged(Platform::AppState state) {
    Engine::Log::Error(Engine::Str("App State is ", StateName(state)));
    if (state != Platform::AppState::Foreground) return;
    Engine::Log::Error(
        Engine::Str("Resume: AdSetting_Resume ", PluginManager::AdsManager::AdSetting_Resume));
    PluginManager::AdsManager* ads = PluginManager::AdsManager::Instance.Get();
    // The switch is static and can be read without a manager. The null test has to stay ahead of
    // the next line, which reads through the pointer.
    if (PluginManager::AdsManager::AdSetting_Resume < 1 || !ads) return;
    Engine::Log::Error(Engine::Str("Resume: isTimeAdResume ", ads->isTimeAdResume));
    if (!ads->isTimeAdResume) return;
    Engine::Log::Error("Resume: App State is  SHOW");
    ShowAdIfAvailable();
    // Closes the gate and restarts the countdown whether or not an advert was shown, so a return
    // that found none loaded also uses up the open gate.
    ads->RunTimerResumeAds();
}
