/*
 * Exercises the object pool and the pooled dot with its colour tween, each test in a fresh
 * Engine::World. The pool tests take objects with GetGo, switch their active flag themselves and
 * hand them back with Release. An inactive object counts as free, so whether the caller activates
 * what it got decides what the next GetGo yields. The dot tests instantiate a template directly,
 * without a manager, and step the world by fixed times so that the tween's colours can be
 * predicted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "level/pool/DotTemplate.h"
#include "level/pool/PoolManager.h"
#include "level/pool/PoolObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween.h"

namespace {

using Engine::Color;
using Engine::Object;
using Pooling::PoolManager;
using Pooling::PoolObject;

// The pool is already filled when this returns: with an amount of 3 the list holds three entries
// before any Step. The reference points into the world, so it must not be used after the world is
// gone.
PoolManager& MakePool(Engine::World& world, int amount, bool expand) {
    PoolManager* pool = nullptr;
    world.Build([&] {
        Object& object = world.CreateObject("PoolManager");
        pool = &object.Add<PoolManager>();
        pool->prefab = Pooling::DotTemplate();
        pool->amount = amount;
        pool->expand = expand;
    });
    return *pool;
}

TEST(LevelPool, MakesInactiveCopiesAndHandsOutFreeOnes) {
    Engine::World world;
    PoolManager& pool = MakePool(world, 3, false);
    ASSERT_EQ(pool.goList.size(), 3u);
    for (const auto& go : pool.goList) {
        EXPECT_FALSE(go->ActiveSelf());
        EXPECT_EQ(go->Parent(), &pool.GetObject());
    }
    Object* first = pool.GetGo();
    EXPECT_EQ(first, pool.goList[0].Get());
    EXPECT_FALSE(first->ActiveSelf());  // the caller activates it
    first->SetActive(true);
    // The first entry is active now, so the search passes over it and yields the second.
    EXPECT_EQ(pool.GetGo(), pool.goList[1].Get());
    for (const auto& go : pool.goList) go->SetActive(true);
    EXPECT_EQ(pool.GetGo(), nullptr);
    // expand is read at the time of the call, so switching it on later lets the full pool grow
    // from 3 to 4. The new object joins the list inactive and under the pool, like the first ones.
    pool.expand = true;
    Object* extra = pool.GetGo();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(pool.goList.size(), 4u);
    EXPECT_FALSE(extra->ActiveSelf());
    EXPECT_EQ(extra->Parent(), &pool.GetObject());
}

TEST(LevelPool, EmptyPool) {
    Engine::World world;
    PoolManager& pool = MakePool(world, 0, false);
    EXPECT_TRUE(pool.goList.empty());
    EXPECT_EQ(pool.GetGo(), nullptr);
    pool.expand = true;
    // Growing does not need an existing entry to copy: the prefab is enough, even with an amount
    // of 0.
    Object* made = pool.GetGo();
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->ActiveSelf());
    EXPECT_EQ(pool.goList.size(), 1u);
}

TEST(LevelPool, ReleasePutsEverythingBackAndForgetsIt) {
    Engine::World world;
    PoolManager& pool = MakePool(world, 2, false);
    Object& elsewhere = world.CreateObject("elsewhere");
    elsewhere.SetLocalPosition({5, 0, 0});
    Object* taken = pool.GetGo();
    // With false the local position stays as it is, so the object lands at x = 5 with its new
    // parent. Release changes the parent back but keeps that world position.
    taken->SetParent(&elsewhere, false);
    taken->SetActive(true);
    pool.Release();
    EXPECT_TRUE(pool.goList.empty());
    EXPECT_EQ(taken->Parent(), &pool.GetObject());
    EXPECT_FALSE(taken->ActiveSelf());
    EXPECT_EQ(taken->WorldPosition(), (Engine::Vec3{5, 0, 0}));
    // The two objects still exist as inactive children, but the list no longer knows them, so with
    // expand off there is nothing to hand out.
    EXPECT_EQ(pool.GetGo(), nullptr);
    pool.Release();  // empty: nothing happens
    EXPECT_EQ(pool.GetObject().Children().size(), 2u);
}

TEST(LevelPool, IsOnePersistentInstance) {
    Engine::World world;
    PoolManager& first = MakePool(world, 1, false);
    EXPECT_EQ(PoolManager::Instance(), &first);
    EXPECT_TRUE(first.GetObject().SurvivesSceneLoad());
    PoolManager& second = MakePool(world, 4, false);
    EXPECT_TRUE(second.IsDuplicate());
    // The Ref turns false once its target is destroyed, whereas the plain reference must not be
    // touched after the step.
    Engine::Ref<PoolManager> secondRef(second);
    world.Step(0.02f);
    EXPECT_FALSE(secondRef) << "the duplicate is gone at the end of the frame";
    EXPECT_EQ(PoolManager::Instance(), &first);
    EXPECT_EQ(first.goList.size(), 1u);
}

TEST(LevelPool, DotColourPulsesAndStops) {
    Engine::World world;
    // The 0.5 s is one way of the pulse: grey is reached after two steps of 0.25 s, and the third
    // is on the way back to red.
    Object& dot = world.Instantiate(Pooling::DotTemplate(0.5f));
    auto& pool = *dot.Get<PoolObject>();
    const auto& sprite = *dot.Get<Engine::SpriteRenderer>();
    const Color red{1, 0, 0, 1};
    pool.SetColor({0, 1, 0, 1}, false);  // nothing pulses yet: just the colour
    // This template brings no tween, so tColor stays empty until the first pulsing call makes one.
    EXPECT_FALSE(pool.tColor);
    pool.SetColor(red, true);
    ASSERT_TRUE(pool.tColor);
    EXPECT_EQ(sprite.color, red);
    world.Step(0.25f);
    EXPECT_GT(sprite.color.g, 0.2f);  // on its way to the grey
    EXPECT_LT(sprite.color.r, 1.0f);
    world.Step(0.25f);
    EXPECT_NEAR(sprite.color.g, 0.7f, 1e-4f);
    world.Step(0.25f);  // and back
    EXPECT_LT(sprite.color.g, 0.7f);
    const Color blue{0, 0, 1, 1};
    pool.SetColor(blue, false);
    // One second is twice the tween's length, so a tween still running would have painted over the
    // blue.
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    EXPECT_EQ(sprite.color, blue);
    EXPECT_FALSE(dot.Get<Engine::TweenColor>()->Enabled());
    pool.SetColor(red, true);  // the same tween again
    world.Step(0.25f);
    EXPECT_GT(sprite.color.g, 0.2f);
    std::vector<Engine::TweenColor*> tweens;
    // Two pulsing calls have been made by now; one tween in the list proves that the second call
    // reused the first one's.
    dot.GetAllInChildren(tweens);
    EXPECT_EQ(tweens.size(), 1u);
}

TEST(LevelPool, TemplateTweenIsUsedWhenPresent) {
    Engine::World world;
    Object& dot = world.Instantiate([](Engine::World& w, Object* parent) -> Object& {
        Object& o = w.CreateObject("dot", parent);
        o.Add<Engine::SpriteRenderer>();
        auto& tween = o.Add<Engine::TweenColor>();
        // One second of the 2 s is half way to the grey, so green is 0.7 * 0.5 = 0.35 below. That
        // also shows the template's duration is kept.
        tween.duration = 2.0f;
        tween.SetEnabled(false);
        o.Add<PoolObject>();
        return o;
    });
    auto& pool = *dot.Get<PoolObject>();
    EXPECT_EQ(pool.tColor.Get(), dot.Get<Engine::TweenColor>());
    EXPECT_EQ(pool.s.Get(), dot.Get<Engine::SpriteRenderer>());
    pool.SetColor({1, 0, 0, 1}, true);
    world.Step(1.0f);
    EXPECT_NEAR(dot.Get<Engine::SpriteRenderer>()->color.g, 0.35f, 1e-4f);
}

TEST(LevelPool, ReturnToPoolCallsOnlyAStoredAction) {
    Engine::World world;
    Object& dot = world.Instantiate(Pooling::DotTemplate());
    auto& pool = *dot.Get<PoolObject>();
    pool.ReturnToPool();  // nothing stored: nothing happens
    PoolObject* returned = nullptr;
    pool.Initialize([&](PoolObject& p) { returned = &p; });
    pool.ReturnToPool();
    EXPECT_EQ(returned, &pool);
}

}  // namespace
