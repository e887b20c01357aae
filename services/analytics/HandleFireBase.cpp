/*
 * Waits for the analytics service's answer about its dependencies, switches collection on if they
 * are available, and sends events under composed names. The answer goes from the service's
 * callback through the world's queue to OnDependencies, which alone leads to InitializeFirebase
 * here. Sending an event checks neither the stored status nor whether collection is on.
 */
#include "services/analytics/HandleFireBase.h"

#include <cstdio>

#include "frame/data/GameData.h"
#include "platform/engine/GccFalsePositives.h"

namespace PluginManager {

namespace {
// The service's standard user property for how the player signed up.
constexpr std::string_view kSignUpMethod = "sign_up_method";
}  // namespace

void HandleFireBase::Start() {
    if (IsDuplicate()) return;
    // The service may answer on another thread: hand the answer to the main thread, and drop
    // it if this logger is gone by then.
    Engine::World& world = GetWorld();
    Engine::Ref<HandleFireBase> self = this;
    Platform::Analytics()->CheckDependencies([&world, self](Platform::DependencyStatus status) {
        world.Post([self, status] {
            if (HandleFireBase* logger = self.Get()) logger->OnDependencies(status);
        });
    });
}

void HandleFireBase::OnDependencies(Platform::DependencyStatus status) {
    dependencyStatus = status;
    const std::string name(Platform::DependencyStatusName(status));
    Engine::Log::Info("FIREBASE STATUS: " + name);
    if (status == Platform::DependencyStatus::Available)
        InitializeFirebase();
    else
        Engine::Log::Error("Could not resolve all Firebase dependencies: " + name);
}

// A duplicate leaves the service alone, since releasing the app here would take it from the logger
// that stays.
void HandleFireBase::OnQuit() {
    if (IsDuplicate()) return;
    Platform::Analytics()->ReleaseDefaultApp();
}

void HandleFireBase::InitializeFirebase() {
    Platform::AnalyticsService& service = *Platform::Analytics();
    service.SetCollectionEnabled(true);
    service.SetUserProperty(kSignUpMethod, "Google");
}

// On a fresh install with saved version 1.2, "LEVEL_WIN" and "0007" give "LEVEL_WIN_1.2_0007"; on
// other installs they give "LEVEL_WIN_0007".
void HandleFireBase::LogEventWithString(std::string_view eventName, std::string_view child) {
    std::string name(eventName);
    INKDOTS_GCC_PR105651_BEGIN
    if (Data::GameData::NewInstall()) name += "_" + Data::GameData::Version();
    if (!child.empty()) name += "_" + std::string(child);
    INKDOTS_GCC_PR105651_END
    Platform::Analytics()->LogEvent(name);
    Engine::Log::Error("FIRE BASE: " + name);
}

std::string HandleFireBase::LevelChild(int level) {
    // The longest 32-bit value, -2147483648, takes 11 characters and a terminator, so 16 bytes
    // hold every level without cutting it.
    char text[16];
    std::snprintf(text, sizeof text, "%04d", level);
    return text;
}

}  // namespace PluginManager
