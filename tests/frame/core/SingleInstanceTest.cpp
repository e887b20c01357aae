/*
 * Exercises two ways of keeping one object of a class. Keeper's Instance() finds a placed object
 * or makes one, and that object outlives scene loads; SceneBoss's Instance is a record that
 * empties when its scene goes. In both, the copy created later is the one removed. The tests place
 * objects in scene builders, load and step, then compare pointers, settings and counts.
 */
#include <gtest/gtest.h>

#include "frame/core/DontDestroy.h"
#include "frame/core/Singleton.h"

namespace {

using Engine::World;
constexpr float kFrame = 1.0f / 60.0f;

struct Keeper : Core::DontDestroy<Keeper> {
    int setting = 0;
    int inits = 0;
    // Counted so that a test can tell a single initialization from a repeated one.
    void Init() override { ++inits; }
};

struct SceneBoss : Core::Singleton<SceneBoss> {
    int tag = 0;
};

// A component whose creation step asks for the Keeper before the Keeper's own step ran.
struct EarlyAsker : Engine::Component {
    Keeper* seen = nullptr;
    void Awake() override { seen = Keeper::Instance(); }
};

}  // namespace

TEST(DontDestroy, ASecondPlacedCopyRemovesItselfAndTheFirstKeepsItsSettings) {
    World w;
    w.RegisterScene("a",
                    [](World& world) { world.CreateObject("keeper").Add<Keeper>().setting = 1; });
    w.RegisterScene("b",
                    [](World& world) { world.CreateObject("keeper2").Add<Keeper>().setting = 2; });
    w.LoadScene("a");
    w.Step(kFrame);
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    w.LoadScene("b");
    w.Step(kFrame);
    w.Step(kFrame);
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(first->setting, 1);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(w.FindAllActive<Keeper>().size(), 1u);
}

TEST(DontDestroy, LookupBeforeTheCreationStepFindsThePlacedObjectAndKeepsIt) {
    World w;
    EarlyAsker* asker = nullptr;
    Keeper* placed = nullptr;
    // The order of creation matters here: the asker is added first, so its lookup comes while the
    // placed Keeper's own creation step is still ahead.
    w.RegisterScene("s", [&](World& world) {
        asker = &world.CreateObject("asker").Add<EarlyAsker>();
        placed = &world.CreateObject("keeper").Add<Keeper>();
    });
    w.RegisterScene("next", [](World& world) { world.CreateObject("other"); });
    w.LoadScene("s");
    w.Step(kFrame);
    EXPECT_EQ(asker->seen, placed);
    // The early lookup and the Keeper's own creation step must add up to one Init between them.
    EXPECT_EQ(placed->inits, 1);
    w.LoadScene("next");
    w.Step(kFrame);
    EXPECT_EQ(Keeper::Instance(), placed) << "its creation step marked it to survive";
}

TEST(DontDestroy, InstanceWithNoneAnywhereMakesOneNamedAfterTheClass) {
    World w;
    // No scene is loaded and no frame is stepped, so the object has to exist as soon as the call
    // returns. The second call below must find it again, which keeps the object count at 1.
    Keeper* made = Keeper::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetObject().Name(), "Keeper");
    EXPECT_TRUE(made->GetObject().SurvivesSceneLoad());
    EXPECT_EQ(Keeper::Instance(), made);
    EXPECT_EQ(w.ObjectCount(), 1u);
}

TEST(Singleton, ASecondCopyRemovesItselfAndAReenteredSceneRecordsItsOwn) {
    World w;
    w.RegisterScene("Game", [](World& world) {
        world.CreateObject("boss").Add<SceneBoss>().tag = 1;
        world.CreateObject("boss2").Add<SceneBoss>().tag = 2;
    });
    w.RegisterScene("home", [](World& world) { world.CreateObject("menu"); });
    w.LoadScene("Game");
    w.Step(kFrame);
    w.Step(kFrame);
    ASSERT_TRUE(SceneBoss::Instance);
    EXPECT_EQ(SceneBoss::Instance->tag, 1);
    EXPECT_EQ(w.FindAllActive<SceneBoss>().size(), 1u);
    // A Ref turns false once its target is destroyed, so it can still be tested after the scene is
    // gone, where a raw pointer would dangle.
    Engine::Ref<SceneBoss> old = SceneBoss::Instance;

    w.LoadScene("home");
    w.Step(kFrame);
    EXPECT_FALSE(SceneBoss::Instance) << "the record empties with its scene";
    w.LoadScene("Game");
    w.Step(kFrame);
    ASSERT_TRUE(SceneBoss::Instance);
    EXPECT_NE(SceneBoss::Instance.Get(), old.Get());
    EXPECT_FALSE(old);
}

TEST(Singleton, DuplicateGetsNoStartOrUpdate) {
    struct Counted : Core::Singleton<Counted> {
        int updates = 0;
        void Update() override { ++updates; }
    };
    World w;
    Counted* second = nullptr;
    // The duplicate is already marked when Build returns, before any frame, yet its object still
    // exists, so a Ref to it can be taken and watched through the next step.
    w.Build([&] {
        w.CreateObject("one").Add<Counted>();
        second = &w.CreateObject("two").Add<Counted>();
    });
    EXPECT_TRUE(second->IsDuplicate());
    Engine::Ref<Counted> ref(second);
    w.Step(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Counted::Instance->updates, 1);
}
