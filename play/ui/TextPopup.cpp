#include "play/ui/TextPopup.h"

#include "frame/data/PlayOptions.h"

namespace Item {

void TextPopup::Show(const std::string& s) {
    Engine::Random& random = GetWorld().GetRandom();
    if (Engine::Label* label = text.Get()) {
        label->SetText(s);
        if (!colorList.empty())
            label->color =
                colorList[static_cast<size_t>(random.Range(0, static_cast<int>(colorList.size())))];
    }
    Engine::TweenScale* pop = scale.Get();
    Engine::TweenAlpha* fade = alpha.Get();
    if (!pop || !fade) return;
    // Stop a running fade so the new text shows at full alpha through its pop-in, and a
    // running drift so that each praise rises from the resting place, not from the last.
    fade->SetEnabled(false);
    if (Engine::TweenPosition* drift = GetObject().Get<Engine::TweenPosition>())
        drift->SetEnabled(false);
    End();
    fade->ResetToBeginning();
    CancelInvoke("Hold");
    still_ = Data::PlayOptions::ReducedMotion();
    if (still_) {
        // Reduced motion: shown at its size for the pop-in's time, then only the fade.
        pop->SetEnabled(false);
        GetObject().SetLocalScale(pop->to);
        Invoke("Hold", pop->delay + pop->duration, [this] { Drift(); });
        return;
    }
    pop->ResetToBeginning();
    pop->onFinished.Add(this, &TextPopup::Drift);
    pop->PlayForward();
}

void TextPopup::Drift() {
    Engine::Random& random = GetWorld().GetRandom();
    Engine::Object& self = GetObject();
    const Engine::Vec3 p = self.LocalPosition();
    const float dx = random.Range(-tmp.x, tmp.x);
    const float dy = random.Range(tmp.y - 50.0f, tmp.y + 50.0f);
    if (!still_) Engine::TweenPosition::Begin(self, 0.5f, {p.x + dx, p.y + dy, 0.0f});
    if (Engine::TweenAlpha* fade = alpha.Get()) {
        fade->onFinished.Add(this, &TextPopup::End);
        fade->PlayForward();
    }
}

void TextPopup::End() {
    GetObject().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

}  // namespace Item
