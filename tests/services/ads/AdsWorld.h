/*
 * Builds an engine world around one advert manager and lets a test drive it frame by frame. The
 * sandbox service plays the adverts, while recording services keep what the manager sends to
 * remote configuration, analytics and attribution. A test sets its options, builds the world,
 * usually calls Ready, then acts on the manager and steps time before checking the log, the
 * overlay or the recorded answers. Service settings can also be changed between steps.
 */
#pragma once

// An advert manager in a stepped world, on the sandbox advertising service steered by the
// test, with recording remote configuration, analytics and attribution.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Services.h"
#include "frame/data/GameData.h"
#include "frame/data/StringHelper.h"
#include "frame/root/RootManager.h"
#include "platform/engine/World.h"
#include "platform/widgets/Button.h"
#include "sandbox/SandboxSettings.h"
#include "sandbox/ads/SandboxAds.h"
#include "sandbox/ads/SandboxStage.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/HandleFireBase.h"
#include "tests/support/AppSandbox.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingServices.h"

namespace AdsKit {

// Quick loads so a test reaches a ready advert in a few frames.
inline Sandbox::SandboxSettings QuickSettings() {
    Sandbox::SandboxSettings s;
    s.initialiseDelay = 0.02f;
    // The loop goes through pointers so that it changes the settings inside s and not copies. At
    // 0.02 s a frame, a load takes two frames and a rewarded advert is watched in fifty.
    for (Sandbox::FormatSettings* f : {&s.banner, &s.interstitial, &s.rewarded}) {
        f->latency = 0.04f;
        f->closeAfter = 1.0f;
        f->watchSeconds = 1.0f;
    }
    return s;
}

// Records each call of a callback, with the frame it came in.
struct Answers {
    std::vector<bool> got;
    std::vector<int64_t> frames;
    Engine::World* world = nullptr;
    // The callback points back to this object, which must stay in place and outlive it. The world
    // is looked up when the answer comes, so it may be set after the callback is made; without one
    // the frame is 0.
    std::function<void(bool)> Callback() {
        return [this](bool ok) {
            got.push_back(ok);
            frames.push_back(world ? world->GetTime().frameCount : 0);
        };
    }
};

class AdsWorld {
public:
    struct Options {
        Sandbox::SandboxSettings settings = QuickSettings();
        bool analyticsLogger = true;
        bool testAds = false;
    };

    AdsWorld() : AdsWorld(Options{}) {}
    // The static resume switch is set to 0 before anything else uses it, because a fetch in an
    // earlier test may have left it at 1. The comma expression then yields the stage for the SDK.
    explicit AdsWorld(Options options)
        : sdk((PluginManager::AdsManager::AdSetting_Resume = 0, stage), options.settings),
          install({.ads = &sdk,
                   .analytics = &analytics,
                   .attribution = &attribution,
                   .remoteConfig = &remote}) {
        world.Build([&] {
            if (options.testAds)
                world.CreateObject("RootManager").Add<PluginManager::RootManager>().isTestAD = true;
            if (options.analyticsLogger)
                world.CreateObject("HandleFireBase").Add<PluginManager::HandleFireBase>();
            Engine::Object& object = world.CreateObject("AdsManager");
            ads = &object.Add<PluginManager::AdsManager>();
            // The placement tests repeat these ids in their SDK calls and expected log lines, so a
            // change here has to be made there too.
            ads->Max_banner = "banner-unit";
            ads->Max_Interstitial = "inter-unit";
            ads->Max_VideoReward = "reward-unit";
            overlay = &world.CreateObject("_loadingAds", &object);
            Engine::Object& close = world.CreateObject("btn_X_ads", overlay);
            closeButton = &close.Add<Engine::Button>();
            ads->_loadingAds = Engine::Ref<Engine::Object>(overlay);
            ads->btn_X_ads = Engine::Ref<Engine::Button>(closeButton);
        });
        overlay->SetActive(false);
        answers.world = &world;
    }

    void Frame() { world.Step(Engine::Time::fixedDeltaTime); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) {
        // Rounding to the nearest frame matters because a float division can fall just below a
        // whole number: 28.98 s must give 1449 frames, not 1448.
        Frames(static_cast<int>(std::lround(s / Engine::Time::fixedDeltaTime)));
    }
    // Steps until the SDK has initialised and loaded the first adverts.
    void Ready() {
        // Ten frames cover the one frame start-up and the two frame loads. A failed assertion here
        // leaves only this function, so the calling test goes on.
        Seconds(0.2f);
        ASSERT_TRUE(sdk.IsInitialized());
    }
    bool OverlayShown() const { return overlay->ActiveSelf(); }
    size_t Logged(std::string_view text) const {
        size_t n = 0;
        for (const auto& line : log.Lines()) n += line.text == text ? 1 : 0;
        return n;
    }
    static void SetRemoveAds(bool removed) {
        Data::GameData::SetDataBool(Data::StringHelper::ISREMOVEADS, removed, "none");
    }

    // Members are built in this order and destroyed in reverse. The install holds the addresses of
    // the SDK and the three recorders, so it has to stay below them.
    TestSupport::AppSandbox app{"ads"};
    TestSupport::AssumeOnline online;
    TestSupport::LogCapture log;
    Engine::World world;
    Sandbox::Stage stage{world};
    Sandbox::SandboxAds sdk;
    TestSupport::RecordingRemoteConfig remote;
    TestSupport::RecordingAnalytics analytics;
    TestSupport::RecordingAttribution attribution;
    App::ServiceInstall install;
    PluginManager::AdsManager* ads = nullptr;
    Engine::Object* overlay = nullptr;
    Engine::Button* closeButton = nullptr;
    Answers answers;
};

}  // namespace AdsKit
