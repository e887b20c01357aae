#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween.h"
#include "platform/widgets/SpriteWidget.h"

namespace {

using Engine::Color;
using Engine::Object;
using Engine::Tween;
using Engine::Vec3;
using Engine::World;

class Counter : public Engine::Component {
public:
    int calls = 0;
    void OnDone() { ++calls; }
};

// One kind of tween: how to add it with from 0-ish and to 1-ish, and how to read the value it
// drives as a single number that runs 0 -> 1.
struct TweenCase {
    std::string name;
    std::function<Tween&(Object&)> add;
    std::function<float(Object&)> read;
};

std::vector<TweenCase> Cases() {
    return {
        {"scale",
         [](Object& o) -> Tween& {
             auto& t = o.Add<Engine::TweenScale>();
             t.from = {0, 0, 0};
             t.to = {2, 2, 2};
             return t;
         },
         [](Object& o) { return o.LocalScale().x / 2.0f; }},
        {"position",
         [](Object& o) -> Tween& {
             auto& t = o.Add<Engine::TweenPosition>();
             t.from = {10, 0, 0};
             t.to = {110, 50, 0};
             return t;
         },
         [](Object& o) { return (o.LocalPosition().x - 10.0f) / 100.0f; }},
        {"alpha on widget",
         [](Object& o) -> Tween& {
             o.Add<Engine::SpriteWidget>();
             auto& t = o.Add<Engine::TweenAlpha>();
             t.from = 0.0f;
             t.to = 1.0f;
             return t;
         },
         [](Object& o) { return o.Get<Engine::Widget>()->alpha; }},
        {"colour on widget",
         [](Object& o) -> Tween& {
             o.Add<Engine::SpriteWidget>();
             auto& t = o.Add<Engine::TweenColor>();
             t.from = {0, 0, 0, 1};
             t.to = {1, 0.5f, 0, 1};
             return t;
         },
         [](Object& o) { return o.Get<Engine::Widget>()->color.r; }},
        {"colour on world sprite",
         [](Object& o) -> Tween& {
             o.Add<Engine::SpriteRenderer>();
             auto& t = o.Add<Engine::TweenColor>();
             t.from = {0, 0, 0, 1};
             t.to = {0, 1, 0, 1};
             return t;
         },
         [](Object& o) { return o.Get<Engine::SpriteRenderer>()->color.g; }},
        {"fill",
         [](Object& o) -> Tween& {
             auto& s = o.Add<Engine::SpriteWidget>();
             s.type = Engine::SpriteWidget::Type::Filled;
             auto& t = o.Add<Engine::TweenFill>();
             t.from = 0.0f;
             t.to = 1.0f;
             return t;
         },
         [](Object& o) { return o.Get<Engine::SpriteWidget>()->FillAmount(); }},
        {"camera size",
         [](Object& o) -> Tween& {
             o.Add<Engine::Camera>();
             auto& t = o.Add<Engine::TweenOrthoSize>();
             t.from = 5.0f;
             t.to = 3.0f;
             return t;
         },
         [](Object& o) { return (5.0f - o.Get<Engine::Camera>()->orthographicSize) / 2.0f; }},
    };
}

TEST(TweenTest, EachKindStartsMovesAndEndsOnceWithItsFinishedHandler) {
    for (const TweenCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        World world;
        Object& o = world.CreateObject("target");
        auto& counter = o.Add<Counter>();
        Tween& t = c.add(o);
        t.SetEnabled(false);
        t.duration = 1.0f;
        t.onFinished.Add(&counter, &Counter::OnDone);
        t.ResetToBeginning();
        EXPECT_NEAR(c.read(o), 0.0f, 1e-4f);
        t.PlayForward();
        world.Step(0.5f);
        EXPECT_NEAR(c.read(o), 0.5f, 1e-4f);
        EXPECT_EQ(counter.calls, 0);
        world.Step(0.5f);
        EXPECT_NEAR(c.read(o), 1.0f, 1e-4f);
        EXPECT_EQ(counter.calls, 1);
        EXPECT_FALSE(t.Enabled());
        world.Step(0.5f);
        EXPECT_NEAR(c.read(o), 1.0f, 1e-4f);
        EXPECT_EQ(counter.calls, 1);
    }
}

TEST(TweenTest, AddingTheSameFinishedHandlerTwiceCallsItOnce) {
    World world;
    Object& o = world.CreateObject("t");
    auto& counter = o.Add<Counter>();
    auto& t = o.Add<Engine::TweenScale>();
    t.duration = 0.2f;
    t.onFinished.Add(&counter, &Counter::OnDone);
    t.onFinished.Add(&counter, &Counter::OnDone);
    t.ResetToBeginning();
    t.PlayForward();
    for (int i = 0; i < 20; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(counter.calls, 1);
}

TEST(TweenTest, LoopAndPingPongKeepGoingWithoutFinishing) {
    struct Row {
        Tween::Style style;
        float steps[3];
        float expected[3];
    };
    const Row rows[] = {
        {Tween::Style::Loop, {0.5f, 0.75f, 1.0f}, {0.5f, 0.25f, 0.25f}},
        {Tween::Style::PingPong, {0.5f, 0.75f, 1.0f}, {0.5f, 0.75f, 0.25f}},
    };
    for (const Row& row : rows) {
        World world;
        Object& o = world.CreateObject("t");
        auto& counter = o.Add<Counter>();
        auto& t = o.Add<Engine::TweenPosition>();
        t.from = {0, 0, 0};
        t.to = {100, 0, 0};
        t.duration = 1.0f;
        t.style = row.style;
        t.onFinished.Add(&counter, &Counter::OnDone);
        t.ResetToBeginning();
        for (int i = 0; i < 3; ++i) {
            world.Step(row.steps[i]);
            EXPECT_NEAR(o.LocalPosition().x, row.expected[i] * 100.0f, 1e-3f) << i;
        }
        EXPECT_TRUE(t.Enabled());
        EXPECT_EQ(counter.calls, 0);
    }
}

TEST(TweenTest, PlayForwardGoesOnFromWhereTheTweenStands) {
    World world;
    Object& o = world.CreateObject("t");
    auto& t = o.Add<Engine::TweenPosition>();
    t.from = {0, 0, 0};
    t.to = {100, 0, 0};
    t.duration = 1.0f;
    t.ResetToBeginning();
    world.Step(0.25f);
    t.SetEnabled(false);
    world.Step(0.5f);
    EXPECT_NEAR(o.LocalPosition().x, 25.0f, 1e-3f);
    t.PlayForward();
    world.Step(0.25f);
    EXPECT_NEAR(o.LocalPosition().x, 50.0f, 1e-3f);
    t.ResetToBeginning();
    EXPECT_NEAR(o.LocalPosition().x, 0.0f, 1e-3f);
    t.PlayReverse();
    world.Step(0.5f);  // already at the start going backwards: done
    EXPECT_FALSE(t.Enabled());
}

// The dot highlight: a ping-pong colour tween on a world sprite that is switched off and
// leaves the sprite at the colour it was given.
TEST(TweenTest, SwitchingAColourTweenOffLeavesTheSpriteAtItsColour) {
    World world;
    Object& dot = world.CreateObject("dot");
    auto& sprite = dot.Add<Engine::SpriteRenderer>();
    auto& t = dot.Add<Engine::TweenColor>();
    t.SetEnabled(false);
    t.duration = 0.5f;
    t.style = Tween::Style::PingPong;
    const Color c{1.0f, 0.2f, 0.2f, 1.0f};
    sprite.color = c;
    t.from = c;
    t.to = {0.7f, 0.7f, 0.7f, 1.0f};
    t.PlayForward();
    world.Step(0.25f);
    EXPECT_NEAR(sprite.color.g, 0.45f, 1e-3f);
    sprite.color = {0.0f, 0.0f, 1.0f, 1.0f};
    t.SetEnabled(false);
    world.Step(0.25f);
    EXPECT_EQ(sprite.color, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
}

// Tweens run after the frame's timers, so a tween a timer starts moves in that same frame,
// and its finished handler sees the frame's final state.
TEST(TweenTest, ATweenStartedByATimerAdvancesInTheSameFrame) {
    World world;
    Object& o = world.CreateObject("t");
    auto& counter = o.Add<Counter>();
    auto& t = o.Add<Engine::TweenScale>();
    t.SetEnabled(false);
    t.from = {0, 0, 0};
    t.to = {1, 1, 1};
    t.duration = 1.0f;
    t.ResetToBeginning();
    counter.Invoke("go", 0.05f, [&t] { t.PlayForward(); });
    world.Step(0.1f);
    EXPECT_NEAR(o.LocalScale().x, 0.1f, 1e-4f);
}

TEST(TweenTest, DestroyingARunningTweenStopsItSafely) {
    World world;
    Object& a = world.CreateObject("a");
    Object& b = world.CreateObject("b");
    auto& ta = a.Add<Engine::TweenScale>();
    auto& tb = b.Add<Engine::TweenScale>();
    ta.duration = tb.duration = 1.0f;
    tb.to = {3, 3, 3};
    ta.ResetToBeginning();
    tb.ResetToBeginning();
    world.Step(0.1f);
    world.Destroy(a);
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_NEAR(b.LocalScale().x, 1.0f + 2.0f * 0.3f, 1e-4f);
}

TEST(TweenTest, EasingCurvesKeepTheirEnds) {
    for (Engine::Ease e : {Engine::Ease::Linear, Engine::Ease::EaseIn, Engine::Ease::EaseOut,
                           Engine::Ease::EaseInOut, Engine::Ease::BackOut, Engine::Ease::BounceOut,
                           Engine::Ease::Sine}) {
        EXPECT_NEAR(Engine::Evaluate(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Engine::Evaluate(e, 1.0f), 1.0f, 1e-5f);
    }
    EXPECT_GT(Engine::Evaluate(Engine::Ease::BackOut, 0.7f), 1.0f);  // overshoots
}

}  // namespace
