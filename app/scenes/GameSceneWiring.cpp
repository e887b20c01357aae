// How the game scene's parts meet. The drawing controller knows no panel and the panels know
// no controller: here the controller's announcements reach the game screen, the sounds and
// the services, and the screen's requests reach the controller. A listener is bound to the
// object whose work it does, so it goes when that object goes.
#include <algorithm>
#include <utility>

#include "app/scenes/GameScene.h"
#include "frame/data/GameData.h"
#include "frame/data/PlayOptions.h"
#include "frame/sound/Sound.h"
#include "level/data/PlayerLevels.h"
#include "play/color/ColorItem.h"
#include "play/controller/GameController.h"
#include "play/hint/StuckHint.h"
#include "play/picture/PictureReveal.h"
#include "play/snapshot/Library.h"
#include "play/ui/CoinFlight.h"
#include "play/ui/Hints.h"
#include "play/ui/PanelGame.h"
#include "play/ui/PanelWin.h"
#include "play/ui/UI.h"
#include "play/ui/WinPraise.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/HandleFireBase.h"
#include "services/review/InAppReview.h"

namespace App {

namespace {

using Controller::GameController;
using SoundManager::Sound;

// The play as the controller tells it now; nothing in play once the controller is gone.
std::function<Controller::PlayView()> ViewOf(GameController& game) {
    return [ref = Engine::Ref<GameController>(&game)] {
        const GameController* g = ref.Get();
        return g ? g->View() : Controller::PlayView{};
    };
}

// The review prompt after the levels the remote configuration names.
void MaybeAskForReview(int level) {
    const PluginManager::AdsManager* ads = PluginManager::AdsManager::Instance.Get();
    if (!ads) return;
    const auto& levels = ads->SettingShowRate;
    if (std::find(levels.begin(), levels.end(), level) != levels.end())
        if (Controller::InAppReview* review = Controller::InAppReview::Instance.Get())
            review->Review();
}

}  // namespace

void ConnectPlayServices(GameController& game) {
    using Data::PlayerLevels;
    using PluginManager::HandleFireBase;
    // A level of the player's own earns nothing and moves no progress; the pack's analytics
    // and review steps count pack levels only.
    game.levelLoaded.Add(
        [](int level) {
            if (PlayerLevels::IsPlayerLevel(level)) return;
            if (HandleFireBase* analytics = HandleFireBase::Instance.Get())
                analytics->LogEventWithString(HandleFireBase::LEVEL_PLAY,
                                              HandleFireBase::LevelChild(level));
        },
        &game);
    game.layerDone.Add([] { Sound::PlaySound(Sound::SoundData::DoneLayer, false, false); }, &game);
    // What completing a level earns is saved first: the review asks after the finished level.
    game.completed.Add(
        [](int level) {
            if (PlayerLevels::IsPlayerLevel(level)) return;
            UI_Panel::PanelWin::SaveCompletion(level);
            MaybeAskForReview(level);
        },
        &game);
    game.completed.Add([](int) { Sound::PlaySound(Sound::SoundData::Complete, false, false); },
                       &game);
}

namespace {

// `ownLevel`: the scene plays a level of the player's own, whose colours are the first entry
// of the screen's catalogue and whose completion has its own panel.
void ConnectScreen(GameController& game, Controller::UI& ui, bool ownLevel) {
    game.stageChanged.Add(&ui, &Controller::UI::OnStage);
    game.layerDone.Add([&ui] { ui.ShowTextPopup(); }, &ui);
    game.colourNeeded.Add(
        [&ui, ownLevel](int level, int id) { ui.SetColorItem(ownLevel ? 0 : level - 1, id); }, &ui);
    game.colourDropped.Add(
        [&ui] {
            if (Engine::Object* picker = ui.colorPicker.Get()) picker->SetActive(false);
        },
        &ui);
    game.comingSoon.Add(
        [&ui] {
            if (Engine::Object* panel = ui.panelComingSoon.Get()) panel->SetActive(true);
        },
        &ui);
    for (const Engine::Ref<Item::ColorItem>& item : ui.colorItems)
        if (item) item->onPick.Add(&game, &GameController::PickColor);

    if (UI_Panel::PanelGame* hud = ui.panelGame.Get()) {
        game.levelLoading.Add([hud](int) { hud->LoadLevel(); }, hud);
        hud->levelLimit = [ref = Engine::Ref<GameController>(&game)] {
            return ref ? ref->PlayableLimit() : 0;
        };
        hud->onUndo.Add(
            [&game] {
                game.BackStep();
                game.ignoreMouse = true;
            },
            &game);
        if (!ownLevel)
            hud->onQuickLevel.Add(
                [&game, &ui](int) {
                    if (Engine::Object* comingSoon = ui.panelComingSoon.Get())
                        comingSoon->SetActive(false);
                    game.LoadLevel();
                },
                &game);
    }

    if (UI_Panel::PanelWin* win = ui.panelWin.Get(); win && !ownLevel) {
        game.levelLoading.Add(
            [win](int) {
                win->ClearCompletion();
                win->SetPraise("");
            },
            win);
        game.completed.Add(
            [win, &game](int level) {
                win->SetCompletion(level);
                // Asked before this finish's snapshot joins the library.
                const Data::Library* library = Data::Library::Instance();
                const auto index = static_cast<size_t>(level - 1);
                const bool first =
                    !library || index >= library->sList.size() || !library->sList[index];
                win->SetPraise(UI_Panel::WinPraise(game.Run(), first));
            },
            win);
        if (Item::CoinFlight* flight = win->coins.Get())
            flight->landed.Add([] { Sound::PlaySound(Sound::SoundData::Coin, false, false); },
                               flight);
        game.won.Add(
            [&ui, win](int) {
                if (UI_Panel::PanelGame* hud = ui.panelGame.Get())
                    hud->GetObject().SetActive(false);
                win->GetObject().SetActive(true);
                win->WinAnim();
            },
            win);
        win->onPlay.Add([&game] { game.LoadLevel(); }, &game);
        win->savedLevel = [ref = Engine::Ref<GameController>(&game)] {
            return ref ? ref->SavedLevel() : Data::GameData::Level();
        };
    }

    if (Item::Hints* hints = ui.GetObject().GetInChildren<Item::Hints>(true))
        ConnectHints(*hints, game);
}

}  // namespace

void ConnectHints(Item::Hints& hints, GameController& game) {
    hints.play = ViewOf(game);
}

void ConnectStuckHint(Item::StuckHint& hint, GameController& game) {
    hint.play = ViewOf(game);
    hint.nextDots = [ref = Engine::Ref<GameController>(&game)](size_t count) {
        return ref ? ref->NextDots(count) : std::vector<Engine::Ref<Engine::Object>>{};
    };
    hint.idlePen.Add(&game, &GameController::ShowIdlePen);
}

void ConnectReveal(Item::PictureReveal& reveal, GameController& game) {
    game.levelLoading.Add([&reveal](int) { reveal.Hide(); }, &reveal);
    game.comingSoon.Add([&reveal] { reveal.Hide(); }, &reveal);
    game.snapshotting.Add(&reveal, &Item::PictureReveal::SetAside);
    game.completed.Add(
        [&reveal, &game](int) {
            const PathCreator::PathPlacer* builder = game.placer.Get();
            const auto& info = builder ? builder->lvDataInfo : nullptr;
            // A level that keeps no vectors stays in its dots.
            if (!info || !info->picture) return;
            std::vector<Engine::Color> colours;
            for (size_t i = 0; i < game.FillLayers().size(); ++i)
                colours.push_back(game.RegionColor(i));
            const bool calm = Data::PlayOptions::ReducedMotion();
            // Without the zoom the view stays as it was.
            if (calm)
                if (const Engine::Camera* camera = reveal.view.Get())
                    reveal.viewHalfHeight = camera->orthographicSize;
            reveal.Show(info->picture, std::move(colours), calm);
        },
        &reveal);
}

void ConnectGameScene(GameController& game, Controller::UI& ui) {
    ConnectScreen(game, ui, false);
}

void ConnectOwnLevelScene(GameController& game, Controller::UI& ui) {
    ConnectScreen(game, ui, true);
}

}  // namespace App
