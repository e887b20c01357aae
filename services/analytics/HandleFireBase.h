#pragma once

#include <string>
#include <string_view>

#include "frame/core/RunWide.h"
#include "platform/analytics.h"

namespace PluginManager {

// The analytics logger: one for the whole run (it survives scene loads; a later copy removes
// itself). Events go to the installed analytics service as bare names composed from a base name,
// the version of a fresh install and a child text.
class HandleFireBase : public Core::RunWide<HandleFireBase> {
public:
    static constexpr std::string_view INTERSTITIAL_ADS = "INTERSTITIAL_ADS";
    static constexpr std::string_view BANNER_ADS = "BANNER_ADS";
    static constexpr std::string_view VIDEO_REWARD = "VIDEO_REWARD";
    static constexpr std::string_view LEVEL_PLAY = "LEVEL_PLAY";
    static constexpr std::string_view LEVEL_WIN = "LEVEL_WIN";
    static constexpr std::string_view LEVEL_RATE = "LEVEL_RATE";
    static constexpr std::string_view LEVEL_HINT = "LEVEL_HINT";
    static constexpr std::string_view LEVEL_REPLAY = "LEVEL_REPLAY";
    static constexpr std::string_view LEVEL_NEXT_LEVEL = "LEVEL_NEXT_LEVEL";

    // Set once by the start-up check; events never wait for it.
    Platform::DependencyStatus dependencyStatus = Platform::DependencyStatus::UnavailableOther;

    // Asks the service to check its dependencies; the answer comes back on the main thread.
    void Start() override;
    // Lets go of the service's app instance.
    void OnQuit() override;

    // Switches collection on and records how the player signed up.
    void InitializeFirebase();

    // Sends eventName, then "_" and the saved version on a fresh install, then "_" and
    // `child` when it is not empty; logs "FIRE BASE: " with the name sent.
    void LogEventWithString(std::string_view eventName, std::string_view child);

    // A level number as an event child: at least four digits, leading zeros (7 -> "0007").
    static std::string LevelChild(int level);

private:
    void OnDependencies(Platform::DependencyStatus status);
};

}  // namespace PluginManager
