#include "sandbox/attribution/SandboxAttribution.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "tests/support/AppSandbox.h"

namespace {

using Platform::AttributionCallback;

struct Delivered {
    AttributionCallback kind;
    Platform::AttributionReport report;
};

std::vector<Delivered> StartAndStep(Sandbox::SandboxAttribution::Settings settings,
                                    std::vector<std::string>* forwarded = nullptr) {
    TestSupport::AppSandbox app("sandbox");
    Sandbox::EventStore store(app.dataDir.string());
    Sandbox::SandboxAttribution attribution(store, "s", std::move(settings));
    Engine::World world;
    std::vector<Delivered> delivered;
    Platform::AttributionConfig config;
    config.appToken = "secret123456";
    config.verbose = forwarded != nullptr;
    if (forwarded)
        config.logForwarder = [&](std::string_view line) { forwarded->emplace_back(line); };
    config.callback = [&](AttributionCallback kind, const Platform::AttributionReport& r) {
        delivered.push_back({kind, r});
    };
    attribution.Start(config);
    EXPECT_TRUE(delivered.empty()) << "callbacks come on a later frame, on the main thread";
    world.Step(0.02f);
    return delivered;
}

TEST(SandboxAttribution, AnswersASessionAndAnOrganicAttributionWithSomeFieldsAbsent) {
    std::vector<std::string> forwarded;
    const auto delivered = StartAndStep({}, &forwarded);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].kind, AttributionCallback::SessionSuccess);
    EXPECT_EQ(delivered[0].report.fields.at("Adid").size(), 32u);
    EXPECT_TRUE(delivered[0].report.fields.count("JsonResponse"));
    EXPECT_EQ(delivered[1].kind, AttributionCallback::Attribution);
    EXPECT_EQ(delivered[1].report.fields.at("Network"), "Organic");
    EXPECT_FALSE(delivered[1].report.fields.count("Campaign"));
    EXPECT_FALSE(forwarded.empty());
    for (const auto& line : forwarded) EXPECT_EQ(line.find("secret123456"), std::string::npos);
}

TEST(SandboxAttribution, CanBeSteeredToFailTheSessionAndToReportADeepLink) {
    const auto delivered = StartAndStep({.sessionFails = true, .deeplink = "inkdots://level/4"});
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[0].kind, AttributionCallback::SessionFailure);
    EXPECT_TRUE(delivered[0].report.willRetry);
    EXPECT_EQ(delivered[2].kind, AttributionCallback::DeferredDeeplink);
    EXPECT_EQ(delivered[2].report.fields.at("DeeplinkURL"), "inkdots://level/4");
}

}  // namespace
