#pragma once

// The advert manager, in three files by area:
//   AdsManager.cpp     creation, banner, interstitial and rewarded placements, SDK events
//   AdsPacing.cpp      the interstitial decision and the interval and resume timers
//   AdsRemoteConfig.cpp  the pacing lists from remote configuration
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frame/core/RunWide.h"
#include "platform/ads.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Button.h"

namespace PluginManager {

// A remote value that is not the whole number or list of whole numbers it should be.
class RemoteValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The advert manager: one for the whole run (it survives scene loads; a later copy removes
// itself at once). It places the banner, interstitials and rewarded adverts of the installed
// advertising service, paces interstitials and runs the resume timer that gates app-open
// adverts, tuned by remote configuration.
class AdsManager : public Core::RunWide<AdsManager> {
public:
    static constexpr std::string_view KEY_AdSetting_time_normal = "AdSetting_time_normal";
    static constexpr std::string_view KEY_AdSetting_play = "AdSetting_play";
    static constexpr std::string_view KEY_AdSetting_level = "AdSetting_level";
    static constexpr std::string_view KEY_AdSetting_ResumeGame = "AdSetting_ResumeGame";
    static constexpr std::string_view KEY_Time_ResumeGame = "Time_ResumeGame";
    static constexpr std::string_view KEY_Level_Show_Rate = "level_show_rate";

    // Set by the scene author from settings; never logged.
    std::string MaxSdkKey;
    std::string Max_banner;
    std::string Max_Interstitial;
    std::string Max_VideoReward;
    // The overlay shown while a rewarded advert is awaited, and its close button.
    Engine::Ref<Engine::Object> _loadingAds;
    Engine::Ref<Engine::Button> btn_X_ads;

    // Pacing.
    bool isTimeAdResume = true;                  // the resume timer has run out
    static inline int32_t AdSetting_Resume = 0;  // app-open adverts on resume when >= 1
    int32_t Timer_Resume = 5;
    std::string AdSetting_time_normal = "45,45,50,55,55";
    std::string AdSetting_play = "2,2,2,2,2";
    std::string AdSetting_level = "2,15,35,60,100";
    std::string Level_show_rate = "4,10,26,56,100,186";
    std::vector<int32_t> SettingTimeNormal;
    std::vector<int32_t> SettingPlay;
    std::vector<int32_t> SettingLevel;
    std::vector<int32_t> SettingShowRate;  // review levels, read by the drawing controller

    bool isLoadingBanner = false;  // outcome of the last banner load

    void Awake() override;
    void Start() override;

    // Placements.
    void ShowBanner();
    void HideBanner();
    // `callback` (may be empty) always gets true, at once: the caller may go on.
    void ShowInterstitial(bool isInGame, bool isWin, std::function<void(bool)> callback);
    // `callback` gets true, at most once, when the player earned the reward.
    void ShowVideoReward(std::function<void(bool)> callback);
    bool IsAvailableVideo();

    // Pacing.
    bool CheckedShowAD(bool isInGame, bool isWin);
    int GetIndexLevel(int level, const std::vector<int32_t>& data) const;
    int GetIndexData(int level, const std::vector<int32_t>& data) const;
    // Whether levelCurrentPlay - levelMin is a whole multiple of levelCountAds.
    static bool checkCountLevelShowAds(int levelCurrentPlay, int levelCountAds, int levelMin);
    void RunTimerResumeAds();
    void RecallADTime();
    bool IsTimerAD() const { return isTimerAD; }
    bool IsIntervalTimerRunning() const;

    // Remote configuration.
    void InitRemoteConfig();
    void FetchDataAsync();
    void FetchComplete();
    // Comma-separated whole numbers; throws RemoteValueError naming the bad piece.
    static std::vector<int32_t> ConvertStringToInt(std::string_view value);
    // One whole number with optional sign and surrounding white space; throws RemoteValueError.
    static int32_t ParseWholeNumber(std::string_view value);

    // Revenue reports of a paid advert of the mediation service.
    void sendPaidToFirebase(const Platform::AdInfo& impressionData);
    void sendRevAdjust(const Platform::AdInfo& impressionData);

    int countLoadInterstitial = 0;  // consecutive interstitial load failures
    bool watchVideoSucc = false;

private:
    Engine::Sequence TimerADIEnumerator(float vaTimer);
    Engine::Sequence TimerADResumeIEnumerator(float vaTimer);
    void StartIntervalTimer(float seconds);
    void StopIntervalTimer();

    bool IsTestAd() const;
    static bool NetworkReady();
    void SetLoadingOverlay(bool shown);
    void OnCloseLoadingAds();
    void StopLoadingAds();
    void StopRewardedWait();
    void LoadInterstitial();
    void LoadRewardedAd();
    void ShowRewardedNow();

    Engine::Sequence WaitLoadingAds();
    Engine::Sequence HandleClose();
    Engine::Sequence DelayLoading();
    Engine::Sequence ReloadInterstitial();

    void OnSdkInitialised();
    void InitializeBannerAds();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void ReportRevenue(const Platform::AdInfo& ad);
    bool warnedNoAnalytics = false;  // the missing logger is said once per manager

    // Banner events.
    void OnBannerLoaded(const Platform::AdInfo& ad);
    void OnBannerLoadFailed(std::string_view adUnitId, const Platform::AdError& error);
    void OnBannerClicked(const Platform::AdInfo& ad);
    void OnBannerRevenuePaid(const Platform::AdInfo& ad);
    // Interstitial events.
    void OnInterstitialLoaded(const Platform::AdInfo& ad);
    void OnInterstitialLoadFailed(std::string_view adUnitId, const Platform::AdError& error);
    void OnInterstitialDisplayFailed(const Platform::AdInfo& ad, const Platform::AdError& error);
    void OnInterstitialHidden(const Platform::AdInfo& ad);
    void OnInterstitialRevenuePaid(const Platform::AdInfo& ad);
    void OnInterstitialDisplayed(const Platform::AdInfo& ad);
    // Rewarded events.
    void OnRewardedLoaded(const Platform::AdInfo& ad);
    void OnRewardedLoadFailed(std::string_view adUnitId, const Platform::AdError& error);
    void OnRewardedDisplayFailed(const Platform::AdInfo& ad, const Platform::AdError& error);
    void OnRewardedDisplayed(const Platform::AdInfo& ad);
    void OnRewardedClicked(const Platform::AdInfo& ad);
    void OnRewardedHidden(const Platform::AdInfo& ad);
    void OnRewardReceived(const Platform::AdInfo& ad);
    void OnRewardedRevenuePaid(const Platform::AdInfo& ad);

    bool isTimerAD = false;
    bool isStartTimeAD = false;
    Engine::SequenceId intervalTimer_ = 0;
    Engine::SequenceId resumeTimer_ = 0;
    Engine::SequenceId _timerOutVideoReward = 0;
    std::function<void(bool)> onComplete;
};

}  // namespace PluginManager
