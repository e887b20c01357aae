#pragma once

#include "platform/engine/World.h"
#include "platform/names.h"
#include "platform/widgets/Button.h"

namespace UI_Panel {

class PanelLevel;
class PanelSetting;
class PanelShop;

// The home panel: play enters the game scene; settings opens its window over this panel;
// levels and shop swap this panel for the gallery or the shop, and their home buttons bring
// it back. The three menu buttons ask for an interstitial first; the banner shows at start.
class PanelHome : public Engine::Component {
public:
    static constexpr const char* kGameScene = Names::kGameScene;

    Engine::Ref<Engine::Button> settingButton;
    Engine::Ref<Engine::Button> playButton;
    Engine::Ref<Engine::Button> levelButton;
    Engine::Ref<Engine::Button> shopButton;
    Engine::Ref<PanelSetting> setting;
    Engine::Ref<PanelLevel> level;
    Engine::Ref<PanelShop> shop;

    void Awake() override;
    void Start() override;

    void OnSettingButton();
    void OnPlayButton();
    void OnLevelButton();
    void OnShopButton();
    // The gallery or the shop closed.
    void OnSubPanelClosed();
};

}  // namespace UI_Panel
