/*
 * Restarts the listed tweens when the object is enabled; when it is disabled, each is stopped and
 * then rewound, and empty references are skipped.
 */
#include "menus/home/Entrance.h"

namespace UI_Panel {

void Entrance::OnEnable() {
    for (const Engine::Ref<Engine::Tween>& tween : tweens)
        if (Engine::Tween* t = tween.Get()) {
            t->ResetToBeginning();
            t->PlayForward();
        }
}

void Entrance::OnDisable() {
    for (const Engine::Ref<Engine::Tween>& tween : tweens)
        if (Engine::Tween* t = tween.Get()) {
            t->SetEnabled(false);
            t->ResetToBeginning();
        }
}

}  // namespace UI_Panel
