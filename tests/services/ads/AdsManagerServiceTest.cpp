// The advert manager through the installed advertising service.
#include "services/ads/AdsManager.h"

#include <gtest/gtest.h>

#include "app/Services.h"
#include "tests/support/RecordingServices.h"

namespace {

using PluginManager::AdsManager;

// Keeps the answers in the order they come, so a test sees a missing or doubled one as well as a
// wrong one. The callback holds `this`: the object must stay in place for as long as the manager
// may answer.
struct Answers {
    std::vector<bool> got;
    std::function<void(bool)> Callback() {
        return [this](bool ok) { got.push_back(ok); };
    }
};

// With no service installed the two calls differ on purpose: true lets the game go on after an
// interstitial, while false withholds a reward nobody earned.
TEST(AdsManagerService, WithoutAServiceAnInterstitialLetsTheCallerGoOnAndARewardPaysNothing) {
    Engine::World world;
    auto& ads = world.CreateObject("AdsManager").Add<AdsManager>();
    Answers answers;
    ads.ShowInterstitial(true, true, answers.Callback());
    ads.ShowVideoReward(answers.Callback());
    EXPECT_EQ(answers.got, (std::vector<bool>{true, false}));
}

TEST(AdsManagerService, AnInstalledServiceShowsTheAdvertsAndTheRewardPaysOnce) {
    TestSupport::RecordingAds service;
    Answers answers;
    {
        // The install lasts to the end of this block; the checks after it rely on that.
        App::ServiceInstall install({.ads = &service});
        Engine::World world;
        auto& ads = world.CreateObject("AdsManager").Add<AdsManager>();
        ads.Max_Interstitial = "inter-unit";
        ads.Max_VideoReward = "reward-unit";
        // A duplicate neither answers nor pays twice.
        world.CreateObject("AdsManager2").Add<AdsManager>();

        ads.ShowInterstitial(false, false, answers.Callback());
        EXPECT_EQ(service.interstitials, std::vector<std::string>{"inter-unit"});

        ads.ShowVideoReward(answers.Callback());
        EXPECT_EQ(service.rewardedShown, std::vector<std::string>{"reward-unit"});
        EXPECT_EQ(answers.got, std::vector<bool>{true}) << "the reward waits for the advert";
        service.Answer(true);
        EXPECT_EQ(answers.got, (std::vector<bool>{true, true}));

        ads.ShowVideoReward(answers.Callback());
        service.Answer(false);  // closed before the reward
        // An advert closed early adds no answer at all, not a false one.
        EXPECT_EQ(answers.got, (std::vector<bool>{true, true}));
    }
    // Once the install ends the null service answers again.
    EXPECT_FALSE(Platform::Ads()->IsInitialized());
    EXPECT_FALSE(Platform::Ads()->IsRewardedReady("reward-unit"));
}

}  // namespace
