#include "services/analytics/HandleFireBase.h"

#include <cstdio>

#include "frame/data/GameData.h"
#include "platform/analytics.h"

namespace PluginManager {

void HandleFireBase::LogEventWithString(std::string_view eventName, std::string_view child) {
    std::string name(eventName);
    if (Data::GameData::NewInstall()) name += "_" + Data::GameData::Version();
    if (!child.empty()) name += "_" + std::string(child);
    Platform::Analytics()->LogEvent(name);
    Engine::Log::Error("FIRE BASE: " + name);
}

std::string HandleFireBase::LevelChild(int level) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", level);
    return text;
}

}  // namespace PluginManager
