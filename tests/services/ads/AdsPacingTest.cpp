// Interstitial pacing with the built-in band lists, and the interval and resume timers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/services/ads/AdsWorld.h"

namespace {

using AdsKit::AdsWorld;
using Data::GameData;
using PluginManager::AdsManager;

// On the completion panel the saved level has already moved on past the finished one.
bool AfterLevel(AdsManager& ads, int finished, bool isInGame, bool isWin = false) {
    // CheckedShowAD works from the saved level, so finishing level 2 is set up as a saved 3.
    GameData::SetLevel(finished + 1);
    return ads.CheckedShowAD(isInGame, isWin);
}

TEST(AdsPacing, TheWorkedExamplesInGameWithoutTheIntervalFlag) {
    AdsWorld w;
    struct Case {
        int finished;
        bool shown;
    };
    // No time passes between the cases, so the interval flag can't rise and the level's step alone
    // decides. Level 120 lies beyond the listed bands and is judged by band 0.
    for (const Case c : {Case{1, false}, Case{2, true}, Case{3, false}, Case{4, true},
                         Case{16, false}, Case{17, true}, Case{40, false}, Case{120, true}}) {
        SCOPED_TRACE(c.finished);
        // isWin changes nothing.
        EXPECT_EQ(AfterLevel(*w.ads, c.finished, true, true), c.shown);
        EXPECT_EQ(AfterLevel(*w.ads, c.finished, true, false), c.shown);
        EXPECT_FALSE(w.ads->IsTimerAD());
    }
    // A saved level of 1 reads as level 1 finished, like a saved 2.
    GameData::SetLevel(1);
    EXPECT_FALSE(w.ads->CheckedShowAD(true, false));
    EXPECT_EQ(w.Logged("LEVEL: 1"), 1u);
}

TEST(AdsPacing, TheIntervalFlagRisesOneSecondBeforeTheIntervalAndLetsMenusAndOffStepLevelsShow) {
    AdsWorld w;
    EXPECT_FALSE(AfterLevel(*w.ads, 5, false)) << "no interval has run out yet";
    ASSERT_TRUE(AfterLevel(*w.ads, 2, true));  // restarts the interval with 45 s
    // 43.98 s and then 0.04 s more lie on either side of 44 s, one second short of the 45 s
    // interval.
    w.Seconds(43.98f);
    EXPECT_FALSE(w.ads->IsTimerAD());
    EXPECT_FALSE(AfterLevel(*w.ads, 3, true));
    w.Seconds(0.04f);
    EXPECT_TRUE(w.ads->IsTimerAD());

    // Off-step in game, then a menu button: each shown on the flag, which each clears.
    EXPECT_TRUE(AfterLevel(*w.ads, 3, true));
    EXPECT_FALSE(w.ads->IsTimerAD());
    EXPECT_FALSE(AfterLevel(*w.ads, 3, false));

    // After level 40 the next interval is band 2's 50 s.
    w.Seconds(44.0f);
    // A menu show needs the flag, hence the 44 s wait before it. The level finished at this show
    // picks the next interval: 40 lies in band 2, so the flag is due at 49 s, between the 48.9 s
    // and 49.1 s tried below.
    ASSERT_TRUE(AfterLevel(*w.ads, 40, false));
    w.Seconds(48.9f);
    EXPECT_FALSE(w.ads->IsTimerAD());
    w.Seconds(0.2f);
    EXPECT_TRUE(w.ads->IsTimerAD());
}

// The flag rises one second early, so an interval of 1 is due after 0 s, at once. Zero and
// negative intervals start no count, and the flag stays down however long one waits.
TEST(AdsPacing, IntervalsOfOneZeroAndLess) {
    struct Case {
        int32_t interval;
        bool flagAtOnce;
    };
    for (const Case c : {Case{1, true}, Case{0, false}, Case{-3, false}}) {
        SCOPED_TRACE(c.interval);
        AdsWorld w;
        // Level 2 lies in band 0, so just the first entry is under test.
        w.ads->SettingTimeNormal = {c.interval, 45, 50, 55, 55};
        ASSERT_TRUE(AfterLevel(*w.ads, 2, true));
        EXPECT_EQ(w.ads->IsTimerAD(), c.flagAtOnce);
        w.Seconds(120.0f);
        EXPECT_EQ(w.ads->IsTimerAD(), c.flagAtOnce);
        EXPECT_EQ(AfterLevel(*w.ads, 3, false), c.flagAtOnce) << "menus show only on the flag";
    }
}

TEST(AdsPacing, StepsOfZeroOneAndMinusOne) {
    struct Case {
        int32_t step;
        std::vector<bool> shownAfter15To18;
    };
    for (const Case& c :
         {Case{0, {true, false, false, false}}, Case{1, {true, true, true, true}},
          Case{-1, {true, true, true, true}}, Case{3, {true, false, false, true}}}) {
        SCOPED_TRACE(c.step);
        AdsWorld w;
        // Levels 15 to 18 lie in band 1, so the second entry is the one that counts. Steps are
        // taken from the band's first level: step 3 shows after 15 and 18, and step 0 after 15
        // alone.
        w.ads->SettingPlay = {2, c.step, 2, 2, 2};
        w.ads->SettingTimeNormal = {45, 0, 50, 55, 55};  // no interval flag from these shows
        std::vector<bool> shown;
        for (int level = 15; level <= 18; ++level) shown.push_back(AfterLevel(*w.ads, level, true));
        EXPECT_EQ(shown, c.shownAfter15To18);
    }
    EXPECT_TRUE(AdsManager::checkCountLevelShowAds(7, 0, 7));
    EXPECT_FALSE(AdsManager::checkCountLevelShowAds(8, 0, 7));
    // The distance between these two levels is 2^32 - 1, which overflows 32 bits, so it has to be
    // worked out in a wider type.
    EXPECT_TRUE(AdsManager::checkCountLevelShowAds(INT32_MAX, -1, INT32_MIN));
}

TEST(AdsPacing, TheBandLookupFallsBackToBandZeroOutsideTheListedBands) {
    AdsWorld w;
    const std::vector<int32_t>& levels = w.ads->SettingLevel;
    struct Case {
        int level;
        int band;
    };
    // The cases sit on both sides of the band edges: 14 and 15, 34 and 35, 99 and 100. From 100 on
    // no band is listed, and the lookup returns 0.
    for (const Case c : {Case{1, 0}, Case{2, 0}, Case{14, 0}, Case{15, 1}, Case{34, 1}, Case{35, 2},
                         Case{60, 3}, Case{99, 3}, Case{100, 0}, Case{500, 0}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(w.ads->GetIndexLevel(c.level, levels), c.band);
    }
    // A shorter list is never read past its end.
    EXPECT_EQ(w.ads->GetIndexData(70, {1, 2}), 0);
    EXPECT_EQ(w.ads->GetIndexLevel(1, {1, 2}), 0);
}

TEST(AdsPacing, TheResumeTimerCountsDownInItsLogAndRestartsFromTheTop) {
    AdsWorld w;
    EXPECT_TRUE(w.ads->isTimeAdResume);
    w.log.Clear();
    // The count starts at once: 4 is logged at 0 s and 3 at 1 s, then the restart at 1.5 s begins
    // with 4 again and reaches 0 four seconds later.
    w.ads->RunTimerResumeAds();
    EXPECT_FALSE(w.ads->isTimeAdResume);
    EXPECT_EQ(w.Logged("TIME: 5"), 1u);
    w.Seconds(1.5f);
    w.ads->RunTimerResumeAds();  // mid-count: from 5 again
    w.Seconds(3.98f);
    EXPECT_FALSE(w.ads->isTimeAdResume) << "4 s after the restart, not after the first start";
    w.Seconds(0.04f);
    EXPECT_TRUE(w.ads->isTimeAdResume);
    // Three seconds past the end show that the count stops at 0 and adds no further lines.
    w.Seconds(3.0f);

    std::vector<std::string> countdown;
    for (const auto& line : w.log.Lines())
        if (line.text.rfind("ADTIME Resume: ", 0) == 0) {
            EXPECT_EQ(line.level, Engine::LogLevel::Error);
            // 15 is the length of the prefix matched above, so the bare number is left.
            countdown.push_back(line.text.substr(15));
        }
    EXPECT_EQ(countdown, (std::vector<std::string>{"4", "3", "4", "3", "2", "1", "0"}));
}

TEST(AdsPacing, ConvertStringToIntParsesWholeNumbersAndRejectsTheRest) {
    struct Good {
        const char* text;
        std::vector<int32_t> list;
    };
    // Blanks around a number and a single sign are accepted, and both ends of the 32-bit range
    // fit. The lowest value is written as a subtraction because 2147483648 is no int literal.
    for (const Good& c :
         {Good{"45,45,50,55,55", {45, 45, 50, 55, 55}}, Good{" 45, 45 ,50\t", {45, 45, 50}},
          Good{"7", {7}}, Good{"-3,+4", {-3, 4}},
          Good{"2147483647,-2147483648", {2147483647, -2147483647 - 1}}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AdsManager::ConvertStringToInt(c.text), c.list);
    }
    // One bad entry rejects the whole text. 2147483648 is one above the highest value and must
    // throw, not wrap round to a negative number.
    for (const char* bad :
         {"", "1,,2", ",1", "1,", "1, x", "2147483648", "1.5", "+-1", "- 1", "0x10", "12a"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(AdsManager::ConvertStringToInt(bad), PluginManager::RemoteValueError);
    }
}

// RecallADTime stops a running timer once. The call made while adverts are removed does nothing
// and doesn't use up that one time, so the second call still stops the timer and the third leaves
// the new one running.
TEST(AdsPacing, RemovedAdvertsKeepTheStartupFromStoppingATimer) {
    AdsWorld w;
    ASSERT_TRUE(AfterLevel(*w.ads, 2, true));
    ASSERT_TRUE(w.ads->IsIntervalTimerRunning());
    AdsWorld::SetRemoveAds(true);
    w.ads->RecallADTime();
    EXPECT_TRUE(w.ads->IsIntervalTimerRunning());
    AdsWorld::SetRemoveAds(false);
    w.ads->RecallADTime();
    EXPECT_FALSE(w.ads->IsIntervalTimerRunning());
    ASSERT_TRUE(AfterLevel(*w.ads, 4, true));
    w.ads->RecallADTime();  // only once per run
    EXPECT_TRUE(w.ads->IsIntervalTimerRunning());
}

}  // namespace
