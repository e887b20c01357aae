#pragma once

#include <string>
#include <string_view>

#include "frame/core/DontDestroy.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/tween.h"
#include "platform/widgets/Widget.h"

namespace Controller {

// A full-screen sheet of one colour, for fading the screen through it.
class FadeSheet : public Engine::Widget {
public:
    void Draw(Engine::UiCanvas& canvas, Engine::Color tint) override;
};

// Scene changes fade through the paper: the screen fades to it, the scene is replaced, and
// the new one fades in from it. Until the new scene shows, the fade owns every press. Placed once
// in the first scene; without it scenes change at once.
class SceneFade : public Core::DontDestroy<SceneFade> {
public:
    Engine::Ref<FadeSheet> sheet;           // on a child object that is an input layer
    Engine::Ref<Engine::TweenAlpha> tween;  // on the sheet's object
    float outSeconds = 0.12f;
    float inSeconds = 0.14f;
    // With reduced motion both halves are this much shorter.
    float calmShare = 0.5f;

    // Replaces the scene with `scene` after the fade out; at once when no fade is placed.
    static void Load(Engine::World& world, std::string_view scene);
    // A scene was just built: it fades in from the paper.
    static void Arrived();

    // A fade out or in is running.
    bool Fading() const;
    const std::string& Pending() const { return pending_; }

private:
    void FadeTo(std::string_view scene);
    void FadeIn();
    void OnFaded();
    float Seconds(float seconds) const;
    // Runs the sheet's tween from `from` to `to` over `seconds` (before the calm share).
    void Play(float from, float to, float seconds);
    // While the screen fades out and stays covered, the sheet owns every press.
    void TakeInput(bool take);

    enum class Phase { Idle, Out, Covered, In };
    Phase phase_ = Phase::Idle;
    std::string pending_;
};

}  // namespace Controller
