#pragma once

#include <future>
#include <memory>
#include <vector>

#include "level/data/VectorPicture.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/World.h"
#include "platform/image.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween.h"

namespace Item {

// The reward of a finished level: the dots give way to the picture drawn clean from the
// level's vectors in the colours painted. The drawing is laid over the dots in the world, on
// paper of the view's colour, and faded in, so the two cross-fade; a calm player gets it at
// once. It is drawn on a thread of its own, so the frame of the last dot never waits for it,
// and arrives a frame or two later. It stays until the next level is built, and steps aside
// while a snapshot is taken, so the gallery keeps the picture as the player drew it.
class PictureReveal : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> face;  // on this object; starts disabled
    Engine::Ref<Engine::TweenAlpha> fade;      // on this object; from 0 to 1
    // Sizes the drawing to the pixels it takes on the screen at the end of the zoom.
    Engine::Ref<Engine::Camera> view;
    float viewHalfHeight = 6.5f;  // the view's half height once the zoom ends
    int maxPixels = 2048;
    Engine::Color paper{1.0f, 1.0f, 1.0f, 1.0f};

    // Draws `picture` with fill layer i in `colours[i]` and fades it in once drawn (shown at
    // once when `calm`).
    void Show(std::shared_ptr<const Data::VectorPicture> picture,
              std::vector<Engine::Color> colours, bool calm);
    void Hide();
    // While a snapshot is taken the drawing is out of the view.
    void SetAside(bool aside);

    bool Shown() const;
    // 0 while hidden or still being drawn, 1 once fully in.
    float Opacity() const;
    // The pixels a side of the last drawing.
    int Pixels() const { return pixels_; }

private:
    using Job = std::shared_ptr<std::future<Engine::Image>>;
    Engine::Sequence Arrive(Job job, Engine::Vec3 centre, float side, bool calm);
    void Put(const Engine::Image& image, Engine::Vec3 centre, float side, bool calm);

    int pixels_ = 0;
    bool aside_ = false;
};

}  // namespace Item
