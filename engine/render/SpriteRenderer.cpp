/*
 * Keeps a renderer listed with the render system while enabled; disabling copes with the system
 * being gone.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/RenderSystem.h"

namespace Engine {

void SpriteRenderer::OnEnable() {
    GetWorld().GetSystem<RenderSystem>().Register(*this);
}

void SpriteRenderer::OnDisable() {
    if (auto* system = GetWorld().FindSystem<RenderSystem>()) system->Unregister(*this);
}

}  // namespace Engine
