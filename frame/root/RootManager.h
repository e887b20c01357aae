#pragma once

#include <string>

#include "frame/core/RunWide.h"

namespace PluginManager {

// The root object of the loading scene: version bookkeeping of the saved state at every
// launch, and the developer switches set by the scene author.
class RootManager : public Core::RunWide<RootManager> {
public:
    bool disableLog = false;
    bool deleteData = false;
    bool isTestAD = false;
    std::string version = "1.0.0";
    bool testNotification = false;

    void Awake() override;
    void Start() override;

    // The app's version text with every "." removed: 1.0.0 gives 100.
    static std::string VersionWithoutDots();
};

}  // namespace PluginManager
