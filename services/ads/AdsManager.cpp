/*
 * Connects the game's advert requests to the advertising service and turns the service's events
 * into reloads, reward callbacks and revenue reports. Start initialises the SDK, and its
 * completion event subscribes the handlers of each placement and starts the first loads.
 * Interstitial requests answer the caller at once, whatever is shown. A rewarded request stores
 * its callback in onComplete and shows a ready advert, or waits under an overlay until one loads.
 * The close and reward events then settle that callback a frame later, with watchVideoSucc telling
 * the close handler whether to keep it.
 */
#include "services/ads/AdsManager.h"

#include <cmath>
#include <utility>

#include "frame/data/GameData.h"
#include "frame/root/RootManager.h"
#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/attribution.h"
#include "platform/engine/Log.h"
#include "services/analytics/HandleFireBase.h"

namespace PluginManager {

namespace {

constexpr Engine::Color kOpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kRewardedWaitSeconds = 5.0f;

}  // namespace

// ---- creation ----

void AdsManager::Awake() {
    // Tested before the base Awake runs, so the line tells what this object found on arrival.
    if (!Instance) Engine::Log::Info("AdsManager : Instance == null");
    RunWide::Awake();
    if (IsDuplicate()) {
        // A removed copy fetches nothing, so no continuation can reach it.
        Engine::Log::Info("AdsManager : Instance != this");
        return;
    }
    InitRemoteConfig();
}

void AdsManager::Start() {
    // A duplicate stops here as well, or it would add a second set of handlers and initialise the
    // SDK again.
    if (IsDuplicate()) return;
    Engine::Log::Info("AdsManager : Start");
    countLoadInterstitial = 0;
    Platform::AdvertisingService& ads = *Platform::Ads();
    // Subscribed before Initialize, so the event cannot be missed even if it is raised during that
    // call.
    ads.initialised.Add(this, &AdsManager::OnSdkInitialised);
    ads.SetSdkKey(MaxSdkKey);
    ads.Initialize();
    if (Engine::Button* close = btn_X_ads.Get())
        close->onClick.Add(this, &AdsManager::OnCloseLoadingAds);
}

void AdsManager::OnSdkInitialised() {
    Engine::Log::Info("AdsManager : SDK initialised");
    // Placements are set up only from this event, so before it no advert is requested and no
    // placement event has a handler here.
    InitializeBannerAds();
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

bool AdsManager::IsTestAd() const {
    // No root object reads as the switch off.
    const RootManager* root = RootManager::Instance.Get();
    // With the switch on, interstitials are skipped and rewarded requests pay at once without an
    // advert.
    return root && root->isTestAD;
}

bool AdsManager::NetworkReady() {
    if (Platform::IsInternetReachable()) return true;
    Engine::Log::Info("Error. Check internet connection!");
    return false;
}

// ---- banner ----

void AdsManager::InitializeBannerAds() {
    Platform::AdvertisingService& ads = *Platform::Ads();
    ads.banner.loaded.Add(this, &AdsManager::OnBannerLoaded);
    ads.banner.loadFailed.Add(this, &AdsManager::OnBannerLoadFailed);
    ads.banner.clicked.Add(this, &AdsManager::OnBannerClicked);
    ads.banner.revenuePaid.Add(this, &AdsManager::OnBannerRevenuePaid);
    // Created after the handlers are in place, so the outcome of the first load reaches them.
    ads.CreateBanner(Max_banner);
    ads.SetBannerBackground(Max_banner, kOpaqueBlack);
}

void AdsManager::ShowBanner() {
    Platform::AdvertisingService& ads = *Platform::Ads();
    // A call refused here is not remembered: a banner asked for before the SDK is ready needs
    // another call later.
    if (Data::GameData::IsRemoveAds() || !ads.IsInitialized()) return;
    ads.ShowBanner(Max_banner);
    Engine::Log::Error("showBanner");
    // The banner is shown first and hidden again when there is no connection, so an offline call
    // also takes down a banner that was already up.
    if (!NetworkReady()) HideBanner();
}

void AdsManager::HideBanner() {
    Platform::AdvertisingService& ads = *Platform::Ads();
    // Adverts having been removed is not checked here, so a banner still on screen can be hidden
    // after that.
    if (ads.IsInitialized()) ads.HideBanner(Max_banner);
}

void AdsManager::OnBannerLoaded(const Platform::AdInfo&) {
    Engine::Log::Info("Banner ad loaded");
    isLoadingBanner = true;
}

void AdsManager::OnBannerLoadFailed(std::string_view, const Platform::AdError& error) {
    Engine::Log::Info("Banner ad failed to load with error code: " + error.name);
    isLoadingBanner = false;
}

void AdsManager::OnBannerClicked(const Platform::AdInfo&) {
    Engine::Log::Info("Banner ad clicked");
}

void AdsManager::OnBannerRevenuePaid(const Platform::AdInfo& ad) {
    Engine::Log::Info("Banner ad revenue paid");
    ReportRevenue(ad);
}

// ---- interstitial ----

void AdsManager::InitializeInterstitialAds() {
    Platform::AdvertisingService& ads = *Platform::Ads();
    ads.interstitial.loaded.Add(this, &AdsManager::OnInterstitialLoaded);
    ads.interstitial.loadFailed.Add(this, &AdsManager::OnInterstitialLoadFailed);
    ads.interstitial.displayFailed.Add(this, &AdsManager::OnInterstitialDisplayFailed);
    ads.interstitial.hidden.Add(this, &AdsManager::OnInterstitialHidden);
    ads.interstitial.revenuePaid.Add(this, &AdsManager::OnInterstitialRevenuePaid);
    ads.interstitial.displayed.Add(this, &AdsManager::OnInterstitialDisplayed);
    // The first load; later ones come from a closed advert, a failed load or a request that finds
    // none ready.
    ads.LoadInterstitial(Max_Interstitial);
}

void AdsManager::LoadInterstitial() {
    Platform::AdvertisingService& ads = *Platform::Ads();
    // An advert that is ready is kept, so callers may ask for a load at any time without replacing
    // it.
    if (!ads.IsInterstitialReady(Max_Interstitial)) ads.LoadInterstitial(Max_Interstitial);
}

void AdsManager::ShowInterstitial(bool isInGame, bool /*isWin*/,
                                  std::function<void(bool)> callback) {
    Platform::AdvertisingService& ads = *Platform::Ads();
    // Both values are read before the test because the log line below reports them, whichever
    // condition stopped the call.
    const bool network = NetworkReady();
    const bool removed = Data::GameData::IsRemoveAds();
    if (IsTestAd() || !network || removed) {
        if (callback) callback(true);
        Engine::Log::Error(Engine::Str("ShowInterstitial : Return ", network, "  ", removed));
        return;
    }
    Engine::Log::Error("showIntertital 1");
    if (ads.IsInterstitialReady(Max_Interstitial)) {
        Engine::Log::Error("showIntertital 2");
        // The pacing decision is asked for only when an advert is ready to show. It is passed
        // false for isWin, whatever the caller gave.
        if (CheckedShowAD(isInGame, false)) {
            Engine::Log::Error(Engine::Str("showIntertital 3: ", true));
            ads.ShowInterstitial(Max_Interstitial);
        }
    } else {
        // The advert loaded here serves a later request; nothing shows it when it arrives.
        LoadInterstitial();
    }
    // Reached whether or not an advert was shown, and without waiting for it to close, so the
    // caller must not take true as a sign that one was seen.
    if (callback) callback(true);
}

Engine::Sequence AdsManager::ReloadInterstitial() {
    // The wait moves the load out of the SDK event that started this sequence and into the next
    // frame.
    co_await Engine::NextFrame{};
    LoadInterstitial();
}

void AdsManager::OnInterstitialLoaded(const Platform::AdInfo&) {
    // Only a successful load clears the count. After three failures in a row, a request with
    // nothing ready makes a single attempt; if that fails the count becomes 4 and no automatic
    // reload follows.
    countLoadInterstitial = 0;
}

void AdsManager::OnInterstitialLoadFailed(std::string_view, const Platform::AdError&) {
    // Two automatic reloads; from the third failure in a row on, only a request loads again.
    if (++countLoadInterstitial <= 2) StartSequence(ReloadInterstitial());
}

void AdsManager::OnInterstitialDisplayFailed(const Platform::AdInfo&, const Platform::AdError&) {}

void AdsManager::OnInterstitialHidden(const Platform::AdInfo&) {
    // The advert just closed is used up, so the next is loaded whatever the failure count says.
    StartSequence(ReloadInterstitial());
}

void AdsManager::OnInterstitialRevenuePaid(const Platform::AdInfo& ad) {
    HandleFireBase* analytics = HandleFireBase::Instance.Get();
    if (!analytics) return;
    analytics->LogEventWithString(HandleFireBase::INTERSTITIAL_ADS, "");
    sendPaidToFirebase(ad);
    sendRevAdjust(ad);
}

void AdsManager::OnInterstitialDisplayed(const Platform::AdInfo& ad) {
    Engine::Log::Error("OnInterstitialDismissedEvent: " + ad.adUnitId);
    // An advert on screen sets off the resume timer, which gates app-open adverts. Rewarded
    // adverts do the same in OnRewardedDisplayed.
    RunTimerResumeAds();
}

// ---- rewarded ----

void AdsManager::InitializeRewardedAds() {
    Platform::AdvertisingService& ads = *Platform::Ads();
    ads.rewarded.loaded.Add(this, &AdsManager::OnRewardedLoaded);
    ads.rewarded.loadFailed.Add(this, &AdsManager::OnRewardedLoadFailed);
    ads.rewarded.displayFailed.Add(this, &AdsManager::OnRewardedDisplayFailed);
    ads.rewarded.displayed.Add(this, &AdsManager::OnRewardedDisplayed);
    ads.rewarded.clicked.Add(this, &AdsManager::OnRewardedClicked);
    ads.rewarded.hidden.Add(this, &AdsManager::OnRewardedHidden);
    ads.rewarded.rewardReceived.Add(this, &AdsManager::OnRewardReceived);
    ads.rewarded.revenuePaid.Add(this, &AdsManager::OnRewardedRevenuePaid);
    // Asked for last, once all handlers are subscribed, so an early answer is not lost.
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
    Platform::AdvertisingService& ads = *Platform::Ads();
    if (!ads.IsRewardedReady(Max_VideoReward)) ads.LoadRewarded(Max_VideoReward);
}

bool AdsManager::IsAvailableVideo() {
    return Platform::Ads()->IsRewardedReady(Max_VideoReward);
}

void AdsManager::SetLoadingOverlay(bool shown) {
    // A scene without an overlay is allowed: the reference is then empty and nothing happens.
    if (Engine::Object* overlay = _loadingAds.Get()) overlay->SetActive(shown);
}

void AdsManager::ShowRewardedNow() {
    // The flag means that an advert has been sent to the screen, not that it was watched to the
    // end. It is set before the call so that HandleClose, which reads it, keeps the callback for a
    // reward that arrives after the close.
    watchVideoSucc = true;
    Platform::Ads()->ShowRewarded(Max_VideoReward);
    SetLoadingOverlay(false);
}

void AdsManager::ShowVideoReward(std::function<void(bool)> action) {
    Engine::Log::Error("XEMVIDEO");
    // Replaces a callback still stored from an earlier request, which is then not called.
    onComplete = std::move(action);
    if (IsTestAd()) {
        // The member is emptied before the call, so a callback that asks for another video stores
        // its own without having it wiped afterwards.
        if (auto done = std::exchange(onComplete, nullptr)) done(true);
        return;
    }
    Engine::Log::Error("XEMVIDEO  1");
    if (!NetworkReady()) {
        // Offline, the request ends without the callback being called, and dropping it keeps a
        // later reward from paying for this request.
        onComplete = nullptr;
        return;
    }
    Engine::Log::Error("XEMVIDEO  2");
    if (IsAvailableVideo()) {
        watchVideoSucc = true;
        SetLoadingOverlay(false);
        Platform::Ads()->ShowRewarded(Max_VideoReward);
        Engine::Log::Error("XEMVIDEO  3");
        return;
    }
    Engine::Log::Error("XEMVIDEO  4");
    SetLoadingOverlay(true);
    // Only one wait may run. _timerOutVideoReward holds just the newest id, so an older wait left
    // running could no longer be stopped by the close button and might show an advert of its own.
    StopRewardedWait();
    _timerOutVideoReward = StartSequence(WaitLoadingAds());
}

Engine::Sequence AdsManager::WaitLoadingAds() {
    LoadRewardedAd();
    // Nothing is on screen yet. ShowRewardedNow sets the flag again once an advert arrives.
    watchVideoSucc = false;
    // Counted in fixed steps, not frame time: the wait is the same number of frames at any
    // frame rate.
    const float step = Engine::Time::fixedDeltaTime;
    // Rounded rather than cut, as the float division may land just under a whole number. With a
    // step of 0.02 the wait is 5 / 0.02 = 250 frames, and the logged time runs 5.00, 4.98 and so
    // on down to 0.02.
    const int frames = static_cast<int>(std::lround(kRewardedWaitSeconds / step));
    for (int done = 0; done < frames;) {
        const float remaining = static_cast<float>(frames - done) * step;
        Engine::Log::Info(Engine::Str("TIMER_RUN : ", remaining));
        ++done;
        co_await Engine::NextFrame{};
        // Checked after each frame, so the advert shows in the first frame that finds it ready and
        // the rest of the wait is dropped.
        if (IsAvailableVideo()) {
            ShowRewardedNow();
            Engine::Log::Info("STATE: 01 ");
            co_await Engine::NextFrame{};
            co_return;
        }
    }
    // Reached when no check in the loop found an advert; in practice the wait has then run out and
    // the branch below tells the caller false.
    if (IsAvailableVideo() && !watchVideoSucc) {
        ShowRewardedNow();
        Engine::Log::Info("STATE: 02 ");
    } else {
        Engine::Log::Info("STATE: 03 ");
        SetLoadingOverlay(false);
        watchVideoSucc = false;
        // The callback stays stored: a late reward still pays.
        if (onComplete) onComplete(false);
    }
    co_await Engine::NextFrame{};
}

void AdsManager::StopRewardedWait() {
    // Id 0 stands for no wait, so calling this twice, or with no wait started, does nothing.
    if (_timerOutVideoReward != 0) StopSequence(_timerOutVideoReward);
    _timerOutVideoReward = 0;
}

void AdsManager::OnCloseLoadingAds() {
    Engine::Object* overlay = _loadingAds.Get();
    // A press counts only while the overlay is visible.
    if (!overlay || !overlay->ActiveInHierarchy()) return;
    // Ends the wait, so an advert that loads afterwards does not appear on its own. The load is
    // not cancelled, and the caller's callback is not called.
    StopLoadingAds();
    SetLoadingOverlay(false);
}

void AdsManager::StopLoadingAds() {
    watchVideoSucc = false;
    StopRewardedWait();
    Engine::Log::Info(Engine::Str("STATE: 05 ", watchVideoSucc));
}

Engine::Sequence AdsManager::DelayLoading() {
    co_await Engine::NextFrame{};
    // Pays the reward. Taking the callback out first means a second reward event finds nothing to
    // pay, and HandleClose, if it runs later, finds nothing to drop.
    if (auto done = std::exchange(onComplete, nullptr)) done(true);
    watchVideoSucc = true;
    SetLoadingOverlay(false);
    StopRewardedWait();
    // Prepares the next advert; HandleClose asks as well, and whichever comes second does nothing
    // if one is ready by then.
    LoadRewardedAd();
}

Engine::Sequence AdsManager::HandleClose() {
    co_await Engine::NextFrame{};
    LoadRewardedAd();
    // Close and reward events may come in either order. After a normal show the flag is still
    // true, so a close that comes first leaves the callback for DelayLoading to pay. With the flag
    // false, no show stands behind the callback and it is dropped.
    if (onComplete && !watchVideoSucc) onComplete = nullptr;
    watchVideoSucc = false;
    StopRewardedWait();
}

void AdsManager::OnRewardedLoaded(const Platform::AdInfo&) {
    Engine::Log::Info("Rewarded ad loaded");
}

void AdsManager::OnRewardedLoadFailed(std::string_view, const Platform::AdError&) {}

void AdsManager::OnRewardedDisplayFailed(const Platform::AdInfo&, const Platform::AdError& error) {
    Engine::Log::Info("Rewarded ad failed to display with error code: " + error.name);
    // A failed display brings no close event to reload from here, so the next advert is requested
    // directly, unless one is still ready.
    LoadRewardedAd();
}

void AdsManager::OnRewardedDisplayed(const Platform::AdInfo&) {
    Engine::Log::Error("Rewarded ad displayed");
    SetLoadingOverlay(false);
    RunTimerResumeAds();
}

void AdsManager::OnRewardedClicked(const Platform::AdInfo&) {
    Engine::Log::Info("Rewarded ad clicked");
}

void AdsManager::OnRewardedHidden(const Platform::AdInfo&) {
    Engine::Log::Info("Rewarded ad dismissed");
    SetLoadingOverlay(false);
    // The close is settled a frame later, as is the reward in OnRewardReceived, so neither runs
    // the game's callback inside an SDK event.
    StartSequence(HandleClose());
}

void AdsManager::OnRewardReceived(const Platform::AdInfo&) {
    Engine::Log::Info("Rewarded ad received reward");
    StartSequence(DelayLoading());
}

void AdsManager::OnRewardedRevenuePaid(const Platform::AdInfo& ad) {
    Engine::Log::Info("Rewarded ad revenue paid");
    ReportRevenue(ad);
}

// ---- revenue ----

void AdsManager::ReportRevenue(const Platform::AdInfo& ad) {
    // Analytics first; only the analytics event needs the logger.
    if (HandleFireBase::Instance) {
        sendPaidToFirebase(ad);
    } else if (!warnedNoAnalytics) {
        warnedNoAnalytics = true;
        Engine::Log::Warning(
            "Ad revenue: no analytics logger, so no \"ad_impression\" event is sent; "
            "attribution still gets the revenue (said once)");
    }
    sendRevAdjust(ad);
}

void AdsManager::sendPaidToFirebase(const Platform::AdInfo& impressionData) {
    // Goes straight to the platform's analytics and does not look at HandleFireBase itself;
    // ReportRevenue makes that check before calling.
    Platform::Analytics()->LogEvent("ad_impression", {
                                                         {"ad_platform", std::string("AppLovin")},
                                                         {"ad_source", impressionData.networkName},
                                                         {"ad_unit_name", impressionData.adUnitId},
                                                         {"ad_format", impressionData.adFormat},
                                                         {"value", impressionData.revenue},
                                                         {"currency", std::string("USD")},
                                                     });
}

void AdsManager::sendRevAdjust(const Platform::AdInfo& impressionData) {
    const double r = impressionData.revenue;
    const Platform::AdRevenue record{"applovin_max_sdk", r / 1000000.0, "USD"};
    Engine::Log::Error(Engine::Str("=> Adjust Value : ", r));
    Engine::Log::Error(Engine::Str("=> Adjust 1000000 : ", record.revenue));
    Platform::Attribution()->TrackAdRevenue(record);
}

}  // namespace PluginManager
