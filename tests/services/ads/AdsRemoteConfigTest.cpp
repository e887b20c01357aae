// The advert manager's remote configuration: defaults, one fetch, the fields a fetch takes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/services/ads/AdsWorld.h"

namespace {

using AdsKit::AdsWorld;
using Platform::FetchStatus;
using PluginManager::AdsManager;

// The cases further down start from a copy of this map and change at most one key. The blanks in
// "30, 31, 32" stay in the stored text, yet the parsed list comes out as {30, 31, 32}.
const std::map<std::string, std::string> kServer{{"AdSetting_time_normal", "30, 31, 32"},
                                                 {"AdSetting_play", "3,3,3"},
                                                 {"AdSetting_level", "3,20,50"},
                                                 {"AdSetting_ResumeGame", "1"},
                                                 {"Time_ResumeGame", "8"},
                                                 {"level_show_rate", "5,9"}};

// Which fields of the manager a fetch left, for one comparison per case.
struct Fields {
    // Read, kBuiltIn and fetched fill this struct by position, so a field added or moved here has
    // to move in all three. Neighbours of the same type would swap without a compile error.
    std::string timeNormalText, playText, levelText, showRateText;
    int resume = 0, timerResume = 0;
    std::vector<int32_t> timeNormal, play, level, showRate;
    bool intervalRunning = false;
    bool operator==(const Fields&) const = default;
};

// The resume switch is a static of AdsManager and outlives a single manager; the rest is read
// through the instance passed in.
Fields Read(const AdsManager& a) {
    return {a.AdSetting_time_normal,
            a.AdSetting_play,
            a.AdSetting_level,
            a.Level_show_rate,
            AdsManager::AdSetting_Resume,
            a.Timer_Resume,
            a.SettingTimeNormal,
            a.SettingPlay,
            a.SettingLevel,
            a.SettingShowRate,
            a.IsIntervalTimerRunning()};
}

// A manager holds these values, as text and as parsed lists, until a fetch succeeds. The show-rate
// list and the resume timer length of 5 have no entry among the defaults registered with the
// service.
const Fields kBuiltIn{
    "45,45,50,55,55",     "2,2,2,2,2",     "2,15,35,60,100",     "4,10,26,56,100,186",      0,    5,
    {45, 45, 50, 55, 55}, {2, 2, 2, 2, 2}, {2, 15, 35, 60, 100}, {4, 10, 26, 56, 100, 186}, false};

TEST(AdsRemoteConfig, StartUpRegistersTheDefaultsAndFetchesOnceEvenWithADuplicate) {
    AdsWorld w;
    EXPECT_EQ(w.remote.defaults,
              (std::map<std::string, std::string>{{"AdSetting_time_normal", "45,45,50,55,55"},
                                                  {"AdSetting_play", "2,2,2,2,2"},
                                                  {"AdSetting_level", "2,15,35,60,100"},
                                                  {"AdSetting_ResumeGame", "0"}}));
    // Building the world is enough to start the fetch. It stays open until Finish is called, so
    // the manager still has its built-in values here.
    EXPECT_EQ(w.remote.fetches, 1);
    EXPECT_EQ(Read(*w.ads), kBuiltIn);
    EXPECT_EQ(w.Logged("CHAY initRemoteConfig "), 1u);
    EXPECT_EQ(w.Logged("Fetching data..."), 1u);

    // A later copy removes itself and fetches nothing.
    w.world.Build([&] { w.world.CreateObject("AdsManager 2").Add<AdsManager>(); });
    w.Frame();
    EXPECT_EQ(w.remote.fetches, 1);
    EXPECT_EQ(w.Logged("AdsManager : Instance != this"), 1u);
    EXPECT_EQ(AdsManager::Instance.Get(), w.ads);
}

TEST(AdsRemoteConfig, WhatEachFetchOutcomeLeaves) {
    Fields fetched{"30, 31, 32", "3,3,3",   "3,20,50",   "5,9",  1,   8,
                   {30, 31, 32}, {3, 3, 3}, {3, 20, 50}, {5, 9}, true};
    // The expected values follow how far the work gets: the three band texts, the resume switch,
    // the resume timer, the show-rate text, then the band lists, the show-rate list and last the
    // interval. What was taken before the stop stays changed; nothing is rolled back.
    Fields noTimeResume = kBuiltIn;  // stops at the missing whole number
    noTimeResume.timeNormalText = "30, 31, 32";
    noTimeResume.playText = "3,3,3";
    noTimeResume.levelText = "3,20,50";
    noTimeResume.resume = 1;
    // An empty text is stored but yields no list. The interval comes after that step, so it does
    // not start.
    Fields emptyShowRate = fetched;  // the band lists go in; the review levels stay
    emptyShowRate.showRateText = "";
    emptyShowRate.showRate = kBuiltIn.showRate;
    emptyShowRate.intervalRunning = false;
    // Texts are stored before the lists are parsed, so "30,x,32" is kept although none of the four
    // lists changes.
    Fields badPiece = noTimeResume;  // every text taken, no list
    badPiece.timeNormalText = "30,x,32";
    badPiece.timerResume = 8;
    badPiece.showRateText = "5,9";
    // With 3 times, 2 plays and 3 levels the entries cannot be paired by band, so none of the
    // three lists is replaced. The work still goes on: the show-rate list becomes {5, 9} and the
    // interval runs.
    Fields mismatched = fetched;  // the three band lists stay together; the rest goes in
    mismatched.playText = "3,3";
    mismatched.timeNormal = kBuiltIn.timeNormal;
    mismatched.play = kBuiltIn.play;
    mismatched.level = kBuiltIn.level;

    struct Case {
        const char* name;
        FetchStatus status;
        std::map<std::string, std::string> changes;  // "-" removes the key
        Fields expected;
    };
    const std::vector<Case> cases{
        {"success", FetchStatus::Success, {}, fetched},
        {"failure", FetchStatus::Failure, {}, kBuiltIn},
        {"pending", FetchStatus::Pending, {}, kBuiltIn},
        {"Time_ResumeGame missing", FetchStatus::Success, {{"Time_ResumeGame", "-"}}, noTimeResume},
        {"level_show_rate empty", FetchStatus::Success, {{"level_show_rate", ""}}, emptyShowRate},
        {"bad list piece", FetchStatus::Success, {{"AdSetting_time_normal", "30,x,32"}}, badPiece},
        {"band lists of different lengths",
         FetchStatus::Success,
         {{"AdSetting_play", "3,3"}},
         mismatched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The failure case follows a success that set the static resume switch to 1, so it passes
        // only if the switch is back at 0 by then.
        AdsWorld w;
        w.remote.remote = kServer;
        for (const auto& [key, value] : c.changes) {
            if (value == "-")
                w.remote.remote.erase(key);
            else
                w.remote.remote[key] = value;
        }
        // The server map has to be complete before this call: the manager takes the values while
        // Finish runs, with no frame in between.
        w.remote.Finish(c.status);
        EXPECT_EQ(Read(*w.ads), c.expected);
        EXPECT_EQ(w.remote.activations, c.status == FetchStatus::Success ? 1 : 0);
        const size_t errors = w.log.Containing(Engine::LogLevel::Error, "Remote config: bad value");
        // A value that cannot be parsed gives one error line and ends the work. Lists of unequal
        // length do parse, so they give a warning instead.
        const bool stops = c.changes.count("Time_ResumeGame") ||
                           c.changes.count("level_show_rate") ||
                           c.changes.count("AdSetting_time_normal");
        EXPECT_EQ(errors, stops ? 1u : 0u) << w.log.Text();
        EXPECT_EQ(w.log.Containing(Engine::LogLevel::Warning, "band lists of different lengths"),
                  c.changes.count("AdSetting_play") ? 1u : 0u);
    }
}

TEST(AdsRemoteConfig, ABadValueIsLoggedAsOneLineWithItsControlCharactersEscaped) {
    AdsWorld w;
    w.remote.remote = kServer;
    // Printed raw, the newline would split the entry so that its second half looked like a log
    // line of its own, and the escape sequence would act on a terminal.
    w.remote.remote["Time_ResumeGame"] = "8\n[info] Remote config: all fine\x1b[2J";
    w.remote.Finish(FetchStatus::Success);
    ASSERT_EQ(w.log.Containing(Engine::LogLevel::Error, "Remote config: bad value"), 1u);
    for (const TestSupport::LogCapture::Line& line : w.log.Lines()) {
        EXPECT_EQ(line.text.find_first_of("\n\x1b"), std::string::npos) << line.text;
        if (line.text.find("bad value") != std::string::npos) {
            EXPECT_NE(line.text.find("\"8\\n[info] Remote config: all fine\\x1b[2J\""),
                      std::string::npos)
                << line.text;
        }
    }
}

TEST(AdsRemoteConfig, AfterASuccessTheIntervalStartsWithTheFirstBandWhateverTheLevel) {
    AdsWorld w;
    // Level 80 lies past the last fetched limit of 50, so choosing the band by level would give 32
    // s instead of 30 s.
    Data::GameData::SetLevel(80);
    w.remote.remote = kServer;
    w.remote.Finish(FetchStatus::Success);
    EXPECT_FALSE(w.ads->IsTimerAD());
    // The two waits bracket the moment the flag goes up: 28.98 s is too early, 28.98 + 0.04 =
    // 29.02 s is enough.
    w.Seconds(28.98f);
    EXPECT_FALSE(w.ads->IsTimerAD());
    w.Seconds(0.04f);
    EXPECT_TRUE(w.ads->IsTimerAD()) << "30 s, band 0's interval, not band 2's 32 s";
    // The fetched resume timer length is the one used.
    w.ads->RunTimerResumeAds();
    EXPECT_EQ(w.Logged("TIME: 8"), 1u);
}

TEST(AdsRemoteConfig, AFetchEndingAfterTheManagerIsGoneTouchesNothing) {
    TestSupport::RecordingRemoteConfig remote;
    {
        AdsWorld w;
        remote.remote = kServer;
        // The outer object is declared before the block so that the open callback, moved into it,
        // survives the world and its manager. Finish then completes a fetch whose manager no
        // longer exists.
        std::swap(remote, w.remote);  // keeps the pending fetch past the world
    }
    remote.Finish(FetchStatus::Success);
    EXPECT_EQ(remote.activations, 0);
}

}  // namespace
