#pragma once

#include <array>
#include <functional>

#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/SpriteWidget.h"

namespace Sandbox {

// The store's in-app rating dialog, drawn over the game: five stars, "Not now" and, once a
// star is chosen, "Submit". It takes all input while it shows; the back key is "Not now". `closed`
// runs once with the stars given (0 for "Not now"), also when the dialog goes with its scene.
class RatingDialog : public Engine::Component {
public:
    static constexpr int kDepth = 900;  // above every panel of the game

    static RatingDialog& Open(Engine::World& world, std::function<void(int stars)> closed);

    int Stars() const { return stars_; }
    void Choose(int stars);
    void Submit();
    void NotNow();

    void OnDestroy() override;

private:
    void Close(int stars);

    std::function<void(int)> closed_;
    std::array<Engine::Ref<Engine::SpriteWidget>, 5> starFaces_;
    Engine::Ref<Engine::Button> submit_;
    int stars_ = 0;
};

}  // namespace Sandbox
