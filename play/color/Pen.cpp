/*
 * Tints the listed sprites, skipping empty references, and starts them black on Awake.
 */
#include "play/color/Pen.h"

namespace Item {

void Pen::Awake() {
    SetColor(kBlack);
}

void Pen::SetColor(Engine::Color color) {
    for (const auto& part : partColor)
        if (Engine::SpriteRenderer* sprite = part.Get()) sprite->color = color;
}

}  // namespace Item
