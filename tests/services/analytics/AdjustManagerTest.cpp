/*
 * Checks how the attribution manager starts its service and what it writes to the log when the
 * service calls back. A recording service keeps the configuration it was started with, and the
 * tests then call the stored callback themselves with reports they make up. The verbose switch
 * runs through all of it: it decides whether service lines are forwarded and whether identifiers,
 * responses and links may be logged. The manager must have been stepped once before a callback can
 * be taken from the recorded start.
 */
#include "services/analytics/AdjustManager.h"

#include <gtest/gtest.h>

#include "app/Services.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingServices.h"

namespace {

using Engine::LogLevel;
using Platform::AttributionCallback;
using Platform::AttributionReport;
using Strings = std::vector<std::string>;

constexpr const char* kToken = "a1b2c3d4e5f6";

struct AttributionRun {
    TestSupport::RecordingAttribution attribution;
    // The install keeps the address of the recorder, so the recorder has to be declared above it.
    App::ServiceInstall services{{.attribution = &attribution}};
    Engine::World world;
    PluginManager::AdjustManager* manager = nullptr;

    // The token and the switch are set before the first step, so they are in place when the start
    // is recorded.
    explicit AttributionRun(bool verbose) {
        manager = &world.CreateObject("AdjustManager").Add<PluginManager::AdjustManager>();
        manager->appToken = kToken;
        manager->verboseLog = verbose;
        world.Step(0.02f);
    }
    // Delivers one callback as the service does, and returns the lines it logged.
    Strings Deliver(AttributionCallback kind, const AttributionReport& report) {
        // The capture lives only for this delivery, so lines from starting up or from an earlier
        // callback don't get into the result.
        TestSupport::LogCapture log;
        attribution.starts.at(0).callback(kind, report);
        for (const auto& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
        return log.Texts(LogLevel::Info);
    }
};

// The run has already stepped once when it is built, so the second step is what proves that the
// service isn't started again.
TEST(AdjustManager, StartsOnceInProductionAndForwardsTheServiceLinesOnlyWithTheSwitch) {
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose);
        TestSupport::LogCapture log;
        AttributionRun run(verbose);
        run.world.Step(0.02f);
        ASSERT_EQ(run.attribution.starts.size(), 1u);
        const Platform::AttributionConfig& config = run.attribution.starts[0];
        EXPECT_EQ(config.appToken, kToken);
        EXPECT_EQ(config.environment, Platform::AttributionEnvironment::Production);
        EXPECT_EQ(config.verbose, verbose);
        // Without the switch the forwarder is left empty, so the service has nothing to call; a
        // caller must test it first.
        EXPECT_EQ(static_cast<bool>(config.logForwarder), verbose);
        if (verbose) {
            config.logForwarder("[Adjust]v: session started");
            EXPECT_EQ(log.Texts(LogLevel::Info), Strings{"[Adjust]v: session started"});
        }
        // The capture was opened before the manager was built, so this search covers the start-up
        // lines as well as the forwarded one.
        EXPECT_EQ(log.Text().find(kToken), std::string::npos) << "the token is a secret";
    }
}

