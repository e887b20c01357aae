#include "fuzz/FuzzInput.h"
#include "sandbox/remote_config/SandboxRemoteConfig.h"
#include "services/ads/AdsManager.h"

// The fetched document, and each of its values as the advert manager reads them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    const auto doc = Sandbox::SandboxRemoteConfig::ParseDocument(Fuzz::Text(data, size));
    for (const auto& [key, value] : doc.values) {
        try {
            (void)PluginManager::AdsManager::ConvertStringToInt(value);
        } catch (const PluginManager::RemoteValueError&) {
        }
    }
    return 0;
}
