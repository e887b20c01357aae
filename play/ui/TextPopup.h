#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/tween.h"
#include "platform/widgets/Label.h"

namespace Item {

// The praise popup: pops in, drifts up and fades out, then waits at its resting place
// (local origin of its parent). With reduced motion it only shows and fades.
class TextPopup : public Engine::Component {
public:
    Engine::Ref<Engine::Label> text;
    Engine::Ref<Engine::TweenScale> scale;  // the pop-in
    Engine::Ref<Engine::TweenAlpha> alpha;  // the fade-out
    std::vector<Engine::Color> colorList;
    Engine::Vec3 tmp;  // x: largest sideways drift, y: mean rise

    void Show(const std::string& s);

private:
    void Drift();
    void End();
    bool still_ = false;
};

}  // namespace Item
