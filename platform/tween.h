#pragma once

// Tweens: components that move one value of their own object from `from` to `to` over
// `duration` seconds along an easing curve.
//
// A tween runs while it is enabled and its object is active. Every running tween advances in
// the frame's tween step (System::Phase::LateUpdate, after timers and sequences) by the
// frame's game seconds, and its finished handlers run there too. A tween is created enabled,
// so it runs as soon as its object is active; the author disables the ones that wait for a
// PlayForward.
//
// Style Once stops at the end, switches itself off and fires `onFinished`; Loop jumps back
// to the start; PingPong turns round at each end. Loop and PingPong never finish.

#include <functional>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/engine/World.h"

namespace Engine {

class Camera;
class SpriteRenderer;
class Widget;
class SpriteWidget;

// Easing curves: map the linear position t in 0..1 to the eased one. BackOut overshoots.
enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, BackOut, BounceOut, Sine };
float Evaluate(Ease ease, float t);

class Tween : public Component {
public:
    enum class Style { Once, Loop, PingPong };

    float duration = 1.0f;  // seconds from `from` to `to`; 0 jumps to the end
    float delay = 0.0f;     // seconds to wait each time the tween is switched on
    Ease curve = Ease::Linear;
    std::function<float(float)> customCurve;  // replaces `curve` when set
    Style style = Style::Once;
    bool ignoreTimeScale = false;  // advance by real seconds instead of game seconds
    // Runs when a Once tween reaches its end. Adding the same (object, method) twice adds
    // nothing.
    Signal<> onFinished;

    // Switches the tween on and runs it forwards (towards `to`) from where it stands.
    void PlayForward() { Play(true); }
    // Switches the tween on and runs it backwards (towards `from`) from where it stands.
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Puts the tween at the start of its current direction and applies that value. Does not
    // switch it on or off.
    void ResetToBeginning();
    // Applies the value at linear position t (0..1) and makes it the current position.
    void Sample(float t);

    // Linear position 0..1 and direction.
    float Factor() const { return factor_; }
    bool IsForward() const { return direction_ > 0.0f; }

    // One step of `dt` seconds; the tween system calls it for every running tween.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Sets the animated value for eased position `e` (0 at `from`, 1 at `to`).
    virtual void Apply(float e) = 0;

private:
    friend class TweenSystem;
    void Finish();

    float factor_ = 0.0f;
    float direction_ = 1.0f;
    float delayLeft_ = 0.0f;
    size_t slot_ = static_cast<size_t>(-1);  // place in the tween system's list
};

// Local scale of the object.
class TweenScale : public Tween {
public:
    Vec3 from = Vec3::One();
    Vec3 to = Vec3::One();
    static TweenScale& Begin(Object& object, float duration, Vec3 to);

protected:
    void Apply(float e) override;
};

// Local position of the object.
class TweenPosition : public Tween {
public:
    Vec3 from;
    Vec3 to;
    // Finds or adds the tween on `object`, runs it once from the current position to `to`.
    static TweenPosition& Begin(Object& object, float duration, Vec3 to);

protected:
    void Apply(float e) override;
};

// Alpha of the object's widget (which fades everything under it) or, without a widget, the
// alpha of its sprite renderer's colour.
class TweenAlpha : public Tween {
public:
    float from = 1.0f;
    float to = 1.0f;
    static TweenAlpha& Begin(Object& object, float duration, float to);

protected:
    void Apply(float e) override;
};

// Colour of the object's widget or, without a widget, of its sprite renderer.
class TweenColor : public Tween {
public:
    Color from;
    Color to;
    static TweenColor& Begin(Object& object, float duration, Color to);

protected:
    void Apply(float e) override;
};

// Fill amount of the object's sprite widget (a filled progress bar).
class TweenFill : public Tween {
public:
    float from = 0.0f;
    float to = 1.0f;

protected:
    void Apply(float e) override;
};

// Orthographic size of the object's camera.
class TweenOrthoSize : public Tween {
public:
    float from = 1.0f;
    float to = 1.0f;
    static TweenOrthoSize& Begin(Object& object, float duration, float to);

protected:
    void Apply(float e) override;
};

}  // namespace Engine
