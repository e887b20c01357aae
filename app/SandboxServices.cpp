/*
 * Builds one run's sandbox analytics, attribution, notifications and review over a data folder and
 * lends them out as plain pointers. Analytics and attribution share one event store and one
 * session id. AddTo hands the services over, while PlacePump puts an object in the world that
 * prompts the scheduler on each update. Both leave pointers into this set behind, so it has to
 * outlive their use by the services table and the world.
 */
#include "app/SandboxServices.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "platform/engine/World.h"
#include "sandbox/SandboxSettings.h"
#include "sandbox/analytics/EventStore.h"
#include "sandbox/analytics/SandboxAnalytics.h"
#include "sandbox/attribution/SandboxAttribution.h"
#include "sandbox/notifications/SandboxNotifications.h"
#include "sandbox/review/SandboxReview.h"

namespace App {

namespace {

// The run's session: eight hex digits, new every launch.
std::string NewSession() {
    std::random_device device;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    // The clock is mixed in so that the seed does not rest on random_device alone.
    std::mt19937 mix(device() ^ static_cast<unsigned>(now));
    char text[16];
    // Zero padding keeps the length at eight: 0x1a2b gives "00001a2b".
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(mix()));
    return text;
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

struct SandboxServices::Parts {
    // Members are built in this order and destroyed in reverse. The session and store must precede
    // analytics and attribution, which are built from them, and the notifier must precede the
    // notifications that call it.
    std::string session = NewSession();
    Sandbox::EventStore store;
    Sandbox::SandboxAnalytics analytics;
    Sandbox::SandboxAttribution attribution;
    Sandbox::DesktopNotifier notifier;
    Sandbox::SandboxNotifications notifications;
    Sandbox::SandboxReview review;

    // The notification callback captures this, so a Parts must stay at one address; the unique_ptr
    // in SandboxServices keeps it there.
    Parts(const std::string& dataDir, const Sandbox::SandboxSettings& s)
        : store(dataDir),
          analytics(store, session, {.dependencyStatus = s.analytics.dependencyStatus}),
          attribution(
              store, session,
              {.sessionFails = s.attribution.sessionFails, .deeplink = s.attribution.deeplink}),
          notifications(dataDir,
                        [this](const Sandbox::PendingNotification& n) { return notifier.Show(n); }),
          review(dataDir, {.requestError = s.review.requestError,
                           .requestFrames = s.review.requestFrames,
                           .dialogsPerYear = s.review.dialogsPerYear}) {}
};

SandboxServices::SandboxServices(const std::string& dataDir,
                                 const Sandbox::SandboxSettings& settings)
    : parts_(std::make_unique<Parts>(dataDir, settings)) {}

// Defined here because unique_ptr needs the complete Parts to delete it.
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
