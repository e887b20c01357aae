#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/analytics.h"

namespace TestSupport {

// Keeps every event in the order sent: its name, and its parameters.
class RecordingAnalytics : public Platform::AnalyticsService {
public:
    std::vector<std::string> events;
    std::vector<std::vector<Platform::AnalyticsParameter>> parameters;

    void CheckDependencies(std::function<void(Platform::DependencyStatus)> done) override {
        if (done) done(Platform::DependencyStatus::Available);
    }
    void SetCollectionEnabled(bool) override {}
    void SetUserProperty(std::string_view, std::string_view) override {}
    void LogEvent(std::string_view name,
                  const std::vector<Platform::AnalyticsParameter>& params) override {
        events.emplace_back(name);
        parameters.push_back(params);
    }
};

// An advertising service with an advert of each format always ready. It records each show;
// a rewarded advert ends when the test calls Answer.
class RecordingAds : public Platform::AdvertisingService {
public:
    bool ready = true;
    std::vector<std::string> interstitials;  // ad units shown
    std::vector<std::string> rewardedShown;
    int pendingRewarded = 0;

    void SetSdkKey(std::string_view) override {}
    void Initialize() override {}
    bool IsInitialized() override { return true; }
    void CreateBanner(std::string_view) override {}
    void SetBannerBackground(std::string_view, Engine::Color) override {}
    void ShowBanner(std::string_view) override {}
    void HideBanner(std::string_view) override {}
    void LoadInterstitial(std::string_view) override {}
    bool IsInterstitialReady(std::string_view) override { return ready; }
    void ShowInterstitial(std::string_view unit) override { interstitials.emplace_back(unit); }
    void LoadRewarded(std::string_view) override {}
    bool IsRewardedReady(std::string_view) override { return ready; }
    void ShowRewarded(std::string_view unit) override {
        rewardedShown.emplace_back(unit);
        ++pendingRewarded;
    }

    // The shown rewarded advert ends: watched to its reward, or closed before it.
    void Answer(bool earned) {
        ASSERT_GT(pendingRewarded, 0) << "no rewarded advert was asked for";
        --pendingRewarded;
        const Platform::AdInfo ad{"rewarded", "sandbox", "REWARDED", 0.0};
        if (earned) rewarded.rewardReceived(ad);
        rewarded.hidden(ad);
    }
};

}  // namespace TestSupport
