/*
 * Checks how the sandbox services' settings are read from a JSON file. Without a file the defaults
 * hold; a key that is present replaces its default, and malformed input must throw
 * SandboxSettingsError. Two tests write their JSON to the path the app itself derives from a fresh
 * data folder, while the last reads a fixture.
 */
#include "app/SandboxServices.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/AppSandbox.h"

namespace {

TEST(SandboxSettings, AMissingFileGivesTheDefaultsAndEachKeySteersItsService) {
    TestSupport::AppSandbox app("settings");
    const std::string path = App::SandboxSettingsPath(app.dataDir.string());
    const App::SandboxSettings defaults = App::ReadSandboxSettings(path);
    EXPECT_EQ(defaults.dependencyStatus, "Available");
    EXPECT_EQ(defaults.reviewDialogsPerYear, 3);
    EXPECT_TRUE(defaults.attributionToken.empty());

    // The unnamed stream is closed at the end of this statement, so the whole text is on disk
    // before the next read.
    std::ofstream(path) << R"({"ads": {"fill": 0.5},
        "analytics": {"dependency_status": "UnavailableMissing"},
        "attribution": {"app_token": "zz99yy88xx77", "session": "failure", "deeplink": "x://y"},
        "review": {"request_error": 7, "request_frames": 0, "dialogs_per_year": 1}})";
    const App::SandboxSettings s = App::ReadSandboxSettings(path);
    EXPECT_EQ(s.dependencyStatus, "UnavailableMissing");
    EXPECT_EQ(s.attributionToken, "zz99yy88xx77");
    EXPECT_TRUE(s.sessionFails);
    EXPECT_EQ(s.deeplink, "x://y");
    EXPECT_EQ(s.reviewRequestError, 7);
    // Zero is a valid count of frames; the next test has a negative number refused for another
    // key.
    EXPECT_EQ(s.reviewRequestFrames, 0);
    EXPECT_EQ(s.reviewDialogsPerYear, 1);
}

TEST(SandboxSettings, AWrongValueNamesTheFileAndTheKey) {
    TestSupport::AppSandbox app("settings");
    const std::string path = App::SandboxSettingsPath(app.dataDir.string());
    struct Case {
        const char* json;
        const char* says;
    };
    // Each row pairs a broken file with text its message must contain. The last number is 2^64 -
    // 1: it parses as an unsigned 64-bit integer, yet a plain cast to int would typically make it
    // -1, so the range has to be checked before narrowing.
    const Case cases[] = {
        {"{", "sandbox.json: "},
        {"[]", "must hold one object"},
        {R"({"analytics": {"dependency_status": "Maybe"}})",
         "analytics.dependency_status \"Maybe\""},
        {R"({"attribution": {"session": "ok"}})", "attribution.session"},
        {R"({"attribution": []})", "\"attribution\" must be an object"},
        {R"({"review": {"dialogs_per_year": -1}})", "review.dialogs_per_year"},
        {R"({"review": {"request_frames": "2"}})", "review.request_frames"},
        {R"({"review": {"request_error": 18446744073709551615}})", "review.request_error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Opening the stream truncates the file, so no case sees the text of the one before.
        std::ofstream(path) << c.json;
        try {
            App::ReadSandboxSettings(path);
            // This failure is not fatal, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const App::SandboxSettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(SandboxSettings, ANumberTooLargeForADoubleIsAnErrorNamingTheFile) {
    const std::string path = INKDOTS_TEST_FIXTURES "/damaged/sandbox-huge-numbers.json";
    try {
        App::ReadSandboxSettings(path);
        ADD_FAILURE() << "no error";
    } catch (const App::SandboxSettingsError& e) {
        EXPECT_NE(std::string(e.what()).find(path + ": "), std::string::npos) << e.what();
    }
}

}  // namespace
