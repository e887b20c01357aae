/*
 * Stores a component's enabled flag and tells the world about a change only if the component is
 * awake, fully created, not destroyed and on an active object; otherwise the flag just waits.
 */
#include "platform/engine/World.h"

namespace Engine {

Component::~Component() = default;

World& Component::GetWorld() const {
    return object_->GetWorld();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (destroyed_ || pendingCreation_ || !awoken_ || !object_->ActiveInHierarchy()) return;
    if (enabled)
        GetWorld().EnableComponent(this);
    else
        GetWorld().DisableComponent(this);
}

}  // namespace Engine
