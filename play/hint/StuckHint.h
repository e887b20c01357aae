#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"
#include "play/PlayStage.h"

namespace Item {

// Help for a player who is stuck. With no press for `idleSeconds` in the outline stage, a
// faint pen (the `ghost`, authored hidden) glides over the next few undrawn dots and fades,
// showing where to hold; it draws nothing and goes at the first press. While it shows, the
// drawing controller's pen is hidden; once it fades, that pen rests on the next dot. In the
// fill stage with no colour picked the palette nudges once per region. The hints setting
// switches both off; with reduced motion the ghost fades in and out on the next dot instead
// of gliding, and the swatches dim and come back instead of the palette growing.
class StuckHint : public Engine::Component {
public:
    Engine::Ref<Engine::Object> ghost;
    float idleSeconds = 5.0f;
    size_t dotsShown = 12;
    float glideSeconds = 1.4f;
    float fadeSeconds = 0.5f;
    float ghostAlpha = 0.45f;
    // The ghost moves and fades in steps: each step redraws its rectangle, so a smooth glide
    // would keep an idle screen drawing every frame.
    float ghostStepsPerSecond = 4.0f;
    float nudgeSeconds = 0.45f;
    float nudgeScale = 1.12f;
    // Read from the drawing controller, connected by the scene's author: the play as it
    // stands, and up to n of the dots still to draw, next first. Without them it never shows.
    std::function<Controller::PlayView()> play;
    std::function<std::vector<Engine::Ref<Engine::Object>>(size_t)> nextDots;
    // The pen at rest is to hide (false) while the ghost shows, and rest again (true).
    Engine::Signal<bool> idlePen;

    void Start() override;
    void Update() override;

    bool GhostShowing() const;
    bool Nudging() const { return nudgeTime_ >= 0.0f; }

private:
    void StartGhost();
    void StepGhost(float dt);
    void HideGhost();
    void SetGhostAlpha(float alpha);
    void StepNudge(float dt);
    void SetSwatchAlpha(float alpha);

    struct Part {
        Engine::Ref<Engine::SpriteRenderer> renderer;
        Engine::Color color;
    };
    std::vector<Part> parts_;
    std::vector<Engine::Vec3> path_;
    float idle_ = 0.0f;
    float ghostTime_ = -1.0f;  // below 0: no ghost
    int ghostStep_ = -1;       // the step on show
    float nudgeTime_ = -1.0f;  // below 0: no nudge
    bool nudged_ = false;      // the palette on offer has nudged
    Engine::Vec3 pickerScale_ = Engine::Vec3::One();
};

}  // namespace Item
