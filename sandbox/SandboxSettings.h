#pragma once

// How the sandbox services behave: delays, fill rates, forced failures, revenue, network
// names, the random seed, and what the analytics, attribution and review sandboxes answer.
// Read from "sandbox.json" in the data folder or a file given on the command line; every
// field is optional and the defaults fill every request after about a second.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/analytics.h"

namespace Sandbox {

struct FormatSettings {
    float latency = 1.0f;         // seconds from a load request to its outcome
    double fillRate = 1.0;        // chance that a load fills, 0..1
    int failCode = 0;             // when not 0, every load fails with this code
    bool displayFailure = false;  // every show fails to display
    double revenue = 0.0;         // per impression, as the network reports it
    std::string network = "Sandbox Network";
    float closeAfter = 3.0f;    // full-screen: seconds before the close button appears
    float watchSeconds = 5.0f;  // rewarded: seconds to watch for the reward
};

struct AppOpenSettings {
    float latency = 1.0f;
    double fillRate = 1.0;
    std::string failMessage;  // when not empty, every load fails with it
    bool displayFailure = false;
    int64_t revenueMicros = 15000;  // millionths of the currency unit
    std::string currency = "USD";
    float closeAfter = 2.0f;
};

struct RemoteConfigSettings {
    std::string url;  // empty: the file shipped with the game
    long connectTimeoutSeconds = 5;
    long timeoutSeconds = 10;
    long maxBytes = 64 * 1024;
};

struct AnalyticsSettings {
    Platform::DependencyStatus dependencyStatus = Platform::DependencyStatus::Available;
};

struct AttributionSettings {
    std::string appToken;  // empty: the scene's default
    bool sessionFails = false;
    std::string deeplink;
};

struct ReviewSettings {
    int requestError = 0;
    int requestFrames = 2;
    int dialogsPerYear = 3;
};

struct SandboxSettings {
    uint32_t seed = 1;
    float initialiseDelay = 0.5f;
    FormatSettings banner{.revenue = 0.0004};
    FormatSettings interstitial{.revenue = 0.004};
    FormatSettings rewarded{.revenue = 0.012};
    AppOpenSettings appOpen;
    RemoteConfigSettings remoteConfig;
    AnalyticsSettings analytics;
    AttributionSettings attribution;
    ReviewSettings review;
};

// The file is one a developer writes by hand to steer a run, so a fault in it is never
// passed over: every fault is listed, each naming the file and the field, and the caller
// does not start the run. A run that quietly fell back to a default would test something
// other than what was asked for.
struct SettingsResult {
    SandboxSettings settings;         // meaningful only when errors is empty
    std::vector<std::string> errors;  // each names the file and the field or the place
};

// The settings file of a sandbox is a short hand-written document.
constexpr size_t kSettingsMaxBytes = 1u << 20;

// A missing file is no error when `required` is false: the defaults stand. Unknown keys are
// left for other versions.
SettingsResult ReadSandboxSettings(const std::string& path, bool required);
SettingsResult ParseSandboxSettings(const std::string& text, const std::string& nameForErrors);

// The symbolic name of an advert error code ("NO_FILL" for 204...), "UNKNOWN" otherwise.
std::string AdErrorName(int code);

}  // namespace Sandbox
