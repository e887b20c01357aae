#pragma once

#include <memory>
#include <string>

#include "frame/loading/LoadingAdverts.h"
#include "platform/engine/World.h"
#include "platform/names.h"
#include "platform/widgets/SpriteWidget.h"

namespace Controller {

// The loading screen: sets the frame rate, repeats the version bookkeeping (never touching
// FirstPlay, which only the root object clears), fills the bar with invented progress, may
// show an app-open advert to a returning player, then loads "home" in the background.
class Loading : public Engine::Component {
public:
    static constexpr const char* kNextScene = Names::kHomeScene;

    // Authored.
    Engine::Ref<Engine::SpriteWidget> fill;   // the bar; its fill amount shows progress
    std::shared_ptr<LoadingAdverts> adverts;  // none: no advert is asked for

    std::string version;  // the app's version text without dots
    bool isShowADLoading = false;

    void Awake() override;
    void Start() override;

    Engine::Sequence LoadingIEFake();

    // The home scene load once requested, for whoever waits on it.
    const std::shared_ptr<Engine::AsyncSceneLoad>& HomeLoad() const { return homeLoad_; }

private:
    std::shared_ptr<Engine::AsyncSceneLoad> homeLoad_;
};

}  // namespace Controller
