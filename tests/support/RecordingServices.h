#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <map>
#include <memory>

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/app_open_ads.h"
#include "platform/attribution.h"
#include "platform/notifications.h"
#include "platform/remote_config.h"
#include "platform/review.h"

namespace TestSupport {

// The network check answers reachable while this lives, whatever the machine's interfaces.
struct AssumeOnline {
    AssumeOnline() { Platform::App().assumeOnline = true; }
    ~AssumeOnline() { Platform::App().assumeOnline = false; }
    AssumeOnline(const AssumeOnline&) = delete;
    AssumeOnline& operator=(const AssumeOnline&) = delete;
};

// Keeps every event in the order sent: its name, and its parameters.
// The dependency check answers `status` at once; collection, user properties and releases are
// counted.
class RecordingAnalytics : public Platform::AnalyticsService {
public:
    std::vector<std::string> events;
    std::vector<std::vector<Platform::AnalyticsParameter>> parameters;
    Platform::DependencyStatus status = Platform::DependencyStatus::Available;
    int checks = 0;
    std::vector<bool> collection;
    std::map<std::string, std::string> userProperties;
    int releases = 0;

    void CheckDependencies(std::function<void(Platform::DependencyStatus)> done) override {
        ++checks;
        if (done) done(status);
    }
    void SetCollectionEnabled(bool enabled) override { collection.push_back(enabled); }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        userProperties[std::string(name)] = value;
    }
    void ReleaseDefaultApp() override { ++releases; }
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
    int bannerShows = 0;

    void SetSdkKey(std::string_view) override {}
    void Initialize() override { initialised(); }
    bool IsInitialized() override { return true; }
    void CreateBanner(std::string_view) override {}
    void SetBannerBackground(std::string_view, Engine::Color) override {}
    void ShowBanner(std::string_view) override { ++bannerShows; }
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

// An app-open advertising service whose loads wait until the test answers them.
class RecordingAppOpenAds : public Platform::AppOpenAdService {
public:
    class Ad : public Platform::AppOpenAd {
    public:
        int shows = 0;
        void Show() override { ++shows; }
    };
    std::vector<std::string> loads;  // ad units asked for
    std::vector<LoadDone> pending;

    void Load(std::string_view adUnitId, LoadDone done) override {
        loads.emplace_back(adUnitId);
        pending.push_back(std::move(done));
    }
    // Answers the oldest load with a new advert, or with `error` when it is not empty.
    std::shared_ptr<Ad> Answer(std::string_view error = {}) {
        EXPECT_FALSE(pending.empty()) << "no app-open advert was asked for";
        if (pending.empty()) return nullptr;
        LoadDone done = std::move(pending.front());
        pending.erase(pending.begin());
        auto ad = error.empty() ? std::make_shared<Ad>() : nullptr;
        done(ad, error);
        return ad;
    }
};

class RecordingAttribution : public Platform::AttributionService {
public:
    std::vector<Platform::AttributionConfig> starts;
    std::vector<Platform::AdRevenue> revenues;

    void Start(const Platform::AttributionConfig& config) override { starts.push_back(config); }
    void TrackAdRevenue(const Platform::AdRevenue& record) override { revenues.push_back(record); }
};

// Remote values set by the test; a fetch finishes when the test calls Finish.
class RecordingRemoteConfig : public Platform::RemoteConfigService {
public:
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> remote;  // what the server holds
    Platform::FetchStatus status = Platform::FetchStatus::Pending;
    int fetches = 0;
    int activations = 0;

    void SetDefaults(const std::map<std::string, std::variant<std::string, int>>& values) override {
        for (const auto& [key, value] : values)
            defaults[key] = std::holds_alternative<int>(value)
                                ? std::to_string(std::get<int>(value))
                                : std::get<std::string>(value);
    }
    void Fetch(std::function<void()> done) override {
        ++fetches;
        pending_ = std::move(done);
    }
    Platform::FetchStatus LastFetchStatus() override { return status; }
    void Activate() override {
        ++activations;
        active_ = remote;
    }
    std::string GetValue(std::string_view key) override {
        const std::string k(key);
        if (auto found = active_.find(k); found != active_.end()) return found->second;
        if (auto found = defaults.find(k); found != defaults.end()) return found->second;
        return {};
    }
    // Ends the pending fetch with `outcome`.
    void Finish(Platform::FetchStatus outcome) {
        ASSERT_TRUE(pending_) << "no fetch was asked for";
        status = outcome;
        std::exchange(pending_, nullptr)();
    }

private:
    std::function<void()> pending_;
    std::map<std::string, std::string> active_;
};

class RecordingNotifications : public Platform::NotificationScheduler {
public:
    std::vector<bool> initialisations;  // the cancel-pending flag of each
    std::vector<Platform::LocalNotification> scheduled;

    void Initialize(bool cancelPending) override {
        initialisations.push_back(cancelPending);
        if (cancelPending) scheduled.clear();
    }
    void Schedule(const Platform::LocalNotification& n) override { scheduled.push_back(n); }
};

// A review service that grants every request a ticket (or fails with `errorCode`).
class RecordingReview : public Platform::ReviewService {
public:
    int errorCode = 0;
    int requests = 0;
    int launches = 0;

    void RequestReviewFlow(
        std::function<void(int, std::shared_ptr<Platform::ReviewTicket>)> done) override {
        ++requests;
        done(errorCode, errorCode == 0 ? std::make_shared<Platform::ReviewTicket>() : nullptr);
    }
    void LaunchReviewFlow(const Platform::ReviewTicket&, std::function<void()> done) override {
        ++launches;
        if (done) done();
    }
};

}  // namespace TestSupport
