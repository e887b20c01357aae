// The sandbox advertising service: fills, failures, full-screen cards and the banner.
#include "sandbox/ads/SandboxAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/widgets/Layout.h"
#include "platform/widgets/Widget.h"
#include "sandbox/ads/SandboxAppOpenAds.h"

namespace {

using Sandbox::SandboxAds;

// One world with both advert services on a shared stage, all driven by hand: nothing moves until
// Seconds steps the world. The members are built in the order declared, so the world must stay
// before the stage and the stage before the services that hold it.
struct Rig {
    explicit Rig(Sandbox::SandboxSettings s = Quick()) : ads(stage, s), appOpen(stage, s) {}
    // Short delays keep the tests to a few steps: 0.1 s is five steps of 0.02 s. Fields not set
    // here, such as the watch time, keep their defaults.
    static Sandbox::SandboxSettings Quick() {
        Sandbox::SandboxSettings s;
        s.initialiseDelay = 0.1f;
        s.interstitial.latency = s.rewarded.latency = s.banner.latency = 0.1f;
        s.appOpen.latency = 0.1f;
        return s;
    }
    void Seconds(float s) {
        // Adding 0.5 before the cast rounds to the nearest step, so float error in 0.06 / 0.02
        // cannot turn 3 steps into 2.
        for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) world.Step(0.02f);
    }
    Engine::World world;
    Sandbox::Stage stage{world};
    SandboxAds ads;
    Sandbox::SandboxAppOpenAds appOpen;
};

// The handlers write fills and failures to one list, so the final comparison checks their order
// too.
TEST(SandboxAds, LoadsFillAfterTheLatencyOrFailWithANamedCode) {
    Rig rig;
    std::vector<std::string> events;
    rig.ads.interstitial.loaded.Add(
        [&](const Platform::AdInfo& a) { events.push_back(a.adUnitId); });
    rig.ads.interstitial.loadFailed.Add([&](std::string_view, const Platform::AdError& e) {
        events.push_back(std::to_string(e.code) + " " + e.name);
    });
    rig.ads.Initialize();
    // Initialisation takes 0.1 s and no step has run yet. The refusal arrives as a failed load
    // with code -1, the first entry in the list.
    rig.ads.LoadInterstitial("early");  // before initialisation: refused
    rig.Seconds(0.2f);
    ASSERT_TRUE(rig.ads.IsInitialized());
    rig.ads.LoadInterstitial("inter");
    EXPECT_FALSE(rig.ads.IsInterstitialReady("inter")) << "not at once";
    // Three steps, 0.06 s, are less than the 0.1 s latency; the next three bring it to 0.12 s and
    // the advert is ready.
    rig.Seconds(0.06f);
    EXPECT_FALSE(rig.ads.IsInterstitialReady("inter"));
    rig.Seconds(0.06f);
    EXPECT_TRUE(rig.ads.IsInterstitialReady("inter"));
    // A rewarded load runs alongside; its result must not appear among the interstitial's events.
    rig.ads.LoadRewarded("r");
    // The settings are live: a fail code set now turns the next interstitial load into a failure.
    // The advert already filled can still be shown and closed first.
    rig.ads.Settings().interstitial.failCode = -1009;
    rig.ads.ShowInterstitial("inter");
    rig.ads.CloseFullScreen();
    rig.ads.LoadInterstitial("inter");
    rig.Seconds(0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"-1 UNSPECIFIED", "inter", "-1009 NO_NETWORK"}));
}

