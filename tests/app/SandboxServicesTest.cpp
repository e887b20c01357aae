/*
 * Checks what reading the sandbox settings gives for a missing, a valid and a wrong JSON file. The
 * tests look at both halves of the result, the settings and the list of errors. A missing file
 * leaves the defaults and no error, while a wrong one gives a single message that starts with the
 * file's path.
 */
#include "app/SandboxServices.h"
#include "sandbox/SandboxSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/AppSandbox.h"

namespace {

TEST(SandboxSettings, AMissingFileGivesTheDefaultsAndEachKeySteersItsService) {
    TestSupport::AppSandbox app("settings");
    const std::string path = App::SandboxSettingsPath(app.dataDir.string());
    const Sandbox::SettingsResult none = Sandbox::ReadSandboxSettings(path, false);
    EXPECT_TRUE(none.errors.empty());
    const Sandbox::SandboxSettings& defaults = none.settings;
    EXPECT_EQ(defaults.analytics.dependencyStatus, Platform::DependencyStatus::Available);
    EXPECT_EQ(defaults.review.dialogsPerYear, 3);
    EXPECT_TRUE(defaults.attribution.appToken.empty());

    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(path) << R"({"ads": {"fill": 0.5},
        "analytics": {"dependency_status": "UnavailableMissing"},
        "attribution": {"app_token": "zz99yy88xx77", "session": "failure", "deeplink": "x://y"},
        "review": {"request_error": 7, "request_frames": 0, "dialogs_per_year": 1}})";
    const Sandbox::SettingsResult read = Sandbox::ReadSandboxSettings(path, false);
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(read.errors.empty()) << read.errors.front();
    const Sandbox::SandboxSettings& s = read.settings;
    EXPECT_EQ(s.analytics.dependencyStatus, Platform::DependencyStatus::UnavailableMissing);
    EXPECT_EQ(s.attribution.appToken, "zz99yy88xx77");
    EXPECT_TRUE(s.attribution.sessionFails);
    EXPECT_EQ(s.attribution.deeplink, "x://y");
    EXPECT_EQ(s.review.requestError, 7);
    EXPECT_EQ(s.review.requestFrames, 0);
    EXPECT_EQ(s.review.dialogsPerYear, 1);
}

TEST(SandboxSettings, AWrongValueNamesTheFileAndTheKey) {
    TestSupport::AppSandbox app("settings");
    const std::string path = App::SandboxSettingsPath(app.dataDir.string());
    struct Case {
        const char* json;
        const char* says;
    };
    // The two "Maybe" entries check the start and the end of one message. The last number is 2^64
    // - 1: cast to a signed 64-bit integer it would become -1, which lies within the allowed
    // range, so the value must be judged before any such cast.
    const Case cases[] = {
        {"{", "sandbox.json: [json.exception.parse_error.101] parse error at line 1, column 2"},
        {"[]", "must hold one object"},
        {R"({"analytics": {"dependency_status": "Maybe"}})",
         "\"analytics.dependency_status\" must be one of Available, UnavailableDisabled"},
        {R"({"analytics": {"dependency_status": "Maybe"}})", "UnavailableOther, not \"Maybe\""},
        {R"({"attribution": {"session": "ok"}})",
         "\"attribution.session\" must be one of success, failure, not \"ok\""},
        {R"({"attribution": []})", "\"attribution\" must be an object"},
        {R"({"review": {"dialogs_per_year": -1}})",
         "\"review.dialogs_per_year\" must be a whole number from 0 to 1000000"},
        {R"({"review": {"request_frames": "2"}})", "\"review.request_frames\" must be a whole"},
        {R"({"review": {"request_error": 18446744073709551615}})",
         "\"review.request_error\" must be a whole number from -1000000 to 1000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Opening the stream truncates the file, so nothing of the previous case is left in it.
        std::ofstream(path) << c.json;
        const Sandbox::SettingsResult r = Sandbox::ReadSandboxSettings(path, false);
        ASSERT_EQ(r.errors.size(), 1u);
        // Searching from position 0, rfind can match only at the very beginning.
        EXPECT_EQ(r.errors[0].rfind(path + ": ", 0), 0u) << r.errors[0];
        EXPECT_NE(r.errors[0].find(c.says), std::string::npos) << r.errors[0];
    }
}

TEST(SandboxSettings, ANumberTooLargeForADoubleIsAnErrorNamingTheFile) {
    const std::string path = INKDOTS_TEST_FIXTURES "/damaged/sandbox-huge-numbers.json";
    const Sandbox::SettingsResult r = Sandbox::ReadSandboxSettings(path, false);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].rfind(path + ": ", 0), 0u) << r.errors[0];
}

}  // namespace
