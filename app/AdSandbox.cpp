/*
 * Reads and checks the sandbox settings, then builds from them the services of one world and lends
 * them out by pointer.
 */
#include "app/AdSandbox.h"

namespace App {

// Members are built in the order the class declares them, so the stage must stay declared ahead of
// the two advert services that take it.
AdSandbox::AdSandbox(Engine::World& world, const Sandbox::SandboxSettings& settings)
    : stage(world),
      ads(stage, settings),
      appOpenAds(stage, settings),
      remoteConfig(world, settings.remoteConfig) {}

void AdSandbox::AddTo(Services& services) {
    services.ads = &ads;
    services.appOpenAds = &appOpenAds;
    services.remoteConfig = &remoteConfig;
}

std::vector<std::string> LoadSandboxSettings(const std::string& path, bool required,
                                             const std::string& contentDir,
                                             Sandbox::SandboxSettings& out) {
    Sandbox::SettingsResult result = Sandbox::ReadSandboxSettings(path, required);
    if (!result.errors.empty()) return std::move(result.errors);
    // Written only when there are no errors; otherwise the caller's `out` stays untouched.
    out = std::move(result.settings);
    if (out.remoteConfig.url.empty())
        out.remoteConfig.url =
            Sandbox::SandboxRemoteConfig::FileUrl(contentDir + "/remote_config.json");
    return {};
}

}  // namespace App
