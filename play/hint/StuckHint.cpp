/*
 * Runs two idle hints from one per-frame Update: a ghost pen that follows a list of dots, and a
 * single pulse of the palette. The clocks ghostTime_ and nudgeTime_ double as state, a negative
 * value meaning that hint is not running. Update steps the nudge before its early returns, so a
 * pulse under way still ends and puts the palette back when a press or a stage change stops the
 * idle count. Start has to record the ghost's sprite colours first, because fading scales those
 * recorded values.
 */
#include "play/hint/StuckHint.h"

#include <algorithm>

#include "frame/data/PlayOptions.h"
#include "platform/engine/Input.h"
#include "platform/widgets/Widget.h"
#include "play/color/ColorItem.h"
#include "play/ui/UI.h"

namespace Item {

namespace {

Engine::Vec3 Lerp(Engine::Vec3 a, Engine::Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Engine::Object* Picker() {
    Controller::UI* ui = Controller::UI::Instance.Get();
    return ui ? ui->colorPicker.Get() : nullptr;
}

}  // namespace

void StuckHint::Start() {
    parts_.clear();
    if (Engine::Object* g = ghost.Get()) {
        std::vector<Engine::SpriteRenderer*> found;
        g->GetAllInChildren(found, true);
        // The authored colour is kept beside the renderer, so a fade is computed from it and not
        // from the last faded value.
        for (Engine::SpriteRenderer* r : found) parts_.push_back({*r, r->color});
        g->SetActive(false);
    }
}

bool StuckHint::GhostShowing() const {
    const Engine::Object* g = ghost.Get();
    return ghostTime_ >= 0.0f && g && g->ActiveSelf();
}

void StuckHint::Update() {
    const float dt = GetWorld().GetTime().deltaTime;
    StepNudge(dt);
    const Controller::PlayView view = play ? play() : Controller::PlayView{};
    const Engine::Input& input = GetWorld().GetInput();
    const bool pressing = input.GetPointerDown() || input.GetPointerHeld() ||
                          input.GetKeyHeld(Engine::Key::Space) || input.AnyKeyThisFrame();
    if (!Controller::InPlay(view.stage) || !Data::PlayOptions::Hints() || pressing) {
        idle_ = 0.0f;
        HideGhost();
        return;
    }
    if (Controller::ColourPicked(view.stage)) {
        // A colour is picked: the next region's palette may nudge again.
        nudged_ = false;
        idle_ = 0.0f;
        return;
    }
    // The count goes on while the ghost shows. With the defaults a ghost lasts 1.4 + 0.5 = 1.9 s,
    // so the next one starts about 3.1 s after it fades, 5 s after the last start.
    idle_ += dt;
    if (ghostTime_ >= 0.0f) {
        StepGhost(dt);
        return;
    }
    if (idle_ < idleSeconds) return;
    // Reset even if nothing starts below, so a failed try (no dots, palette hidden) is repeated
    // after another full wait and not on the next frame.
    idle_ = 0.0f;
    if (!Controller::Filling(view.stage)) {
        StartGhost();
    } else if (!nudged_) {
        Engine::Object* picker = Picker();
        if (picker && picker->ActiveInHierarchy()) {
            nudged_ = true;
            // The resting scale is taken once, here; StepNudge multiplies this value, so the
            // growth does not build up from frame to frame.
            pickerScale_ = picker->LocalScale();
            nudgeTime_ = 0.0f;
        }
    }
}

void StuckHint::StartGhost() {
    Engine::Object* g = ghost.Get();
    if (!g || !nextDots) return;
    path_.clear();
    for (const auto& ref : nextDots(dotsShown))
        if (const Engine::Object* dot = ref.Get()) path_.push_back(dot->WorldPosition());
    if (path_.empty()) return;
    // A path of one dot sends StepGhost into its in-place branch.
    if (Data::PlayOptions::ReducedMotion()) path_.resize(1);
    // One pen at a time: the faint one stands in for the pen at rest until it fades.
    idlePen(false);
    ghostTime_ = 0.0f;
    // No real step is -1, so the StepGhost(0.0f) below is not skipped as a repeat and sets the
    // opening alpha in this same frame.
    ghostStep_ = -1;
    g->SetWorldPosition(path_.front());
    g->SetActive(true);
    StepGhost(0.0f);
}

void StuckHint::StepGhost(float dt) {
    Engine::Object* g = ghost.Get();
    if (!g) return;
    ghostTime_ += dt;
    const float total = glideSeconds + fadeSeconds;
    if (ghostTime_ >= total) {
        HideGhost();
        // Faded: the pen comes to rest where a hold will start.
        idlePen(true);
        return;
    }
    // Between steps the pose stays as it is, and the frame is left undrawn.
    const float rate = std::max(ghostStepsPerSecond, 1.0f);
    // With the defaults, step 5 shows time 1.25: over 12 dots that is 1.25 / 1.4 * 11 = 9.82, so
    // the pen stands 82% of the way from dot 9 to dot 10. Step 6 shows 1.5, already in the fade,
    // with alpha 0.45 * (1 - 0.1 / 0.5) = 0.36.
    const int step = static_cast<int>(ghostTime_ * rate);
    if (step == ghostStep_) return;
    ghostStep_ = step;
    const float shown = static_cast<float>(step) / rate;
    float alpha = ghostAlpha;
    if (path_.size() > 1) {
        const float t = std::min(shown / glideSeconds, 1.0f);
        const float at = t * static_cast<float>(path_.size() - 1);
        // Capped at the second last dot so that i + 1 exists; at t = 1 the fraction becomes 1 and
        // the pen lands on the last dot.
        const size_t i = std::min(static_cast<size_t>(at), path_.size() - 2);
        g->SetWorldPosition(Lerp(path_[i], path_[i + 1], at - static_cast<float>(i)));
    } else {
        // In place: fade in over the glide's time.
        alpha *= std::min(shown / std::max(glideSeconds, 0.01f), 1.0f);
    }
    if (shown > glideSeconds)
        alpha = ghostAlpha * (1.0f - (shown - glideSeconds) / std::max(fadeSeconds, 0.01f));
    SetGhostAlpha(alpha);
}

void StuckHint::HideGhost() {
    ghostTime_ = -1.0f;
    if (Engine::Object* g = ghost.Get()) g->SetActive(false);
}

void StuckHint::SetGhostAlpha(float alpha) {
    for (Part& part : parts_)
        if (Engine::SpriteRenderer* r = part.renderer.Get()) {
            r->color = part.color;
            r->color.a = part.color.a * std::clamp(alpha, 0.0f, 1.0f);
        }
}

void StuckHint::SetSwatchAlpha(float alpha) {
    if (const Controller::UI* ui = Controller::UI::Instance.Get())
        for (const auto& item : ui->colorItems)
            if (item)
                if (auto* widget = item->GetObject().Get<Engine::Widget>()) widget->alpha = alpha;
}

void StuckHint::StepNudge(float dt) {
    if (nudgeTime_ < 0.0f) return;
    Engine::Object* picker = Picker();
    nudgeTime_ += dt;
    const bool still = Data::PlayOptions::ReducedMotion();
    if (!picker || nudgeTime_ >= nudgeSeconds) {
        // The last step seldom falls exactly on the resting pose, so scale and swatches are put
        // back outright.
        if (picker) picker->SetLocalScale(pickerScale_);
        if (still) SetSwatchAlpha(1.0f);
        nudgeTime_ = -1.0f;
        return;
    }
    // Up and back once; with reduced motion the swatches dim and come back instead.
    const float t = nudgeTime_ / nudgeSeconds;
    // A triangle from 0 to 1 and back: a quarter of the way through, wave is 0.5 and a nudgeScale
    // of 1.12 gives a scale of 1.06.
    const float wave = t < 0.5f ? t * 2.0f : (1.0f - t) * 2.0f;
    if (still)
        SetSwatchAlpha(1.0f - 0.55f * wave);
    else
        picker->SetLocalScale(pickerScale_ * (1.0f + (nudgeScale - 1.0f) * wave));
}

}  // namespace Item
