/*
 * Checks the analytics logger against a recording service. Each test builds an AnalyticsRun, which
 * installs the preference store and the service before it creates the logger in a world of its
 * own. Events go out during the call itself, under a name joined from a base, the version on a
 * fresh install and a child. The dependency check instead needs two world steps, one to ask and
 * one to take the answer, and events do not wait for it.
 */
#include "services/analytics/HandleFireBase.h"

#include <gtest/gtest.h>

#include "app/Services.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "frame/data/GameData.h"
#include "platform/prefs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingServices.h"

namespace {

using Data::GameData;
using Engine::LogLevel;
using Platform::DependencyStatus;
using PluginManager::HandleFireBase;

// Members are destroyed in reverse order, so the world and its logger go first, then the installed
// services, then the recorder and the store they point to. Moving the world above them would leave
// the logger with dangling pointers during teardown.
struct AnalyticsRun {
    Engine::Prefs::MemoryPreferenceStore store;
    TestSupport::RecordingAnalytics analytics;
    App::ServiceInstall services{{.analytics = &analytics}};
    Engine::World world;
    HandleFireBase* logger = nullptr;

    AnalyticsRun() {
        Platform::PrefsSlot::Install(&store);
        logger = &world.CreateObject("HandleFireBase").Add<HandleFireBase>();
    }
    // The slot holds a plain pointer to the store member, so it is cleared here, before the
    // members are destroyed.
    ~AnalyticsRun() { Platform::PrefsSlot::Install(nullptr); }
};

TEST(HandleFireBase, EventNamesCarryTheFreshInstallVersionAndThePaddedChild) {
    struct Case {
        std::string_view base;
        bool newInstall;
        std::string child;
        std::string sent;
    };
    // The parts are joined with underscores: LEVEL_PLAY, version 105 and level 7 give
    // LEVEL_PLAY_105_0007. Levels are padded to four digits but not cut, so 12345 keeps five. An
    // empty child adds no trailing underscore.
    const Case cases[] = {
        {HandleFireBase::LEVEL_PLAY, false, HandleFireBase::LevelChild(7), "LEVEL_PLAY_0007"},
        {HandleFireBase::LEVEL_WIN, false, HandleFireBase::LevelChild(12), "LEVEL_WIN_0012"},
        {HandleFireBase::LEVEL_REPLAY, false, HandleFireBase::LevelChild(999), "LEVEL_REPLAY_0999"},
        {HandleFireBase::LEVEL_PLAY, false, HandleFireBase::LevelChild(1000), "LEVEL_PLAY_1000"},
        {HandleFireBase::LEVEL_WIN, true, HandleFireBase::LevelChild(12345), "LEVEL_WIN_105_12345"},
        {HandleFireBase::LEVEL_PLAY, true, HandleFireBase::LevelChild(7), "LEVEL_PLAY_105_0007"},
        {HandleFireBase::INTERSTITIAL_ADS, false, "", "INTERSTITIAL_ADS"},
        {HandleFireBase::INTERSTITIAL_ADS, true, "", "INTERSTITIAL_ADS_105"},
        {HandleFireBase::VIDEO_REWARD, true, "GET_PEN_3", "VIDEO_REWARD_105_GET_PEN_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        AnalyticsRun run;
        GameData::SetVersion("105");
        GameData::SetNewInstall(c.newInstall);
        // Capturing starts after the setup, so the exact comparison below sees one line. Sent
        // events are logged at error level.
        TestSupport::LogCapture log;
        run.logger->LogEventWithString(c.base, c.child);
        ASSERT_EQ(run.analytics.events, std::vector<std::string>{c.sent});
        EXPECT_TRUE(run.analytics.parameters[0].empty());
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"FIRE BASE: " + c.sent});
    }
}

TEST(HandleFireBase, TheDependencyCheckAnswersOnTheNextFrameAndSwitchesCollectionOnWhenAvailable) {
    AnalyticsRun run;
    TestSupport::LogCapture log;
    run.world.Step(0.02f);  // Start asks; the answer is handed over to the main thread
    EXPECT_EQ(run.analytics.checks, 1);
    // This is the value before an answer arrives, so it does not mean that a check has failed.
    EXPECT_EQ(run.logger->dependencyStatus, DependencyStatus::UnavailableOther);
    EXPECT_TRUE(run.analytics.collection.empty());
    run.world.Step(0.02f);
    EXPECT_EQ(run.logger->dependencyStatus, DependencyStatus::Available);
    EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"FIREBASE STATUS: Available"});
    EXPECT_EQ(run.analytics.collection, std::vector<bool>{true});
    EXPECT_EQ(run.analytics.userProperties["sign_up_method"], "Google");
}

TEST(HandleFireBase, AFailedCheckIsLoggedLeavesCollectionAloneAndEventsStillGo) {
    AnalyticsRun run;
    // The status must be set before the first step, because that step asks for it.
    run.analytics.status = DependencyStatus::UnavailableMissing;
    TestSupport::LogCapture log;
    run.world.Step(0.02f);
    run.world.Step(0.02f);
    EXPECT_EQ(run.logger->dependencyStatus, DependencyStatus::UnavailableMissing);
    EXPECT_EQ(log.Texts(LogLevel::Info),
              std::vector<std::string>{"FIREBASE STATUS: UnavailableMissing"});
    // This count has to come before the event below, which adds an error line of its own.
    ASSERT_EQ(log.Of(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Of(LogLevel::Error)[0].text.find("UnavailableMissing"), std::string::npos);
    EXPECT_TRUE(run.analytics.collection.empty());
    run.logger->LogEventWithString(HandleFireBase::LEVEL_PLAY, "0001");
    EXPECT_EQ(run.analytics.events, std::vector<std::string>{"LEVEL_PLAY_0001"});
}

TEST(HandleFireBase, OnlyTheFirstLoggerChecksAndReleasesAtQuit) {
    AnalyticsRun run;
    // The copy is added before the first step, so both loggers exist before either could have
    // asked. A second check or a second release at quit would show in the counts.
    run.world.CreateObject("HandleFireBase").Add<HandleFireBase>();  // removes itself
    run.world.Step(0.02f);
    run.world.Step(0.02f);
    EXPECT_EQ(run.analytics.checks, 1);
    run.world.Quit();
    EXPECT_EQ(run.analytics.releases, 1);
}

}  // namespace
