/*
 * Saves what a completed level earns and presents it. SaveCompletion stores the rewards; OnEnable
 * reports and shows the win, and looks at completion_ to tell whether they were stored already.
 * Once they are, the saved level is the one after the level completed, so replay steps back by one
 * and next leaves it alone. Both return to the heads-up panel before raising onPlay, and an earned
 * advert reward adds its coins and then leaves as next does.
 */
#include "play/ui/PanelWin.h"

#include "level/data/PictureName.h"

#include "frame/data/GameData.h"
#include "platform/engine/Log.h"
#include "play/snapshot/Library.h"
#include "play/ui/CoinFlight.h"
#include "play/ui/PanelGame.h"
#include "play/ui/PanelUnlock.h"
#include "play/ui/UI.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/HandleFireBase.h"

namespace UI_Panel {

namespace {

using PluginManager::AdsManager;
using PluginManager::HandleFireBase;

void Report(std::string_view event, std::string_view child) {
    if (HandleFireBase* analytics = HandleFireBase::Instance.Get())
        analytics->LogEventWithString(event, child);
}

// The pen that completing `level` unlocks, or -1.
int UnlockedPen(int level) {
    // Callers take 0 and up as a pen, so none has to be -1.
    return level == 10 ? 2 : level == 25 ? 5 : -1;
}

}  // namespace

void PanelWin::Awake() {
    if (Engine::Button* b = replayButton.Get()) b->onClick.Add(this, &PanelWin::OnReplayButton);
    if (Engine::Button* b = nextButton.Get()) b->onClick.Add(this, &PanelWin::OnNextButton);
    if (Engine::Button* b = watchClaimButton.Get())
        b->onClick.Add(this, &PanelWin::OnWatchClaimButton);
}

// Call it once per completion, as each call adds the coins again. For level 10 it unlocks pen 2,
// adds 10 coins and saves level 11.
void PanelWin::SaveCompletion(int level) {
    if (const int pen = UnlockedPen(level); pen >= 0) Data::GameData::SetPenUnlocked(pen);
    Data::GameData::AddCoin(kWinCoins);
    Data::GameData::SetLevel(level + 1);
}

int PanelWin::SavedLevel() const {
    return savedLevel ? savedLevel() : Data::GameData::Level();
}

void PanelWin::OnEnable() {
    // A completion in play was saved when it happened; otherwise the saved level (read within
    // the pack) names the level just completed.
    const bool saved = completion_ > 0;
    // Read before SaveCompletion below, which moves the saved level on; read after it, the report
    // and the picture would be those of the next level.
    const int level = saved ? completion_ : SavedLevel();
    Report(HandleFireBase::LEVEL_WIN, HandleFireBase::LevelChild(level));
    ShowPicture(level);
    if (const int pen = UnlockedPen(level); pen >= 0)
        if (PanelUnlock* unlock = pUnlock.Get()) {
            unlock->GetObject().SetActive(true);
            unlock->Unlock(pen);
        }
    // A completion already saved in play is skipped here, or its coins would be paid twice.
    if (!saved) SaveCompletion(level);
    for (const Engine::Ref<Engine::Tween>& tween : tweenList)
        if (Engine::Tween* t = tween.Get()) t->PlayForward();
    // The balance holds the win's coins on both paths, as Fly expects: with 50 before the win it
    // gets 60, and the flying coins count up from 50.
    if (Item::CoinFlight* flight = coins.Get()) flight->Fly(kWinCoins, Data::GameData::Coin());
}

void PanelWin::SetPraise(const std::string& term) {
    // An empty term puts the plain title back, so the praise of an earlier level does not stay.
    if (Engine::LocalizedLabel* label = title.Get())
        label->SetTerm(term.empty() ? "WIN_TITLE" : term);
}

// Rewinding here lets the next showing play its entrance from the start, and dropping the note
// gives the claim button its usual face again.
void PanelWin::OnDisable() {
    SetNoVideoNote(false);
    for (const Engine::Ref<Engine::Tween>& tween : tweenList)
        if (Engine::Tween* t = tween.Get()) {
            t->SetEnabled(false);
            t->ResetToBeginning();
        }
}

void PanelWin::ShowPicture(int level) {
    if (Engine::Label* label = pictureName.Get()) {
        // Stays empty when the level is outside the catalogue or its entry is null, which wipes
        // the name of the picture shown before.
        std::string name;
        if (lvData && level >= 1 && static_cast<size_t>(level) <= lvData->lvDataList.size())
            if (const auto& info = lvData->lvDataList[static_cast<size_t>(level - 1)])
                name = Data::PictureName(*info, GetWorld().FindSystem<Engine::Localisation>());
        label->SetText(name);
    }
    Engine::ImageWidget* image = picture.Get();
    if (!image) return;
    const Engine::Sprite snapshot = Data::Library::Instance()->S(level);
    if (snapshot)
        image->SetSprite(snapshot);
    else
        image->Clear();
    // The frame and the star take turns: one shows exactly when the other does not.
    if (Engine::Object* frame = image->GetObject().Parent()) frame->SetActive(bool(snapshot));
    if (Engine::Object* s = star.Get()) s->SetActive(!snapshot);
}

void PanelWin::WinAnim() {
    if (Engine::SkeletonAnimation* anim = winAnim.Get()) anim->SetAnimation(0, "Water", false);
}

void PanelWin::OnReplayButton() {
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowInterstitial(false, false, nullptr);
    // With level 7 just completed the saved level is 8, so 7 is stored. This comes before onPlay,
    // whose listeners play the saved level.
    Data::GameData::SetLevel(SavedLevel() - 1);
    BackToGame();
    onPlay();
    Report(HandleFireBase::LEVEL_REPLAY, HandleFireBase::LevelChild(Data::GameData::Level()));
}

void PanelWin::OnNextButton() {
    Engine::Log::Error("BAm NEXT");
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowInterstitial(true, true, nullptr);
    BackToGame();
    onPlay();
}

void PanelWin::OnWatchClaimButton() {
    AdsManager* ads = AdsManager::Instance.Get();
    // Without an adverts manager the player gets the same note as when no advert is ready.
    if (!ads) {
        SetNoVideoNote(true);
        return;
    }
    // The advert may answer after this panel is gone. False only ever means that no advert
    // became ready in the manager's wait; an advert closed early answers nothing.
    ads->ShowVideoReward([panel = Engine::Ref<PanelWin>(this)](bool rewarded) {
        PanelWin* p = panel.Get();
        if (!p) return;
        if (!rewarded) p->SetNoVideoNote(true);
        p->OnClaimResult(rewarded);
    });
}

void PanelWin::SetNoVideoNote(bool shown) {
    Engine::Object* note = noVideoNote.Get();
    // Without a note the claim face is left alone, as hiding it would leave the button blank.
    if (!note) return;
    note->SetActive(shown);
    for (const Engine::Ref<Engine::Object>& part : claimFace)
        if (Engine::Object* o = part.Get()) o->SetActive(!shown);
    // The earlier timer is dropped first, so a second press shows the note for its full two
    // seconds instead of being cut short by the first.
    CancelInvoke("NoVideo");
    if (shown) Invoke("NoVideo", kNoVideoSeconds, [this] { SetNoVideoNote(false); });
}

bool PanelWin::ShowsNoVideoNote() const {
    const Engine::Object* note = noVideoNote.Get();
    return note && note->ActiveSelf();
}

void PanelWin::OnClaimResult(bool rewarded) {
    // Without a reward the panel stays open, so the player can still claim, replay or go on.
    if (!rewarded) return;
    Data::GameData::AddCoin(kClaimCoins);
    OnNextButton();
    Report(HandleFireBase::VIDEO_REWARD, "CLAIM_COIN_WIN");
}

// This panel closes even when there is no heads-up panel to bring back.
void PanelWin::BackToGame() {
    GetObject().SetActive(false);
    if (Controller::UI* ui = Controller::UI::Instance.Get())
        if (PanelGame* game = ui->panelGame.Get()) game->GetObject().SetActive(true);
}

}  // namespace UI_Panel
