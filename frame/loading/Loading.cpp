/*
 * Awake settles the frame rate and the version, then Start launches a sequence that moves the bar
 * in random steps and requests the next scene once progress reaches 0.9. The progress measures no
 * real work. An advert, when shown, jumps progress past that threshold and so ends the wait.
 */
#include "frame/loading/Loading.h"

#include <algorithm>

#include "frame/data/GameData.h"
#include "platform/app.h"
#include "platform/engine/Log.h"

namespace Controller {

using Data::GameData;

void Loading::Awake() {
    GetWorld().SetTargetFrameRate(60);
    version = Platform::App().version;
    std::erase(version, '.');
    if (version != GameData::Version()) {
        GameData::SetVersion(version);
        GameData::SetNewInstall(GameData::FirstPlay());
    }
}

void Loading::Start() {
    isShowADLoading = false;
    StartSequence(LoadingIEFake());
}

Engine::Sequence Loading::LoadingIEFake() {
    float progress = 0.0f;
    if (adverts) adverts->LoadAppOpenAd();
    // Read once before the loop, so a later change of the flag during loading has no effect on
    // this run.
    const bool openedBefore = GameData::OpenApp();
    for (;;) {
        if (progress >= 0.9f) {
            Engine::Log::Error(Engine::Str("LOADING: ", progress));
            homeLoad_ = GetWorld().LoadSceneAsync(kNextScene);
            co_await Engine::NextFrame{};
            co_return;
        }
        Engine::Random& random = GetWorld().GetRandom();
        const float wait = random.Range(0.1f, 0.2f);
        // Steps of 0.05 to 0.15 reach 0.9 after roughly 6 to 18 passes, so at 0.1 to 0.2 seconds
        // each the wait lasts about 0.6 to 3.6 seconds.
        progress += random.Range(0.05f, 0.15f);
        if (openedBefore && !isShowADLoading && adverts && adverts->IsAppOpenAdAvailable()) {
            adverts->ShowAppOpenAd();
            adverts->RestartResumeTimer();
            isShowADLoading = true;
            // The bar shows 0.99 for one more wait, then the next pass takes the load branch.
            progress = 0.99f;
        }
        float shown = std::clamp(progress, 0.0f, 1.0f);
        if (Engine::SpriteWidget* bar = fill.Get()) {
            bar->SetFillAmount(progress);
            shown = bar->FillAmount();
        }
        Engine::Log::Error(Engine::Str("LOADING 01: ", progress, "--------", shown));
        co_await Engine::Wait{wait};
    }
}

}  // namespace Controller
