#include "app/DemoPlayer.h"

#include <string>

#include "platform/widgets.h"
#include "play/color/ColorItem.h"
#include "play/controller/GameController.h"
#include "play/ui/PanelWin.h"
#include "play/ui/UI.h"
#include "sandbox/ads/SandboxStage.h"
#include "sandbox/review/RatingDialog.h"

namespace App {

void DemoPlayer::Press(Engine::Vec2 screen) {
    heldAt_ = Engine::Widgets::ScreenToPointer(GetWorld(), screen);
    GetWorld().GetInput().PushPointerDown(heldAt_);
    holding_ = true;
}

void DemoPlayer::Release() {
    if (!holding_) return;
    GetWorld().GetInput().PushPointerUp(heldAt_);
    holding_ = false;
    waited_ = 0.0f;
}

void DemoPlayer::TapOn(const Engine::Object& widget) {
    const Engine::Vec3 p = widget.WorldPosition();
    Press({p.x, p.y});
    releaseNext_ = true;
}

void DemoPlayer::Update() {
    // A tap is a press one frame and the release the next.
    if (releaseNext_) {
        releaseNext_ = false;
        Release();
        return;
    }
    waited_ += GetWorld().GetTime().deltaTime;
    Controller::GameController* game = Controller::GameController::Instance.Get();
    Controller::UI* ui = Controller::UI::Instance.Get();
    if (!game || !ui) {
        // On the home screen: play, as a player would.
        const Engine::Object* play = GetWorld().FindObject("PlayButton");
        if (play && play->ActiveInHierarchy() && waited_ >= homeDelay) TapOn(*play);
        return;
    }

    // The store's rating dialog takes every press until it is answered: rate and go on.
    if (Sandbox::RatingDialog* dialog = GetWorld().FindActive<Sandbox::RatingDialog>()) {
        Release();
        if (waited_ < nextDelay) return;
        const Engine::Object* target =
            GetWorld().FindObject(dialog->Stars() == 0 ? "Star5" : "Submit");
        if (target) TapOn(*target);
        return;
    }
    // A full-screen advert takes all input: close it once its close button shows.
    if (Engine::Object* ads = GetWorld().FindObject(Sandbox::kStageName)) {
        Engine::Object* close =
            ads->Find(std::string(Sandbox::kCardName) + "/" + Sandbox::kCloseButtonName);
        if (close && close->ActiveInHierarchy()) {
            Release();
            if (waited_ >= nextDelay) TapOn(*close);
            return;
        }
    }

    UI_Panel::PanelWin* win = ui->panelWin.Get();
    if (win && win->GetObject().ActiveInHierarchy()) {
        Release();
        if (waited_ >= nextDelay && win->nextButton) TapOn(win->nextButton->GetObject());
        return;
    }
    if (ui->colorPicker && ui->colorPicker->ActiveInHierarchy()) {
        Release();
        if (waited_ < pickDelay || ui->colorItems.empty()) return;
        const auto& item = ui->colorItems[pick_++ % ui->colorItems.size()];
        if (item && item->GetObject().ActiveInHierarchy()) TapOn(item->GetObject());
        return;
    }
    if (game->win) {
        Release();
        return;
    }
    // The centre of the picture is free of widgets.
    if (!holding_) Press({0.0f, 0.0f});
}

}  // namespace App
