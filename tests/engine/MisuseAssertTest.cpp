/*
 * Checks that misuse of objects, components and references stops the program with a message naming
 * the mistake, and that rightful use does not. Each misuse is a small function that builds its own
 * world, and it runs in a child process because it is expected to abort. The tests exist only in
 * builds where INKDOTS_ASSERTS is on.
 */
#include <gtest/gtest.h>

#include "platform/engine/Assert.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

#if INKDOTS_ASSERTS

namespace {

using Engine::Component;
using Engine::Object;
using Engine::Ref;
using Engine::World;

struct Marker : Component {
    int value = 0;
};

// Destroys itself again from its own teardown.
struct SelfDestroyer : Component {
    void OnDestroy() override { GetWorld().DestroyImmediate(*this); }
};

// Its teardown runs while the object is already being destroyed, so this call comes back to the
// same object a second time.
struct DestroysItsObject : Component {
    void OnDestroy() override { GetWorld().DestroyImmediate(GetObject()); }
};

TEST(MisuseAssertDeathTest, EachMisuseAbortsNamingIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Row {
        const char* name;
        // A lambda without captures converts to this plain function pointer, so each row has to
        // create all it needs itself.
        void (*misuse)();
        const char* message;
    };
    const Row rows[] = {
        {"empty Ref ->",
         [] {
             Ref<Marker> empty;
             empty->value = 1;
         },
         "misuse: an empty Ref dereferenced"},
        {"Ref to a destroyed component, *",
         [] {
             World world;
             Object& o = world.CreateObject("o");
             Ref<Marker> ref = o.Add<Marker>();
             world.DestroyImmediate(o);
             (*ref).value = 1;
         },
         "misuse: an empty Ref dereferenced"},
        {"Add after Destroy",
         [] {
             World world;
             Object& o = world.CreateObject("o");
             // Destroy only marks the object until the world steps, so o can still be reached here
             // and Add can detect the mistake.
             world.Destroy(o);
             o.Add<Marker>();
         },
         "misuse: Add on a destroyed object"},
        {"component destroyed from its own OnDestroy",
         [] {
             World world;
             Object& o = world.CreateObject("o");
             world.DestroyImmediate(o.Add<SelfDestroyer>());
         },
         "misuse: a component destroyed a second time"},
        {"object destroyed from its component's OnDestroy",
         [] {
             World world;
             Object& o = world.CreateObject("o");
             o.Add<DestroysItsObject>();
             world.DestroyImmediate(o);
         },
         "misuse: an object destroyed a second time"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Passes only if the call ends the child process and its error output matches the message,
        // which is read as a regular expression.
        EXPECT_DEATH(row.misuse(), row.message);
    }
}

TEST(MisuseAssertDeathTest, RightfulUsesDoNotTrip) {
    World world;
    Object& o = world.CreateObject("o");
    Ref<Marker> ref = o.Add<Marker>();
    ref->value = 2;
    EXPECT_EQ((*ref).value, 2);
    // Destroy twice within a frame is allowed: the second call finds it pending.
    world.Destroy(o);
    world.Destroy(o);
    // The step carries out the pending destruction, after which the Ref tests as empty.
    world.Step(0.02f);
    EXPECT_FALSE(ref);
}

}  // namespace

#endif
