/*
 * Plays a panel's tweens forward when it opens and in reverse when it closes, then switches the
 * panel off. Both ways may change the tweens' duration and delay, so the originals wait in kept_
 * until Leave or OnDisable puts them back. Hide is the way to close with the motion; OnDisable
 * also cleans up when the panel is switched off midway.
 */
#include "platform/widgets/PanelMotion.h"

#include <algorithm>

#include "platform/widgets/Widget.h"

namespace Engine {

namespace {
constexpr const char* kGone = "PanelGone";
}

void PanelMotion::Hide(Object& panel) {
    PanelMotion* motion = panel.Get<PanelMotion>();
    if (!motion || !motion->IsActiveAndEnabled()) {
        panel.SetActive(false);
        return;
    }
    motion->Leave();
}

float PanelMotion::LeaveLeft() const {
    if (!leaving_) return 0.0f;
    return static_cast<float>(std::max(0.0, goneAt_ - GetWorld().GetTime().time));
}

void PanelMotion::OnEnable() {
    if (!playsEntrance) return;
    // Another panel still on its way out goes first.
    float wait = 0.0f;
    // The delay is the longest time left among the leaving panels, not their sum.
    for (PanelMotion* other : GetWorld().FindAllActive<PanelMotion>())
        if (other != this) wait = std::max(wait, other->LeaveLeft());
    for (const Ref<Tween>& ref : tweens)
        if (Tween* t = ref.Get()) {
            if (wait > 0.0f) {
                kept_.push_back({ref, t->duration, t->delay});
                t->delay += wait;
            }
            t->PlayForward();
            t->ResetToBeginning();
        }
}

void PanelMotion::Leave() {
    if (leaving_) return;
    float longest = 0.0f;
    // An entrance may have lengthened the delays; without this, the lengthened ones would be saved
    // below as the originals.
    for (const Kept& k : kept_)
        if (Tween* t = k.tween.Get()) t->delay = k.delay;
    kept_.clear();
    for (const Ref<Tween>& ref : tweens)
        if (Tween* t = ref.Get()) {
            kept_.push_back({ref, t->duration, t->delay});
            // Back from where it stands, at once: a panel closed mid-entrance turns round.
            t->duration *= leaveShare;
            t->delay = 0.0f;
            // Only the part already played has to be undone: duration 0.4, leaveShare 0.5 and
            // factor 0.5 take 0.1 seconds.
            longest = std::max(longest, t->duration * t->Factor());
            t->PlayReverse();
        }
    if (longest <= 0.0f) {
        Gone();
        return;
    }
    leaving_ = true;
    goneAt_ = GetWorld().GetTime().time + longest;
    // The guard is made once and reused, placed one deeper than the deepest widget found so that
    // it takes the pointer while the panel leaves.
    if (!guard_) {
        Object& o = GetWorld().CreateObject("MotionGuard", &GetObject());
        Widget& w = o.Add<Widget>();
        w.size = {8000.0f, 8000.0f};
        w.raycastTarget = true;
        guard_ = w;
    }
    int top = 0;
    std::vector<Widget*> widgets;
    GetObject().GetAllInChildren(widgets);
    for (const Widget* w : widgets) top = std::max(top, w->depth);
    guard_->depth = top + 1;
    guard_->GetObject().SetActive(true);
    Invoke(kGone, longest, [this] { Gone(); });
}

void PanelMotion::Gone() {
    // Facing forward again, so whatever rewinds them on hiding rewinds them to their start.
    for (const Ref<Tween>& ref : tweens)
        if (Tween* t = ref.Get()) {
            t->PlayForward();
            t->SetEnabled(false);
        }
    GetObject().SetActive(false);
}

void PanelMotion::OnDisable() {
    // A pending Gone would otherwise close a panel that has been opened again.
    CancelInvoke(kGone);
    leaving_ = false;
    if (Widget* guard = guard_.Get()) guard->GetObject().SetActive(false);
    for (const Kept& k : kept_)
        if (Tween* t = k.tween.Get()) {
            t->duration = k.duration;
            t->delay = k.delay;
        }
    kept_.clear();
    if (!playsEntrance) return;
    // Every opening starts from the same place.
    for (const Ref<Tween>& ref : tweens)
        if (Tween* t = ref.Get()) {
            t->PlayForward();
            t->SetEnabled(false);
            t->ResetToBeginning();
        }
}

}  // namespace Engine