// Each load adds F for a fill or - for a failure, giving a string to compare between runs. The
// same seed must repeat it and another seed must change it.
TEST(SandboxAds, TheFillRateDrawsFromTheSeed) {
    auto fills = [](uint32_t seed) {
        Sandbox::SandboxSettings s = Rig::Quick();
        s.seed = seed;
        s.rewarded.fillRate = 0.5;
        // A new rig for each call starts the draws from the seed again.
        Rig rig(s);
        std::string outcome;
        rig.ads.rewarded.loaded.Add([&](const Platform::AdInfo&) { outcome += 'F'; });
        rig.ads.rewarded.loadFailed.Add([&](std::string_view, const Platform::AdError& e) {
            EXPECT_EQ(e.name, "NO_FILL");
            outcome += '-';
        });
        rig.ads.Initialize();
        rig.Seconds(0.2f);
        for (int i = 0; i < 40; ++i) {
            rig.ads.LoadRewarded("r");
            // Six steps, 0.12 s, outlast the latency, so each load is settled before the next
            // begins.
            rig.Seconds(0.12f);
            // A filled advert is shown and closed so that the next turn loads afresh; after a
            // failure there is nothing to show.
            if (rig.ads.IsRewardedReady("r")) {
                rig.ads.ShowRewarded("r");
                rig.ads.CloseFullScreen();
            }
        }
        return outcome;
    };
    const std::string a = fills(7);
    EXPECT_EQ(a, fills(7));
    EXPECT_NE(a, fills(8));
    // Both outcomes must occur, or equal strings would say nothing about the draws.
    EXPECT_NE(a.find('F'), std::string::npos);
    EXPECT_NE(a.find('-'), std::string::npos);
}

TEST(SandboxAds, AFullScreenAdvertTakesEveryPressAndItsCloseButtonShowsLate) {
    Rig rig;
    std::vector<std::string> events;
    auto record = [&](const char* name) {
        // The returned handler outlives this call, so it copies the name and refers only to the
        // list, which lasts for the whole test.
        return [&events, name](const Platform::AdInfo&) { events.push_back(name); };
    };
    rig.ads.interstitial.displayed.Add(record("displayed"));
    rig.ads.interstitial.revenuePaid.Add(record("paid"));
    rig.ads.interstitial.hidden.Add(record("hidden"));
    rig.ads.Initialize();
    rig.Seconds(0.2f);
    rig.ads.LoadInterstitial("inter");
    rig.Seconds(0.2f);
    rig.ads.ShowInterstitial("inter");
    EXPECT_TRUE(events.empty()) << "events come on a later frame, not inside the call";
    rig.Seconds(0.04f);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "paid"}));

    // Anywhere on the screen the card is what the pointer hits.
    for (const Engine::Vec2 p :
         {Engine::Vec2{0, 0}, Engine::Vec2{-350, -630}, Engine::Vec2{350, 630}}) {
        Engine::Widget* hit = Engine::Widgets::HitTest(rig.world, p);
        ASSERT_TRUE(hit);
        // A press may land on the card itself or on something lying on it, so the parent's name
        // counts as well.
        EXPECT_TRUE(hit->GetObject().Name() == Sandbox::kCardName ||
                    hit->GetObject().Parent()->Name() == Sandbox::kCardName);
    }
    Engine::Object* close = rig.world.FindObject(Sandbox::kCloseButtonName);
    ASSERT_TRUE(close);
    // The button exists from the start and is only inactive, which is why it can be found before
    // it shows.
    EXPECT_FALSE(close->ActiveSelf());
    rig.Seconds(3.0f);
    EXPECT_TRUE(close->ActiveSelf());
    rig.ads.CloseFullScreen();
    // Closing reports like showing: the hidden event needs a step or two after the call.
    rig.Seconds(0.04f);
    EXPECT_EQ(events.back(), "hidden");
    EXPECT_FALSE(rig.ads.ShowingFullScreen());
}

// The watch time is the default, and the two runs lie on either side of it: 5.1 s earns the
// reward, 4.8 s does not.
TEST(SandboxAds, ARewardComesOnlyWhenWatchedToTheEnd) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched);
        Rig rig;
        int rewards = 0;
        rig.ads.rewarded.rewardReceived.Add([&](const Platform::AdInfo&) { ++rewards; });
        rig.ads.Initialize();
        rig.Seconds(0.2f);
        rig.ads.LoadRewarded("r");
        rig.Seconds(0.2f);
        rig.ads.ShowRewarded("r");
        rig.Seconds(watched ? 5.1f : 4.8f);
        rig.ads.CloseFullScreen();
        // The extra second after closing would bring out a reward that came late or twice.
        rig.Seconds(1.0f);
        EXPECT_EQ(rewards, watched ? 1 : 0);
    }
}

