/*
 * Wires the home buttons and carries out the moves to the game scene, settings, gallery and shop.
 * Start adds its handlers to this panel's buttons and also to the home buttons inside the gallery
 * and shop, so one press there both hides that panel and shows this one. Each missing reference is
 * skipped on its own.
 */
#include "menus/home/PanelHome.h"

#include "frame/fade/SceneFade.h"
#include "menus/gallery/PanelLevel.h"
#include "menus/home/PanelSetting.h"
#include "menus/shop/PanelShop.h"
#include "platform/widgets/PanelMotion.h"
#include "services/ads/AdsManager.h"

namespace UI_Panel {

namespace {

using PluginManager::AdsManager;

// Without an ads manager this does nothing, and callers carry on at once in either case, so
// opening a panel never depends on an ad.
void AskInterstitial() {
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowInterstitial(false, false, nullptr);
}

}  // namespace

void PanelHome::Awake() {
    GetWorld().SetTargetFrameRate(60);
}

void PanelHome::Start() {
    if (Engine::Button* b = settingButton.Get()) b->onClick.Add(this, &PanelHome::OnSettingButton);
    if (Engine::Button* b = playButton.Get()) b->onClick.Add(this, &PanelHome::OnPlayButton);
    if (Engine::Button* b = levelButton.Get()) b->onClick.Add(this, &PanelHome::OnLevelButton);
    if (Engine::Button* b = shopButton.Get()) b->onClick.Add(this, &PanelHome::OnShopButton);
    // The gallery and the shop only hide themselves; the way back to this panel is ours.
    if (PanelLevel* l = level.Get())
        if (Engine::Button* b = l->homeButton.Get())
            b->onClick.Add(this, &PanelHome::OnSubPanelClosed);
    if (PanelShop* s = shop.Get())
        if (Engine::Button* b = s->homeButton.Get())
            b->onClick.Add(this, &PanelHome::OnSubPanelClosed);
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowBanner();
}

void PanelHome::OnSettingButton() {
    AskInterstitial();
    if (PanelSetting* s = setting.Get()) s->GetObject().SetActive(true);
}

void PanelHome::OnPlayButton() {
    Controller::SceneFade::Load(GetWorld(), kGameScene);
}

void PanelHome::OnLevelButton() {
    AskInterstitial();
    Engine::PanelMotion::Hide(GetObject());
    // The scroller sizes its pool from the clip panel it finds in its Awake, so the gallery is
    // switched on before Initialize lays out the rows.
    if (PanelLevel* l = level.Get()) {
        l->GetObject().SetActive(true);
        l->Initialize();
    }
}

void PanelHome::OnShopButton() {
    AskInterstitial();
    Engine::PanelMotion::Hide(GetObject());
    if (PanelShop* s = shop.Get()) s->GetObject().SetActive(true);
}

void PanelHome::OnSubPanelClosed() {
    GetObject().SetActive(true);
}

}  // namespace UI_Panel
