/*
 * Checks the notification manager against a recording scheduler and a clock that stands still,
 * then the reader of the schedule files. In a HomeRun, Place adds a manager with its data, the
 * first Step turns that data into delays counted from the clock's time, and the test reads what
 * the scheduler recorded. With the clock fixed at 20:30 on 24 December 2026, the expected delays
 * are exact numbers. The data tests need no world: they load files or parse text, then look at the
 * values or at the error's message.
 */
#include "services/notifications/NotificationManager.h"

#include <gtest/gtest.h>

#include "app/Services.h"
#include "frame/root/RootManager.h"
#include "tests/support/AppSandbox.h"
#include "tests/support/FixedClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingServices.h"

namespace {

using Controller::NotificationManager;
using Data::NotificationData;
using TestSupport::FixedClock;

// Each time becomes a day entry of its own, so a day may appear twice. Each entry has two texts,
// titled "T" plus the day and "U", and the manager sends one of them.
NotificationData Schedule(std::initializer_list<std::tuple<int, int, int>> times) {
    NotificationData data;
    for (const auto& [day, hour, minute] : times)
        data.notifications.push_back(
            {day, {{hour, minute, {{"T" + std::to_string(day), "B"}, {"U", "C"}}}}});
    return data;
}

// The clock and the scheduler are declared before the world, so both are still there while the
// world's objects are destroyed.
struct HomeRun {
    TestSupport::AppSandbox app{"notifications"};
    FixedClock clock{FixedClock::Local(2026, 12, 24, 20, 30)};
    TestSupport::RecordingNotifications scheduler;
    App::ServiceInstall services{{.notifications = &scheduler}};
    Engine::World world;

