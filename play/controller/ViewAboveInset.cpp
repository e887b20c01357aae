#include "play/controller/ViewAboveInset.h"

#include <algorithm>

#include "platform/widgets/Widget.h"

namespace Controller {

namespace {
// However tall the inset, the view keeps some of the screen.
constexpr float kMinViewShare = 0.25f;
}  // namespace

void ViewAboveInset::Apply() {
    Engine::Camera* view = camera.Get();
    if (!view) return;
    Engine::World& world = GetWorld();
    const float height = Engine::Widgets::ScreenSize(world).y;
    const float inset = Engine::Widgets::BottomInset(world) + std::max(0.0f, reserve);
    const float share =
        height > 0.0f ? std::clamp(1.0f - inset / height, kMinViewShare, 1.0f) : 1.0f;
    view->viewport = {0.0f, 0.0f, 1.0f, share};
}

}  // namespace Controller
