/*
 * Marks a pen as owned while playing its animation, and hides the panel through its motion on
 * close.
 */
#include "play/ui/PanelUnlock.h"

#include <string>

#include "frame/data/GameData.h"
#include "platform/widgets/PanelMotion.h"

namespace UI_Panel {

void PanelUnlock::Awake() {
    if (Engine::Button* b = closeButton.Get()) b->onClick.Add(this, &PanelUnlock::OnCloseButton);
}

// Pen 5 needs an animation named "pen_5"; without a skeleton the pen is still saved.
void PanelUnlock::Unlock(int32_t id) {
    if (Engine::SkeletonAnimation* a = anim.Get())
        a->SetAnimation(0, "pen_" + std::to_string(id), true);
    // Owned, not chosen: the shop chooses.
    Data::GameData::SetPenUnlocked(id);
}

void PanelUnlock::OnCloseButton() {
    Engine::PanelMotion::Hide(GetObject());
}

}  // namespace UI_Panel
