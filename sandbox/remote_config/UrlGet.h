#pragma once

#include <atomic>
#include <string>
#include <utility>

#include "sandbox/SandboxSettings.h"

namespace Sandbox {

// The body at the settings' URL, or the reason there is none (the second, empty on success).
// Blocks: called on the fetch's worker thread. Honours the size limit and the timeouts, and
// ends early once `cancelled` is set.
std::pair<std::string, std::string> GetUrl(const RemoteConfigSettings& s,
                                           const std::atomic<bool>& cancelled);

}  // namespace Sandbox
