/*
 * Compares the stage of play with the steps already done, each frame, and shows the hint that
 * fits. Start copies the saved flags into done_; Update first marks the steps the player has just
 * taken, then passes what should show to ShowOnly. Outside play all three hints are hidden and no
 * step is marked.
 */
#include "play/ui/Hints.h"

#include "frame/data/GameData.h"
#include "play/ui/UI.h"

namespace Item {

namespace {

void SetShown(const Engine::Ref<Engine::Object>& hint, bool shown) {
    // SetActive is called only on a change, as this runs every frame.
    if (Engine::Object* o = hint.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

// These words key the saved flags: change one and a hint already finished comes back.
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
    // A step's condition can hold for many frames; this keeps the store to one write.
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
    const Controller::PlayView view = play ? play() : Controller::PlayView{};
    const Controller::UI* ui = Controller::UI::Instance.Get();
    if (!Controller::InPlay(view.stage)) {
        ShowOnly(false, false, false);
        return;
    }
    const bool palette = ui && ui->colorPicker && ui->colorPicker->ActiveInHierarchy();
    const bool fill = Controller::Filling(view.stage);
    const bool picked = Controller::ColourPicked(view.stage);
    // A step taken ends its hint, whether or not it was showing.
    if (view.tapping && !fill && view.dotsLeft > 0) SetDone(Step::Draw);
    if (picked) {
        SetDone(Step::Pick);
        // Painting needs a picked colour and a hold in the same frame, so a hold before the pick
        // leaves this hint to come.
        if (view.tapping) SetDone(Step::Paint);
    }

    // During a hold even an unfinished hint stays hidden.
    if (view.tapping) {
        ShowOnly(false, false, false);
        return;
    }
    ShowOnly(!fill && !IsDone(Step::Draw), fill && palette && !picked && !IsDone(Step::Pick),
             picked && !IsDone(Step::Paint));
}

void Hints::ShowOnly(bool draw, bool pick, bool paint) {
    SetShown(holdToDraw, draw);
    SetShown(pickColour, pick);
    SetShown(holdToPaint, paint);
    SetShown(pickReplaces, !pick);
}

}  // namespace Item