// Each kind of callback picks its own fields and its own order from the report. Adid, for example,
// is the third field of the full report but comes last for an attribution change, under the label
// ADID.
TEST(AdjustManager, EachCallbackLogsItsFirstLineThenThePresentFieldsInOrder) {
    AttributionReport full;
    full.fields = {{"Message", "ok"},
                   {"Timestamp", "T"},
                   {"Adid", "ID"},
                   {"EventToken", "ev1"},
                   {"CallbackId", "cb"},
                   {"JsonResponse", "{}"},
                   {"TrackerName", "Organic"},
                   {"TrackerToken", "tt"},
                   {"Network", "Net"},
                   {"Campaign", "C"},
                   {"Adgroup", "G"},
                   {"Creative", "Cr"},
                   {"ClickLabel", "L"},
                   {"DeeplinkURL", "inkdots://4"}};
    // Only the two failure callbacks print this flag. It has no absent state, so the sparse report
    // still gives a line, WillRetry: False.
    full.willRetry = true;
    AttributionReport sparse;  // a text field that is absent has no line
    sparse.fields = {{"Message", "m"}, {"TrackerName", "Organic"}};

    struct Case {
        AttributionCallback kind;
        const AttributionReport* report;
        Strings lines;
    };
    const Case cases[] = {
        {AttributionCallback::EventSuccess,
         &full,
         {"Event tracked successfully!", "Message: ok", "Timestamp: T", "Adid: ID",
          "EventToken: ev1", "CallbackId: cb", "JsonResponse: {}"}},
        {AttributionCallback::EventFailure,
         &full,
         {"Event tracking failed!", "Message: ok", "Timestamp: T", "Adid: ID", "EventToken: ev1",
          "CallbackId: cb", "JsonResponse: {}", "WillRetry: True"}},
        {AttributionCallback::SessionSuccess,
         &full,
         {"Session tracked successfully!", "Message: ok", "Timestamp: T", "Adid: ID",
          "JsonResponse: {}"}},
        {AttributionCallback::SessionFailure,
         &sparse,
         {"Session tracking failed!", "Message: m", "WillRetry: False"}},
        {AttributionCallback::Attribution,
         &full,
         {"Attribution changed!", "Tracker name: Organic", "Tracker token: tt", "Network: Net",
          "Campaign: C", "Adgroup: G", "Creative: Cr", "Click label: L", "ADID: ID"}},
        {AttributionCallback::Attribution,
         &sparse,
         {"Attribution changed!", "Tracker name: Organic"}},
        {AttributionCallback::DeferredDeeplink,
         &full,
         {"Deferred deeplink reported!", "Deeplink URL: inkdots://4"}},
        {AttributionCallback::DeferredDeeplink,
         &sparse,
         {"Deferred deeplink reported!", "Deeplink URL is null!"}},
    };
    // The switch is on because many of the expected lines, such as Adid and JsonResponse, are held
    // back without it.
    AttributionRun run(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines[0]);
        EXPECT_EQ(run.Deliver(c.kind, *c.report), c.lines);
    }
}

// The report holds values for everything that must be held back, so a missing line comes from the
// switch and not from an absent field. Message, timestamp and tracker name are still logged.
TEST(AdjustManager, WithoutTheSwitchIdentifiersResponsesAndLinksStayOutOfTheLog) {
    AttributionReport report;
    report.fields = {{"Message", "ok"},      {"Timestamp", "T"},         {"Adid", "ID"},
                     {"JsonResponse", "{}"}, {"TrackerName", "Organic"}, {"DeeplinkURL", "x://"}};
    AttributionRun run(false);
    EXPECT_EQ(run.Deliver(AttributionCallback::SessionSuccess, report),
              (Strings{"Session tracked successfully!", "Message: ok", "Timestamp: T"}));
    EXPECT_EQ(run.Deliver(AttributionCallback::Attribution, report),
              (Strings{"Attribution changed!", "Tracker name: Organic"}));
    // The link line is dropped altogether, with no note that a link was present or null.
    EXPECT_EQ(run.Deliver(AttributionCallback::DeferredDeeplink, report),
              Strings{"Deferred deeplink reported!"});
}

TEST(AdjustManager, ACallbackAfterTheManagerIsGoneIsDropped) {
    AttributionRun run(true);
    // The callback is copied out first, as a service might still hold it after the manager has
    // been destroyed.
    auto callback = run.attribution.starts.at(0).callback;
    run.world.DestroyImmediate(run.manager->GetObject());
    // Capturing starts after the destruction, so only the callback can add lines. A live manager
    // would log its first line even for this empty report, which makes an empty log proof that the
    // call was dropped.
    TestSupport::LogCapture log;
    callback(AttributionCallback::SessionSuccess, {});
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
