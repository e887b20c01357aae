#include "services/analytics/HandleFireBase.h"

#include <gtest/gtest.h>

#include "app/Services.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "frame/data/GameData.h"
#include "platform/prefs.h"
#include "tests/support/RecordingServices.h"

namespace {

using Data::GameData;
using PluginManager::HandleFireBase;

TEST(HandleFireBase, EventNamesCarryTheFreshInstallVersionAndTheChild) {
    Engine::Prefs::MemoryPreferenceStore store;
    Platform::SetPrefs(&store);
    TestSupport::RecordingAnalytics analytics;
    App::ServiceInstall services({.analytics = &analytics});
    Engine::World world;
    auto& logger = world.CreateObject("HandleFireBase").Add<HandleFireBase>();
    std::vector<std::string> lines;
    const auto old = Engine::Log::SetSink(
        [&](Engine::LogLevel, std::string_view line) { lines.emplace_back(line); });

    logger.LogEventWithString(HandleFireBase::LEVEL_PLAY, HandleFireBase::LevelChild(7));
    logger.LogEventWithString(HandleFireBase::INTERSTITIAL_ADS, "");
    GameData::SetVersion("105");
    GameData::SetNewInstall(true);
    logger.LogEventWithString(HandleFireBase::LEVEL_WIN, HandleFireBase::LevelChild(12345));
    logger.LogEventWithString(HandleFireBase::INTERSTITIAL_ADS, "");

    Engine::Log::SetSink(old);
    Platform::SetPrefs(nullptr);
    EXPECT_EQ(analytics.events,
              (std::vector<std::string>{"LEVEL_PLAY_0007", "INTERSTITIAL_ADS",
                                        "LEVEL_WIN_105_12345", "INTERSTITIAL_ADS_105"}));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "FIRE BASE: LEVEL_PLAY_0007");
    EXPECT_EQ(HandleFireBase::LevelChild(123), "0123");
    EXPECT_EQ(HandleFireBase::LevelChild(1000), "1000");
}

}  // namespace
