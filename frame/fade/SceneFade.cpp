#include "frame/fade/SceneFade.h"

#include "frame/data/PlayOptions.h"
#include "platform/widgets/InputLayer.h"
#include "platform/widgets/UiCanvas.h"

namespace Controller {

void FadeSheet::Draw(Engine::UiCanvas& canvas, Engine::Color tint) {
    canvas.FillRect(ScreenRect(), tint);
}

void SceneFade::Load(Engine::World& world, std::string_view scene) {
    SceneFade* fade = Existing();
    if (!fade || !fade->sheet || !fade->tween) {
        world.LoadScene(scene);
        return;
    }
    fade->FadeTo(scene);
}

void SceneFade::Arrived() {
    if (SceneFade* fade = Existing()) fade->FadeIn();
}

bool SceneFade::Fading() const {
    return phase_ != Phase::Idle;
}

void SceneFade::TakeInput(bool take) {
    sheet->raycastTarget = take;
    if (auto* layer = sheet->GetObject().Get<Engine::InputLayer>()) layer->SetEnabled(take);
}

float SceneFade::Seconds(float seconds) const {
    return Data::PlayOptions::ReducedMotion() ? seconds * calmShare : seconds;
}

void SceneFade::FadeTo(std::string_view scene) {
    pending_ = std::string(scene);
    // A second request while the screen fades out only changes where it goes.
    if (phase_ == Phase::Out || phase_ == Phase::Covered) return;
    const float from = phase_ == Phase::In ? sheet->alpha : 0.0f;
    phase_ = Phase::Out;
    sheet->GetObject().SetActive(true);
    TakeInput(true);
    Play(from, 1.0f, outSeconds);
}

void SceneFade::FadeIn() {
    if (phase_ == Phase::Out || phase_ == Phase::In || !tween || !sheet) return;
    // A scene loaded without a fade out (the first menu after loading) comes up from the
    // paper too.
    phase_ = Phase::In;
    sheet->GetObject().SetActive(true);
    // The new scene is there to be pressed as soon as it shows.
    TakeInput(false);
    sheet->alpha = 1.0f;
    Play(1.0f, 0.0f, inSeconds);
}

void SceneFade::Play(float from, float to, float seconds) {
    Engine::TweenAlpha& t = *tween;
    t.from = from;
    t.to = to;
    t.duration = Seconds(seconds);
    t.onFinished.Add(this, &SceneFade::OnFaded);
    t.ResetToBeginning();
    t.PlayForward();
}

void SceneFade::OnFaded() {
    if (phase_ == Phase::Out) {
        // Covered: the scene is replaced at the end of this frame and, built, fades in.
        phase_ = Phase::Covered;
        Engine::World& world = GetWorld();
        world.LoadScene(pending_);
        // The new scene says when it is built; one that does not (or no scene at all, which
        // the load logs) is uncovered a frame later all the same.
        Invoke("Uncover", 0.0f, [this] {
            if (phase_ == Phase::Covered) FadeIn();
        });
        return;
    }
    if (phase_ == Phase::In) {
        phase_ = Phase::Idle;
        pending_.clear();
        sheet->GetObject().SetActive(false);
    }
}

}  // namespace Controller
