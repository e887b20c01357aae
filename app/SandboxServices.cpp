#include "app/SandboxServices.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>

#include "platform/engine.h"
#include "platform/files.h"
#include "sandbox/SandboxSettings.h"
#include "sandbox/analytics/EventStore.h"
#include "sandbox/analytics/SandboxAnalytics.h"
#include "sandbox/attribution/SandboxAttribution.h"
#include "sandbox/notifications/SandboxNotifications.h"
#include "sandbox/review/SandboxReview.h"

namespace App {

namespace {

using nlohmann::json;

// The run's session: eight hex digits, new every launch.
std::string NewSession() {
    std::random_device device;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    std::mt19937 mix(device() ^ static_cast<unsigned>(now));
    char text[16];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(mix()));
    return text;
}

const json* Section(const json& root, const char* name, const std::string& path) {
    const auto found = root.find(name);
    if (found == root.end()) return nullptr;
    if (!found->is_object())
        throw SandboxSettingsError(path + ": \"" + name + "\" must be an object");
    return &*found;
}

void ReadText(const json* section, const char* section_name, const char* key, std::string& out,
              const std::string& path) {
    if (!section || !section->contains(key)) return;
    const json& v = (*section)[key];
    if (!v.is_string())
        throw SandboxSettingsError(path + ": " + section_name + "." + key + " must be a text");
    out = v.get<std::string>();
}

void ReadInt(const json* section, const char* section_name, const char* key, int& out, int min,
             const std::string& path) {
    if (!section || !section->contains(key)) return;
    const json& v = (*section)[key];
    // A whole number above the signed range reads as unsigned; get<long long> would wrap it.
    const bool huge = v.is_number_unsigned() && v.get<unsigned long long>() > 1000000;
    if (!v.is_number_integer() || huge || v.get<long long>() < min || v.get<long long>() > 1000000)
        throw SandboxSettingsError(path + ": " + section_name + "." + key +
                                   " must be a whole number from " + std::to_string(min));
    out = v.get<int>();
}

// Delivers due notifications once a frame.
class NotificationPump : public Engine::Component {
public:
    Sandbox::SandboxNotifications* scheduler = nullptr;
    void Update() override {
        if (scheduler) scheduler->Deliver();
    }
};

}  // namespace

std::string SandboxSettingsPath(const std::string& dataDir) {
    return dataDir + "/sandbox.json";
}

SandboxSettings ReadSandboxSettings(const std::string& path) {
    SandboxSettings s;
    if (path.empty()) return s;
    std::optional<std::string> text;
    try {
        text = Platform::ReadFileWithin(path, Sandbox::kSettingsMaxBytes);
    } catch (const Platform::FileError& e) {
        throw SandboxSettingsError(e.what());
    }
    if (!text) return s;
    json root;
    try {
        root = json::parse(*text);
    } catch (const json::exception& e) {
        // Also a number too large for a double (out_of_range), not only bad syntax.
        throw SandboxSettingsError(path + ": " + e.what());
    }
    if (!root.is_object()) throw SandboxSettingsError(path + ": must hold one object");

    const json* analytics = Section(root, "analytics", path);
    ReadText(analytics, "analytics", "dependency_status", s.dependencyStatus, path);
    if (Platform::DependencyStatusName(Platform::DependencyStatusFromName(s.dependencyStatus)) !=
        s.dependencyStatus)
        throw SandboxSettingsError(path + ": analytics.dependency_status \"" + s.dependencyStatus +
                                   "\" is none of Available, UnavailableDisabled, "
                                   "UnavailableInvalid, UnavailableMissing, "
                                   "UnavailablePermission, UnavailableUpdateRequired, "
                                   "UnavailableUpdating, UnavailableOther");

    const json* attribution = Section(root, "attribution", path);
    ReadText(attribution, "attribution", "app_token", s.attributionToken, path);
    std::string session = "success";
    ReadText(attribution, "attribution", "session", session, path);
    if (session != "success" && session != "failure")
        throw SandboxSettingsError(path +
                                   ": attribution.session must be \"success\" or \"failure\"");
    s.sessionFails = session == "failure";
    ReadText(attribution, "attribution", "deeplink", s.deeplink, path);

    const json* review = Section(root, "review", path);
    ReadInt(review, "review", "request_error", s.reviewRequestError, -1000000, path);
    ReadInt(review, "review", "request_frames", s.reviewRequestFrames, 0, path);
    ReadInt(review, "review", "dialogs_per_year", s.reviewDialogsPerYear, 0, path);
    return s;
}

struct SandboxServices::Parts {
    std::string session = NewSession();
    Sandbox::EventStore store;
    Sandbox::SandboxAnalytics analytics;
    Sandbox::SandboxAttribution attribution;
    Sandbox::DesktopNotifier notifier;
    Sandbox::SandboxNotifications notifications;
    Sandbox::SandboxReview review;

    Parts(const std::string& dataDir, const SandboxSettings& s)
        : store(dataDir),
          analytics(store, session,
                    {.dependencyStatus = Platform::DependencyStatusFromName(s.dependencyStatus)}),
          attribution(store, session, {.sessionFails = s.sessionFails, .deeplink = s.deeplink}),
          notifications(dataDir,
                        [this](const Sandbox::PendingNotification& n) { return notifier.Show(n); }),
          review(dataDir, {.requestError = s.reviewRequestError,
                           .requestFrames = s.reviewRequestFrames,
                           .dialogsPerYear = s.reviewDialogsPerYear}) {}
};

SandboxServices::SandboxServices(const std::string& dataDir, const SandboxSettings& settings)
    : parts_(std::make_unique<Parts>(dataDir, settings)) {}

SandboxServices::~SandboxServices() = default;

void SandboxServices::AddTo(Services& services) {
    services.analytics = &parts_->analytics;
    services.attribution = &parts_->attribution;
    services.notifications = &parts_->notifications;
    services.review = &parts_->review;
}

void SandboxServices::PlacePump(Engine::World& world) {
    Engine::Object& pump = world.CreateObject("NotificationPump");
    pump.DontDestroyOnLoad();
    pump.Add<NotificationPump>().scheduler = &parts_->notifications;
}

}  // namespace App