TEST(SandboxAds, TheBannerStaysAcrossSceneLoadsAndTheLayoutLeavesItRoom) {
    Rig rig;
    Engine::Anchor* bottom = nullptr;  // a bottom bar of the game, like the palette
    rig.world.RegisterScene("a", [](Engine::World& w) { w.CreateObject("A"); });
    // The bar exists only once scene b is built, so the pointer stays null until then and is
    // checked before use.
    rig.world.RegisterScene("b", [&bottom](Engine::World& w) {
        Engine::Object& bar = w.CreateObject("Bar");
        bottom = &bar.Add<Engine::Anchor>();
        bottom->side = Engine::Pivot::Bottom;
        bottom->offset = {0.0f, 50.0f};
    });
    rig.world.LoadScene("a");
    rig.ads.Initialize();
    rig.Seconds(0.2f);
    // A banner is created first and shown by a separate call. It is shown in scene a and must
    // still be there in scene b.
    rig.ads.CreateBanner("banner");
    EXPECT_FALSE(rig.ads.BannerVisible()) << "made hidden";
    rig.ads.ShowBanner("banner");
    rig.world.LoadScene("b");
    rig.Seconds(0.1f);
    EXPECT_TRUE(rig.ads.BannerVisible());
    // The world's origin is the middle of the screen, so its lower edge lies half the height below
    // zero.
    const float floor = -Engine::Widgets::ScreenSize(rig.world).y * 0.5f;
    ASSERT_TRUE(bottom);
    // The bar keeps its own offset of 50 above the banner's strip of 110, so it stands 160 above
    // the edge.
    EXPECT_FLOAT_EQ(bottom->GetObject().WorldPosition().y, floor + 110.0f + 50.0f);
    Engine::Object* banner = rig.world.FindObject("SandboxBanner");
    ASSERT_TRUE(banner);
    // Half of 110: the banner is placed by its middle.
    EXPECT_FLOAT_EQ(banner->WorldPosition().y, floor + 55.0f) << "the banner fills the strip";
    rig.ads.HideBanner("banner");
    EXPECT_FALSE(rig.ads.BannerVisible());
    rig.Seconds(0.04f);
    // The banner is hidden at once, but the layout gives the strip back only as steps run; then
    // just the offset of 50 is left.
    EXPECT_FLOAT_EQ(bottom->GetObject().WorldPosition().y, floor + 50.0f);
}

TEST(SandboxAppOpenAds, LoadsShowsAndTheFocusNotices) {
    Rig rig;
    std::vector<Platform::AppState> states;
    rig.appOpen.appStateChanged.Add([&](Platform::AppState s) { states.push_back(s); });
    rig.world.SetFocus(false);
    rig.world.SetFocus(false);  // no change, no notice
    rig.world.SetFocus(true);
    EXPECT_EQ(states, (std::vector<Platform::AppState>{Platform::AppState::Background,
                                                       Platform::AppState::Foreground}));

    std::shared_ptr<Platform::AppOpenAd> ad;
    rig.appOpen.Load("open", [&](std::shared_ptr<Platform::AppOpenAd> a, std::string_view) {
        // The loaded advert is handed over here, and its events are hooked up afterwards, before
        // Show.
        ad = std::move(a);
    });
    rig.Seconds(0.2f);
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    ad->presented.Add([&] { events.push_back("presented"); });
    ad->paid.Add([&](int64_t micros, std::string_view currency) {
        events.push_back(std::to_string(micros) + " " + std::string(currency));
    });
    ad->dismissed.Add([&] { events.push_back("dismissed"); });
    ad->Show();
    rig.Seconds(0.04f);
    EXPECT_TRUE(rig.appOpen.ShowingAd());
    ad.reset();  // the service keeps a shown advert alive
    rig.appOpen.CloseAd();
    rig.Seconds(0.04f);
    // Payment is reported before dismissal, with the default amount in micros and its currency.
    EXPECT_EQ(events, (std::vector<std::string>{"presented", "15000 USD", "dismissed"}));

    // A fail message is enough to make the next load fail. The same callback then gets no advert,
    // only the text.
    rig.appOpen.Settings().failMessage = "No fill.";
    std::string error;
    rig.appOpen.Load("open", [&](std::shared_ptr<Platform::AppOpenAd> a, std::string_view e) {
        EXPECT_FALSE(a);
        error = e;
    });
    rig.Seconds(0.2f);
    EXPECT_EQ(error, "No fill.");
}

}  // namespace
