#include "play/GameUtils.h"

#include "platform/render/SpriteRenderer.h"

namespace Core {

void GameUtils::SetScale(Engine::Object& t, Engine::Vec3 scale) {
    t.SetLocalScale(scale);
}

void GameUtils::SetRenderOrder(Engine::Object& t, int order) {
    if (auto* sprite = t.Get<Engine::SpriteRenderer>()) sprite->sortingOrder = order;
}

void GameUtils::SetColor(Engine::Object& t, Engine::Color color) {
    if (auto* sprite = t.Get<Engine::SpriteRenderer>()) sprite->color = color;
}

void GameUtils::SetScaleAndColor(Engine::Object& t, Engine::Vec3 scale, Engine::Color color) {
    SetScale(t, scale);
    SetColor(t, color);
}

}  // namespace Core
