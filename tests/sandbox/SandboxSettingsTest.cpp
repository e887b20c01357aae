// The sandbox settings file: every field optional, each bad field named with its file.
#include "sandbox/SandboxSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Sandbox::ParseSandboxSettings;

// The text is parsed directly, and "s.json" is just the name for error messages. The rewarded and
// remote_config sections are partly filled, so defaults must be kept field by field and not only
// for a section left out.
TEST(SandboxSettings, FieldsAreReadAndMissingOnesKeepTheirDefaults) {
    const auto r = ParseSandboxSettings(R"({"seed": 9, "initialise_delay": 0.25,
        "interstitial": {"latency": 2, "fill_rate": 0.5, "fail_code": 204, "revenue": 0.01,
                         "network": "Net A", "close_after": 4},
        "rewarded": {"display_failure": true, "watch_seconds": 8},
        "app_open": {"fail_message": "No fill.", "revenue_micros": 25000, "currency": "EUR"},
        "remote_config": {"url": "http://127.0.0.1:8080/c.json", "timeout": 3}})",
                                        "s.json");
    EXPECT_TRUE(r.errors.empty());
    const Sandbox::SandboxSettings& s = r.settings;
    EXPECT_EQ(s.seed, 9u);
    // The fractions compared here, 0.25 and 0.5, have exact binary values, so EXPECT_EQ works on
    // them without a tolerance.
    EXPECT_EQ(s.initialiseDelay, 0.25f);
    EXPECT_EQ(s.interstitial.latency, 2.0f);
    EXPECT_EQ(s.interstitial.fillRate, 0.5);
    EXPECT_EQ(s.interstitial.failCode, 204);
    EXPECT_EQ(s.interstitial.network, "Net A");
    EXPECT_EQ(s.interstitial.closeAfter, 4.0f);
    EXPECT_TRUE(s.rewarded.displayFailure);
    EXPECT_EQ(s.rewarded.watchSeconds, 8.0f);
    EXPECT_EQ(s.rewarded.latency, 1.0f) << "a default";
    EXPECT_EQ(s.appOpen.failMessage, "No fill.");
    EXPECT_EQ(s.appOpen.revenueMicros, 25000);
    EXPECT_EQ(s.appOpen.currency, "EUR");
    EXPECT_EQ(s.remoteConfig.url, "http://127.0.0.1:8080/c.json");
    EXPECT_EQ(s.remoteConfig.timeoutSeconds, 3);
    EXPECT_EQ(s.remoteConfig.connectTimeoutSeconds, 5) << "a default";
}

// Every text has a single fault and its whole message is compared, so the wording, the dotted path
// of a nested field and the allowed range are all fixed by this table.
TEST(SandboxSettings, EachBadFieldIsNamed) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case c : {
             Case{"[1]", "s.json: must hold one object"},
             Case{"{\"seed\": ",
                  "s.json: [json.exception.parse_error.101] parse error at line 1, "
                  "column 10: syntax error while parsing value - unexpected end "
                  "of input; expected '[', '{', or a literal"},
             Case{R"({"rewarded": {"fill_rate": 1.5}})",
                  "s.json: \"rewarded.fill_rate\" must be a number from 0 to 1"},
             Case{R"({"banner": {"network": 3}})", "s.json: \"banner.network\" must be text"},
             Case{R"({"app_open": {"display_failure": "yes"}})",
                  "s.json: \"app_open.display_failure\" must be true or false"},
             Case{R"({"interstitial": 2})", "s.json: \"interstitial\" must be an object"},
             Case{R"({"seed": -1})",
                  "s.json: \"seed\" must be a whole number from 0 to 4294967295"},
         }) {
        SCOPED_TRACE(c.text);
        const auto r = ParseSandboxSettings(c.text, "s.json");
        // The count is asserted first, as reading errors[0] from an empty list would be undefined.
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_EQ(r.errors[0], c.error);
        // A refused value must not reach the settings: the case with a fill_rate of 1.5 still
        // reads 1.0, and the one with a network of 3 keeps the default name.
        EXPECT_EQ(r.settings.rewarded.fillRate, 1.0);
        EXPECT_EQ(r.settings.banner.network, "Sandbox Network");
    }
}

// Two faults in separate sections give two messages, banner before review, as the vector
// comparison checks order too. -1 is under the lower limit, 1.5 is not whole, and the valid seed
// adds nothing.
TEST(SandboxSettings, EveryFaultIsListedNotOnlyTheFirst) {
    const auto r = ParseSandboxSettings(
        R"({"banner": {"latency": -1}, "review": {"request_frames": 1.5}, "seed": 2})", "s.json");
    EXPECT_EQ(r.errors, (std::vector<std::string>{
                            "s.json: \"banner.latency\" must be a number from 0 to 3600",
                            "s.json: \"review.request_frames\" must be a whole number from 0 to "
                            "1000000"}));
}

// The second argument says whether the file was asked for. The same absent path gives no error
// with false and exactly one with true.
TEST(SandboxSettings, AMissingFileIsAnErrorOnlyWhenAskedFor) {
    EXPECT_TRUE(Sandbox::ReadSandboxSettings("/nonexistent/sandbox.json", false).errors.empty());
    const auto r = Sandbox::ReadSandboxSettings("/nonexistent/sandbox.json", true);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0], "/nonexistent/sandbox.json: cannot be read");
}

}  // namespace
