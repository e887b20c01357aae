#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Services.h"
#include "platform/engine/World.h"
#include "sandbox/SandboxSettings.h"
#include "sandbox/ads/SandboxAds.h"
#include "sandbox/ads/SandboxAppOpenAds.h"
#include "sandbox/ads/SandboxStage.h"
#include "sandbox/remote_config/SandboxRemoteConfig.h"

namespace App {

// The sandbox advertising, app-open advert and remote configuration services of one run,
// steered by the settings file. Make it after the world and before the first frame; it must
// go before the world does.
class AdSandbox {
public:
    AdSandbox(Engine::World& world, const Sandbox::SandboxSettings& settings);
    // Fills in this set's kinds, leaving the others as they are.
    void AddTo(Services& services);

    Sandbox::Stage stage;
    Sandbox::SandboxAds ads;
    Sandbox::SandboxAppOpenAds appOpenAds;
    Sandbox::SandboxRemoteConfig remoteConfig;
};

// The run's settings file `path` (its sandbox.json, or the file of --sandbox when `required`),
// for every sandbox; the remote configuration URL defaults to the file shipped in
// `contentDir`. Returns every fault in the file, each naming it; with any, the run does not
// start.
std::vector<std::string> LoadSandboxSettings(const std::string& path, bool required,
                                             const std::string& contentDir,
                                             Sandbox::SandboxSettings& out);

}  // namespace App
