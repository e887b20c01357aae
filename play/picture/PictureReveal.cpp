/*
 * Renders a picture on a worker thread and swaps it into a sprite once it is ready. Show sizes the
 * image and starts the job, the Arrive sequence checks it once a frame, and Put fills the sprite
 * and starts the fade. The sprite itself is the state: while it is empty nothing counts as shown,
 * whatever the renderer's enabled flag says. Hide undoes all of this and also runs at the start of
 * each Show.
 */
#include "play/picture/PictureReveal.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "level/picture/PictureRender.h"
#include "platform/render/RenderSystem.h"

namespace Item {

void PictureReveal::Show(std::shared_ptr<const Data::VectorPicture> picture,
                         std::vector<Engine::Color> colours, bool calm) {
    // Runs even when there is nothing new to show, and stops a sequence still waiting for an
    // earlier drawing, which could otherwise land on top of this one.
    Hide();
    if (!picture || !face) return;
    const Picture::Framing frame = Picture::Framing::Of(*picture);
    // As many pixels as the picture covers on the screen once zoomed: sharp, and no more work.
    const int screenHeight = GetWorld().GetSystem<Engine::RenderSystem>().MainCanvas().Height();
    // The view is 2 * viewHalfHeight units high, so 1300 screen pixels at 6.5 make 100 pixels a
    // unit, and a frame 5 units wide is drawn at 500. The lower bounds keep a tiny canvas or view
    // height from upsetting the division.
    const float perUnit =
        static_cast<float>(std::max(screenHeight, 256)) / (2.0f * std::max(viewHalfHeight, 0.1f));
    pixels_ = std::clamp(static_cast<int>(std::ceil(frame.side * perUnit)), 64, maxPixels);
    // The thread keeps its own picture and colours: nothing it reads changes meanwhile.
    auto job = std::make_shared<std::future<Engine::Image>>(
        std::async(std::launch::async,
                   [picture, colours = std::move(colours), size = pixels_, paper = paper, frame] {
                       return Picture::Render(*picture, size, colours, paper, frame);
                   }));
    StartSequence(Arrive(std::move(job), {frame.centreX, frame.centreY, 0.0f}, frame.side, calm));
}

Engine::Sequence PictureReveal::Arrive(Job job, Engine::Vec3 centre, float side, bool calm) {
    // A wait of zero seconds only asks for the state, so the game's thread never blocks here, and
    // get() below finds the result ready.
    while (job->wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        co_await Engine::NextFrame{};
    Put(job->get(), centre, side, calm);
}

void PictureReveal::Put(const Engine::Image& image, Engine::Vec3 centre, float side, bool calm) {
    Engine::SpriteRenderer* renderer = face.Get();
    if (!renderer) return;
    // Pixels divided by side gives the density at which the image spans exactly `side` world
    // units: 500 pixels over 5 units is 100.
    renderer->sprite =
        Engine::Sprite::FromImage(image, {0.5f, 0.5f}, static_cast<float>(pixels_) / side);
    GetObject().SetWorldPosition(centre);
    Engine::TweenAlpha* tween = fade.Get();
    // Starts transparent only when a tween is there to raise the alpha; otherwise it would stay
    // invisible.
    renderer->color = {1.0f, 1.0f, 1.0f, calm || !tween ? 1.0f : 0.0f};
    // SetAside may have been called while the thread was drawing, so a late arrival respects it.
    renderer->SetEnabled(!aside_);
    if (tween && !calm) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

void PictureReveal::Hide() {
    // A drawing still on its thread is dropped; waiting for it ends with the sequence.
    StopAllSequences();
    if (Engine::TweenAlpha* tween = fade.Get()) tween->SetEnabled(false);
    if (Engine::SpriteRenderer* renderer = face.Get()) {
        renderer->SetEnabled(false);
        renderer->sprite = {};  // the texture goes with the level
    }
    pixels_ = 0;
}

void PictureReveal::SetAside(bool aside) {
    aside_ = aside;
    // The flag is kept even without a sprite, for Put to read later. The renderer is touched only
    // when it has something to show.
    if (Engine::SpriteRenderer* renderer = face.Get(); renderer && renderer->sprite)
        renderer->SetEnabled(!aside);
}

// Goes by the sprite, so it is true from the first moment of the fade and stays true while set
// aside.
bool PictureReveal::Shown() const {
    const Engine::SpriteRenderer* renderer = face.Get();
    return renderer && renderer->sprite;
}

float PictureReveal::Opacity() const {
    const Engine::SpriteRenderer* renderer = face.Get();
    return renderer && renderer->sprite ? renderer->color.a : 0.0f;
}

}  // namespace Item
