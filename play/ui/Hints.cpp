/*
 * Each frame Update compares the game's state with the steps already done, marks those the player
 * has just taken, and shows at most one hint. Start copies the saved flags into done_, and SetDone
 * changes both the copy and the store, so the two agree while the screen runs.
 */
#include "play/ui/Hints.h"

#include "frame/data/GameData.h"
#include "play/controller/GameController.h"
#include "play/ui/UI.h"

namespace Item {

namespace {

// Touches the object only when its state differs, as Update asks for the same state frame after
// frame.
void SetShown(const Engine::Ref<Engine::Object>& hint, bool shown) {
    if (Engine::Object* o = hint.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

std::string_view Child(Hints::Step step) {
    switch (step) {
        case Hints::Step::Draw:
            return "DRAW";
        case Hints::Step::Pick:
            return "PICK";
        case Hints::Step::Paint:
            return "PAINT";
    }
    return "";
}

}  // namespace

bool Hints::Done(Step step) {
    return Data::GameData::GetDataBool(kSavedKey, false, Child(step));
}

void Hints::SetDone(Step step) {
    // The conditions in Update stay true for many frames; this return keeps the store to one write
    // per step.
    if (IsDone(step)) return;
    done_[static_cast<int>(step)] = true;
    Data::GameData::SetDataBool(kSavedKey, true, Child(step));
}

void Hints::Start() {
    for (Step step : {Step::Draw, Step::Pick, Step::Paint})
        done_[static_cast<int>(step)] = Done(step);
    Update();
}

void Hints::Update() {
    using Controller::GameController;
    using Controller::Stat;
    const GameController* game = GameController::Instance.Get();
    const Controller::UI* ui = Controller::UI::Instance.Get();
    if (!game || !game->InPlay()) {
        ShowOnly(false, false, false);
        return;
    }
    const bool palette = ui && ui->colorPicker && ui->colorPicker->ActiveInHierarchy();
    // A step taken ends its hint, whether or not it was showing.
    if (game->isTapping && game->stat == Stat::Draw && game->DotsLeft() > 0) SetDone(Step::Draw);
    // A colour ready to fill proves the pick, and a hold on top of that proves the paint, so one
    // frame can finish both steps.
    if (game->stat == Stat::FillColor && game->canFillColor) {
        SetDone(Step::Pick);
        if (game->isTapping) SetDone(Step::Paint);
    }

    // No hint covers the picture during a hold, even one whose step is not done.
    if (game->isTapping) {
        ShowOnly(false, false, false);
        return;
    }
    const bool fill = game->stat == Stat::FillColor;
    ShowOnly(!fill && !IsDone(Step::Draw),
             fill && palette && !game->canFillColor && !IsDone(Step::Pick),
             fill && game->canFillColor && !IsDone(Step::Paint));
}

void Hints::ShowOnly(bool draw, bool pick, bool paint) {
    SetShown(holdToDraw, draw);
    SetShown(pickColour, pick);
    SetShown(holdToPaint, paint);
    // Shown whenever the pick hint is not, including outside play.
    SetShown(pickReplaces, !pick);
}

}  // namespace Item
