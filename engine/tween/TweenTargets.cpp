/*
 * Connects tweens to the properties they drive. Each Apply blends `from` and `to` and writes the
 * result to the object or to a component on it, doing nothing when that component is absent. The
 * Begin functions take the current value as `from`, so a fade interrupted at 0.4 continues from
 * 0.4 without a jump.
 */
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/Widget.h"

namespace Engine {

namespace {

float Lerp(float a, float b, float t) {
    // Does not clamp: an eased value of 1.09 between 0 and 100 gives 109, which lets overshooting
    // curves work.
    return a + (b - a) * t;
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Finds or adds a tween of class T on `object`, sets it to run once from `from` to `to`.
template <class T, class V>
T& BeginOnce(Object& object, float duration, V from, V to) {
    // An existing tween of the type is reused, so a new Begin redirects it instead of adding a
    // rival. Its curve, delay and handlers stay as they were.
    T* tween = object.Get<T>();
    if (!tween) {
        tween = &object.Add<T>();
        tween->SetEnabled(false);
    }
    tween->from = from;
    tween->to = to;
    tween->duration = duration;
    tween->style = Tween::Style::Once;
    tween->PlayForward();
    // Comes after PlayForward because the starting end depends on the direction. It also rewinds a
    // reused tween, which would otherwise go on from its old progress.
    tween->ResetToBeginning();
    return *tween;
}

Color CurrentColor(Object& o) {
    if (auto* w = o.Get<Widget>()) return w->color;
    if (auto* s = o.Get<SpriteRenderer>()) return s->color;
    return {};
}

}  // namespace

void TweenScale::Apply(float e) {
    GetObject().SetLocalScale(Lerp(from, to, e));
}
TweenScale& TweenScale::Begin(Object& object, float duration, Vec3 to) {
    return BeginOnce<TweenScale>(object, duration, object.LocalScale(), to);
}

void TweenPosition::Apply(float e) {
    GetObject().SetLocalPosition(Lerp(from, to, e));
}
TweenPosition& TweenPosition::Begin(Object& object, float duration, Vec3 to) {
    return BeginOnce<TweenPosition>(object, duration, object.LocalPosition(), to);
}

void TweenAlpha::Apply(float e) {
    const float a = Lerp(from, to, e);
    if (auto* w = GetObject().Get<Widget>()) {
        // A widget's alpha is separate from its colour, while a sprite's is part of it, so on a
        // sprite this tween and TweenColor write the same value.
        w->alpha = a;
    } else if (auto* s = GetObject().Get<SpriteRenderer>()) {
        s->color.a = a;
    }
}
TweenAlpha& TweenAlpha::Begin(Object& object, float duration, float to) {
    float from = 1.0f;
    if (auto* w = object.Get<Widget>())
        from = w->alpha;
    else if (auto* s = object.Get<SpriteRenderer>())
        from = s->color.a;
    return BeginOnce<TweenAlpha>(object, duration, from, to);
}

void TweenColor::Apply(float e) {
    const Color c = Lerp(from, to, e);
    if (auto* w = GetObject().Get<Widget>()) {
        w->color = c;
    } else if (auto* s = GetObject().Get<SpriteRenderer>()) {
        s->color = c;
    }
}
TweenColor& TweenColor::Begin(Object& object, float duration, Color to) {
    return BeginOnce<TweenColor>(object, duration, CurrentColor(object), to);
}

void TweenFill::Apply(float e) {
    if (auto* s = GetObject().Get<SpriteWidget>()) s->SetFillAmount(Lerp(from, to, e));
}

void TweenOrthoSize::Apply(float e) {
    if (auto* c = GetObject().Get<Camera>()) c->orthographicSize = Lerp(from, to, e);
}
TweenOrthoSize& TweenOrthoSize::Begin(Object& object, float duration, float to) {
    const Camera* c = object.Get<Camera>();
    // Without a camera both ends are `to`, and Apply has nothing to change.
    return BeginOnce<TweenOrthoSize>(object, duration, c ? c->orthographicSize : to, to);
}

}  // namespace Engine