    // The data is handed over after Add, so it has to be in place before the next Step, which lays
    // the schedule out.
    NotificationManager& Place(NotificationData data) {
        auto& manager = world.CreateObject("NotificationManager").Add<NotificationManager>();
        manager.notificationData = std::make_shared<const NotificationData>(std::move(data));
        return manager;
    }
    std::vector<double> Delays() const {
        std::vector<double> out;
        for (const auto& n : scheduler.scheduled) out.push_back(n.delaySeconds);
        return out;
    }
};

TEST(NotificationManager, LaysTheScheduleOutFromNowAndSkipsWhatHasPassed) {
    HomeRun run;
    // Three of the four are kept, in the order given: 21:00 is 30 minutes away (1800 s), 19:00
    // tomorrow is 22 h 30 min away (81000 s), and 20:30 is now. Only a negative delay is skipped.
    run.Place(Schedule({{0, 19, 0}, {0, 21, 0}, {1, 19, 0}, {0, 20, 30}}));
    run.world.Step(0.02f);
    EXPECT_EQ(run.scheduler.initialisations, std::vector<bool>{true});
    // Day 0 at 19:00 has passed; day 0 at 20:30 is now, a delay of zero.
    EXPECT_EQ(run.Delays(), (std::vector<double>{30 * 60, (22 * 60 + 30) * 60, 0}));
    for (const auto& n : run.scheduler.scheduled) {
        EXPECT_EQ(n.smallIcon, "icon_0");
        EXPECT_EQ(n.largeIcon, "icon_1");
        EXPECT_TRUE(n.customData.empty());
        // Either text of an entry may be chosen, so both titles are accepted.
        EXPECT_TRUE(n.title == "U" || n.title.front() == 'T') << n.title;
    }
}

TEST(NotificationManager, PushTimeCountsWholeCalendarDays) {
    // PushTime is static but counts from the installed clock, so the run is needed although no
    // manager is placed.
    HomeRun run;
    using std::chrono::hours;
    using std::chrono::minutes;
    EXPECT_EQ(NotificationManager::PushTime(0, 21, 0), minutes(30));
    EXPECT_EQ(NotificationManager::PushTime(0, 19, 0), -minutes(90));
    // Eight days after 24 December is 1 January. The time of day equals the clock's, which leaves
    // exactly 8 * 24 = 192 hours.
    EXPECT_EQ(NotificationManager::PushTime(8, 20, 30), hours(8 * 24));  // into the new year
}

TEST(NotificationManager, EachSceneStartReplacesThePendingSchedule) {
    HomeRun run;
    run.Place(Schedule({{0, 21, 0}, {1, 12, 0}}));
    run.world.Step(0.02f);
    run.world.SetFocus(false);  // a come-back reminder, cancelled by the next start
    // Removing the manager and placing another stands for leaving the scene and starting it again
    // in the same world.
    run.world.DestroyImmediate(*run.world.FindObject("NotificationManager"));
    run.Place(Schedule({{0, 21, 0}, {1, 12, 0}}));
    run.world.Step(0.02f);
    EXPECT_EQ(run.scheduler.initialisations, (std::vector<bool>{true, true}));
    // Two, not five: the first start's two entries and the reminder were dropped by the second
    // start.
    EXPECT_EQ(run.scheduler.scheduled.size(), 2u);
}

TEST(NotificationManager, EveryLossOfFocusAddsAComeBackReminderAMinuteAhead) {
    HomeRun run;
    // An empty schedule, so that everything recorded is a reminder.
    run.Place({});
    run.world.Step(0.02f);
    for (int i = 0; i < 3; ++i) {
        run.world.SetFocus(false);
        run.world.SetFocus(true);  // coming back cancels nothing
        run.world.Step(0.02f);
    }
    ASSERT_EQ(run.scheduler.scheduled.size(), 3u);
    for (const auto& n : run.scheduler.scheduled) {
        EXPECT_EQ(n.title, "Comeback With Us!");
        EXPECT_EQ(n.text, "New Challenge Is Waiting For You!");
        EXPECT_EQ(n.delaySeconds, 60.0);
    }
}

TEST(NotificationManager, TheTestNotificationNeedsTheRootObjectWithItsSwitchOn) {
    struct Case {
        bool root;
        bool switchOn;
        size_t tests;
    };
    // There is no case with the switch on and no root object, because the switch is a field of
    // that object.
    for (const Case c : {Case{false, false, 0}, Case{true, false, 0}, Case{true, true, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.root << c.switchOn);
        HomeRun run;
        // The root object and its switch are set up before the manager's first Step, when the test
        // notification is scheduled.
        if (c.root) {
            auto& root = run.world.CreateObject("RootManager").Add<PluginManager::RootManager>();
            root.testNotification = c.switchOn;
        }
        run.Place({});
        run.world.Step(0.02f);
        size_t tests = 0;
        for (const auto& n : run.scheduler.scheduled)
            if (n.title == "Test Notification") {
                ++tests;
                EXPECT_EQ(n.text, "Made By Orlo");
                EXPECT_EQ(n.delaySeconds, 5.0);
            }
        EXPECT_EQ(tests, c.tests);
    }
}

TEST(NotificationManager, AnEntryOutsideTheRulesIsSkippedWithAWarningAndTheRestScheduled) {
    HomeRun run;
    // Hour 24, minute 60 and hour -1 are each out of range. The fourth entry has a valid time but
    // loses its texts below, which makes four warnings and leaves only day 2.
    NotificationData data = Schedule({{1, 24, 0}, {1, 9, 60}, {1, -1, 0}, {1, 9, 0}, {2, 9, 0}});
    data.notifications[3].info[0].contents.clear();
    TestSupport::LogCapture log;
    run.Place(std::move(data));
    run.world.Step(0.02f);
    EXPECT_EQ(log.Of(Engine::LogLevel::Warning).size(), 4u) << log.Text();
    ASSERT_EQ(run.scheduler.scheduled.size(), 1u);
    const auto& kept = run.scheduler.scheduled[0];
    EXPECT_TRUE(kept.title == "T2" || kept.title == "U") << kept.title;
    // From 20:30 on the 24th to 9:00 on the 26th is 36 h 30 min, or 131400 s.
    EXPECT_EQ(kept.delaySeconds, (36 * 60 + 30) * 60);
}

TEST(NotificationData, TheShippedSchedulesHoldAWeekOfTwoDailyTimesWithThreeTexts) {
    for (const char* language : {"en", "de", "es", "fr"}) {
        SCOPED_TRACE(language);
        const NotificationData data = Data::LoadNotificationData(
            std::string(INKDOTS_CONTENT_DIR) + "/notifications/" + language + ".json");
        // An assertion rather than an expectation, because the loop below indexes seven days.
        ASSERT_EQ(data.notifications.size(), 7u);
        for (size_t d = 0; d < 7; ++d) {
            EXPECT_EQ(data.notifications[d].day, static_cast<int>(d));
            ASSERT_EQ(data.notifications[d].info.size(), 2u);
            for (const auto& info : data.notifications[d].info) {
                EXPECT_GE(info.hour, 9);
                EXPECT_LE(info.hour, 21);
                EXPECT_EQ(info.contents.size(), 3u);
                for (const auto& c : info.contents) EXPECT_FALSE(c.title.empty() || c.body.empty());
            }
        }
    }
}

TEST(NotificationData, AFileOfTheWrongShapeIsNamedWithThePlace) {
    struct Case {
        const char* json;
        const char* says;
    };
    // Each message names the file and then the path to the faulty value, with list positions
    // counted from 0. The last day, 18446744073709551615, is the largest unsigned 64-bit number:
    // it has to be refused, not wrapped round to -1.
    const Case cases[] = {
        {"{", "sched.json: "},
        {R"({"notifications": [{"day": 0}]})", "sched.json: notifications[0]: missing \"info\""},
        {R"({"notifications": [{"day": 0, "info": [{"hour": "9", "minute": 0, "contents": []}]}]})",
         "sched.json: notifications[0].info[0].hour: not a whole number"},
        {R"({"notifications": [{"day": 0, "info": [{"hour": 9, "minute": 0, "contents": [{"title": 1}]}]}]})",
         "notifications[0].info[0].contents[0].title: not a text"},
        {R"({"notifications": [{"day": 18446744073709551615, "info": []}]})",
         "notifications[0].day: out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Data::ParseNotificationData(c.json, "sched.json");
            // Without this, input that was wrongly accepted would pass unnoticed. It records the
            // failure and lets the remaining cases run.
            ADD_FAILURE() << "no error";
        } catch (const Data::NotificationDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(NotificationData, ANumberTooLargeForADoubleIsAnErrorNamingTheFile) {
    const std::string path = INKDOTS_TEST_FIXTURES "/damaged/schedule-huge-number.json";
    try {
        Data::LoadNotificationData(path);
        // Reached only if the file loads. An exception of another type would escape the catch
        // below and fail the test too, so the reader has to report this as its own error type.
        ADD_FAILURE() << "no error";
    } catch (const Data::NotificationDataError& e) {
        EXPECT_NE(std::string(e.what()).find(path + ": "), std::string::npos) << e.what();
    }
}

}  // namespace
