/*
 * Awake compares the running version with the stored one and updates the install flags only when
 * they differ; Start then applies the developer switches. A wipe through deleteData therefore
 * comes after Awake's bookkeeping.
 */
#include "frame/root/RootManager.h"

#include <algorithm>

#include "frame/data/GameData.h"
#include "platform/app.h"
#include "platform/prefs.h"

namespace PluginManager {

std::string RootManager::VersionWithoutDots() {
    std::string v = Platform::App().version;
    std::erase(v, '.');
    return v;
}

void RootManager::Awake() {
    // A second root removes itself; its check would find the version already kept.
    RunWide::Awake();
    if (IsDuplicate()) return;
    version = VersionWithoutDots();
    if (version == Data::GameData::Version()) return;
    Data::GameData::SetVersion(version);
    // Read before it is cleared below, so NewInstall receives the old value: true on a first play,
    // false on a later update such as 100 to 101.
    const bool firstPlay = Data::GameData::FirstPlay();
    Data::GameData::SetNewInstall(firstPlay);
    if (firstPlay) Data::GameData::SetFirstPlay(false);
}

void RootManager::Start() {
    version = VersionWithoutDots();
    Engine::Log::SetEnabled(!disableLog);
    if (deleteData)
        if (Platform::PreferenceStore* store = Platform::Prefs()) store->DeleteAll();
}

}  // namespace PluginManager
