#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/Slot.h"

namespace Platform {

enum class FetchStatus { Success, Failure, Pending };

// The remote configuration service: registered defaults, fetched values, activation.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    virtual void SetDefaults(
        const std::map<std::string, std::variant<std::string, int>>& values) = 0;
    // Asks the server afresh (no cache); `done` runs once on the main thread, whatever the
    // outcome. The fetch may run on a worker thread.
    virtual void Fetch(std::function<void()> done) = 0;
    virtual FetchStatus LastFetchStatus() = 0;
    // Makes the fetched values the ones read.
    virtual void Activate() = 0;
    // A key with neither a fetched nor a default value reads as empty text.
    virtual std::string GetValue(std::string_view key) = 0;
};

// Installed through `RemoteConfigSlot`. Without one installed: the defaults are the values and
// every fetch fails.
class NoRemoteConfig;
extern template class Slot<RemoteConfigService, NoRemoteConfig>;
using RemoteConfigSlot = Slot<RemoteConfigService, NoRemoteConfig>;
inline RemoteConfigService* RemoteConfig() {
    return RemoteConfigSlot::Get();
}

}  // namespace Platform
