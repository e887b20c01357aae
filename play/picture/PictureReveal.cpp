#include "play/picture/PictureReveal.h"

#include <algorithm>
#include <cmath>

#include "level/picture/PictureRender.h"
#include "platform/render/Canvas.h"
#include "platform/render/RenderSystem.h"

namespace Item {

void PictureReveal::Show(const Data::VectorPicture& picture,
                         const std::vector<Engine::Color>& colours, bool calm) {
    Engine::SpriteRenderer* renderer = face.Get();
    if (!renderer) return;
    const Picture::Framing frame = Picture::Framing::Of(picture);
    // As many pixels as the picture covers on the screen once zoomed: sharp, and no more work.
    const int screenHeight = GetWorld().GetSystem<Engine::RenderSystem>().MainCanvas().Height();
    const float perUnit =
        static_cast<float>(std::max(screenHeight, 256)) / (2.0f * std::max(viewHalfHeight, 0.1f));
    pixels_ = std::clamp(static_cast<int>(std::ceil(frame.side * perUnit)), 64, maxPixels);
    const Engine::Image image = Picture::Render(picture, pixels_, colours, paper, frame);
    renderer->sprite =
        Engine::Sprite::FromImage(image, {0.5f, 0.5f}, static_cast<float>(pixels_) / frame.side);
    GetObject().SetWorldPosition({frame.centreX, frame.centreY, 0.0f});
    Engine::TweenAlpha* tween = fade.Get();
    renderer->color = {1.0f, 1.0f, 1.0f, calm || !tween ? 1.0f : 0.0f};
    renderer->SetEnabled(!aside_);
    if (tween && !calm) {
        tween->ResetToBeginning();
        tween->PlayForward();
    } else if (tween) {
        tween->SetEnabled(false);
    }
}

void PictureReveal::Hide() {
    if (Engine::TweenAlpha* tween = fade.Get()) tween->SetEnabled(false);
    if (Engine::SpriteRenderer* renderer = face.Get()) {
        renderer->SetEnabled(false);
        renderer->sprite = {};  // the texture goes with the level
    }
    pixels_ = 0;
}

void PictureReveal::SetAside(bool aside) {
    aside_ = aside;
    if (Engine::SpriteRenderer* renderer = face.Get(); renderer && renderer->sprite)
        renderer->SetEnabled(!aside);
}

bool PictureReveal::Shown() const {
    const Engine::SpriteRenderer* renderer = face.Get();
    return renderer && renderer->sprite;
}

float PictureReveal::Opacity() const {
    const Engine::SpriteRenderer* renderer = face.Get();
    return renderer && renderer->sprite ? renderer->color.a : 0.0f;
}

}  // namespace Item
