// The null stand-ins of the outside services, each answering while its slot holds nothing:
// the game then runs as if the service never answered, and the first answer says so once.
#include <map>
#include <string>
#include <variant>

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/app_open_ads.h"
#include "platform/attribution.h"
#include "platform/notifications.h"
#include "platform/remote_config.h"
#include "platform/review.h"

namespace Platform {

// Requests are accepted and dropped, and both ready questions answer false. Code that shows an
// advert only after a ready answer therefore never reaches its show call here.
class NoAds final : public AdvertisingService {
public:
    static constexpr std::string_view kMissing =
        "No advertising service installed: no advert loads";
    void SetSdkKey(std::string_view) override {}
    void Initialize() override {}
    bool IsInitialized() override { return false; }
    void CreateBanner(std::string_view) override {}
    void SetBannerBackground(std::string_view, Engine::Color) override {}
    void ShowBanner(std::string_view) override {}
    void HideBanner(std::string_view) override {}
    void LoadInterstitial(std::string_view) override {}
    bool IsInterstitialReady(std::string_view) override { return false; }
    void ShowInterstitial(std::string_view) override {}
    void LoadRewarded(std::string_view) override {}
    bool IsRewardedReady(std::string_view) override { return false; }
    void ShowRewarded(std::string_view) override {}
};

class NoAppOpenAds final : public AppOpenAdService {
public:
    static constexpr std::string_view kMissing =
        "No app-open advertising service installed: no app-open advert loads";
    // There is no advert to hand over, so done gets a null one and a reason. It runs inside this
    // call, before Load returns, so whatever it touches must be set up beforehand. An empty done
    // is skipped.
    void Load(std::string_view, LoadDone done) override {
        if (done) done(nullptr, "no app-open advertising service");
    }
};

class NoAnalytics final : public AnalyticsService {
public:
    static constexpr std::string_view kMissing =
        "No analytics service installed: events go nowhere";
    // Answers UnavailableOther before returning, so a caller that waits for the check is not left
    // hanging.
    void CheckDependencies(std::function<void(DependencyStatus)> done) override {
        if (done) done(DependencyStatus::UnavailableOther);
    }
    void SetCollectionEnabled(bool) override {}
    void SetUserProperty(std::string_view, std::string_view) override {}
    void LogEvent(std::string_view, const std::vector<AnalyticsParameter>&) override {}
    void ReleaseDefaultApp() override {}
};

class NoAttribution final : public AttributionService {
public:
    static constexpr std::string_view kMissing =
        "No attribution service installed: ad revenue is not tracked";
    void Start(const AttributionConfig&) override {}
    void TrackAdRevenue(const AdRevenue&) override {}
};

// The registered defaults are the values read; a fetch fails at once.
class NoRemoteConfig final : public RemoteConfigService {
public:
    static constexpr std::string_view kMissing =
        "No remote configuration service installed: the defaults are the values";
    // Merges into what was registered before: a repeated key takes the new value and other keys
    // stay. Numbers are kept as decimal text because GetValue returns strings, so the int 30 reads
    // back as "30".
    void SetDefaults(const std::map<std::string, std::variant<std::string, int>>& values) override {
        for (const auto& [key, value] : values)
            defaults_[key] = std::holds_alternative<int>(value)
                                 ? std::to_string(std::get<int>(value))
                                 : std::get<std::string>(value);
    }
    // Calls done although nothing was fetched. It carries no result, so the caller learns of the
    // failure from LastFetchStatus.
    void Fetch(std::function<void()> done) override {
        if (done) done();
    }
    FetchStatus LastFetchStatus() override { return FetchStatus::Failure; }
    void Activate() override {}
    // A key without a registered default reads as an empty string, which looks the same as a
    // default that is itself empty.
    std::string GetValue(std::string_view key) override {
        const auto found = defaults_.find(std::string(key));
        return found == defaults_.end() ? std::string() : found->second;
    }

private:
    std::map<std::string, std::string> defaults_;
};

class NoNotifications final : public NotificationScheduler {
public:
    static constexpr std::string_view kMissing =
        "No notification scheduler installed: nothing is scheduled";
    void Initialize(bool) override {}
    void Schedule(const LocalNotification&) override {}
};

class NoReview final : public ReviewService {
public:
    static constexpr std::string_view kMissing =
        "No review service installed: no review is asked for";
    // Answers at once with -1 and a null ticket. The caller must test for that before going on,
    // since LaunchReviewFlow takes its ticket by reference.
    void RequestReviewFlow(std::function<void(int, std::shared_ptr<ReviewTicket>)> done) override {
        if (done) done(-1, nullptr);
    }
    // Still calls done, so a caller that resumes from it carries on.
    void LaunchReviewFlow(const ReviewTicket&, std::function<void()> done) override {
        if (done) done();
    }
};

namespace {

// Indexed by the numeric value of DependencyStatus, so the order must match the enum's, counted
// from 0. A status added there needs its name at the same position here.
constexpr std::string_view kStatusNames[] = {
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdateRequired",
    "UnavailableUpdating", "UnavailableOther"};

}  // namespace

// There is no range check: status must be one of the eight values named in the table. The returned
// view points at a literal, so it stays valid.
std::string_view DependencyStatusName(DependencyStatus status) {
    return kStatusNames[static_cast<size_t>(status)];
}

// Exact, case-sensitive search in which the index found becomes the enum value:
// "UnavailableMissing" sits at index 3 and gives status 3. Unknown text falls through to
// UnavailableOther, so a misspelt name never counts as Available.
DependencyStatus DependencyStatusFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kStatusNames); ++i)
        if (kStatusNames[i] == name) return static_cast<DependencyStatus>(i);
    return DependencyStatus::UnavailableOther;
}

template class Slot<AdvertisingService, NoAds>;
template class Slot<AppOpenAdService, NoAppOpenAds>;
template class Slot<AnalyticsService, NoAnalytics>;
template class Slot<AttributionService, NoAttribution>;
template class Slot<RemoteConfigService, NoRemoteConfig>;
template class Slot<NotificationScheduler, NoNotifications>;
template class Slot<ReviewService, NoReview>;

}  // namespace Platform
