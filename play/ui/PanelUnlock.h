#pragma once

#include <cstdint>

#include "platform/animation.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/widgets/Button.h"

namespace UI_Panel {

// Shows a pen that a finished level has just unlocked.
class PanelUnlock : public Engine::Component {
public:
    Engine::Ref<Engine::SkeletonAnimation> anim;  // optional
    Engine::Ref<Engine::Button> closeButton;

    void Awake() override;

    // Marks pen `id` owned and shows it. The caller shows the panel.
    void Unlock(int32_t id);
    void OnCloseButton();
};

}  // namespace UI_Panel
