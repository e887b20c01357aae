/*
 * Drives Engine::World one Step at a time and compares what happened with the expected order,
 * covering component hooks, object lifetime, transforms, timers, sequences, scene loads and posted
 * work. Small probe components write to a journal, a vector or their own counters, and the tests
 * read those between steps. A record that a component writes to during teardown is declared before
 * the World, so that it is destroyed after it. The last cases exercise Input, Signal, Log and
 * Random, with a World only where a signal needs an owner to outlive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Signal.h"
#include "platform/engine/World.h"

namespace {

using Engine::Component;
using Engine::Object;
using Engine::World;

constexpr float kFrame = 1.0f / 60.0f;

// Writes each hook it sees into a shared journal as "name:Hook".
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    bool Has(const std::string& s) const {
        return std::find(lines.begin(), lines.end(), s) != lines.end();
    }
};

struct Recorder : Component {
    Journal* journal = nullptr;
    std::string tag;
    void Note(const char* hook) {
        // With no journal set the hook passes silently, so a Recorder can go through its first
        // hooks before it is wired up.
        if (journal) journal->Add(tag + ":" + hook);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

struct Ticker : Recorder {
    int updates = 0;
    void Update() override {
        ++updates;
        Note("Update");
    }
};

// Add runs before the journal and tag are set. Inside World::Build the creation hooks are held
// back, so they find both and are recorded; outside it Awake and OnEnable have already run and
// leave no line.
Ticker& MakeTicker(World& w, Journal& j, const std::string& tag, Object* parent = nullptr) {
    auto& t = w.CreateObject(tag, parent).Add<Ticker>();
    t.journal = &j;
    t.tag = tag;
    return t;
}

}  // namespace

TEST(World, BuildRunsEveryAwakeThenEveryOnEnableThenStartBeforeFirstUpdate) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    w.Build([&] {
        MakeTicker(w, j, "a");
        MakeTicker(w, j, "b");
        EXPECT_TRUE(j.lines.empty()) << "creation steps wait for the end of the build";
    });
    EXPECT_EQ(j.lines,
              (std::vector<std::string>{"a:Awake", "b:Awake", "a:OnEnable", "b:OnEnable"}));
    // Cleared so that the next comparison holds only what the step adds. Start belongs to the
    // first step, not to the build, and both Starts come before either Update.
    j.lines.clear();
    w.Step(kFrame);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a:Start", "b:Start", "a:Update", "b:Update"}));
}

namespace {
// Counts in its own fields because Add runs Awake before it returns, which is too early for a test
// to hand over a journal.
struct AwakeCounter : Component {
    int awakes = 0;
    int enables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};
}  // namespace

TEST(World, ComponentAddedOutsideBuildRunsCreationAtOnce) {
    World w;
    auto& c = w.CreateObject("y").Add<AwakeCounter>();
    EXPECT_EQ(c.awakes, 1);
    EXPECT_EQ(c.enables, 1);
}

// An inactive parent holds back its child's whole creation, even past the end of the build. The
// first activation then runs Awake and OnEnable at once, without a step.
TEST(World, InactiveObjectsWaitForActivationAndIdleComponentsAreNotUpdated) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    Object* inactive = nullptr;
    Ticker* t = nullptr;
    w.Build([&] {
        inactive = &w.CreateObject("parent");
        // Switched off before the child exists, so the child is never active during the build.
        inactive->SetActive(false);
        t = &MakeTicker(w, j, "child", inactive);
    });
    w.Step(kFrame);
    EXPECT_TRUE(j.lines.empty());
    inactive->SetActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"child:Awake", "child:OnEnable"}));
    // Start and the first Update share this step, which takes the count to 1. The step after the
    // deactivation must leave it there.
    w.Step(kFrame);
    EXPECT_EQ(t->updates, 1);
    inactive->SetActive(false);
    EXPECT_TRUE(j.Has("child:OnDisable"));
    w.Step(kFrame);
    EXPECT_EQ(t->updates, 1);
}

TEST(World, RefsReadEmptyOnceTheTargetIsDestroyed) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    auto& parent = w.CreateObject("p");
    Ticker& child = MakeTicker(w, j, "c", &parent);
    Engine::Ref<Object> parentRef(parent);
    Engine::Ref<Ticker> childRef(child);
    // Converting to a Ref of the base type must keep tracking the same target, so this one has to
    // empty together with childRef.
    Engine::Ref<Component> asBase = childRef;
    EXPECT_EQ(childRef.Get(), &child);
    // Only the parent is given to Destroy. The child's refs and its OnDisable and OnDestroy lines
    // show that the whole tree goes with it. The parent and child references dangle after the
    // step, so only the Refs are used from there on.
    w.Destroy(parent);
    EXPECT_TRUE(parentRef) << "Destroy waits for the end of the frame";
    w.Step(kFrame);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(j.Has("c:OnDisable"));
    EXPECT_TRUE(j.Has("c:OnDestroy"));
    // A new object may reuse the handle entry; the old handle must not see it.
    w.CreateObject("q");
    EXPECT_FALSE(parentRef);
}

TEST(World, DestroyImmediateRemovesTheTreeAtOnceAndDoubleDestroyIsHarmless) {
    World w;
    auto& root = w.CreateObject("root");
    for (int i = 0; i < 5; ++i) w.CreateObject("c", &root);
    // The root and its five children make 6.
    EXPECT_EQ(w.ObjectCount(), 6u);
    // Queues the root first, so that the immediate destroy leaves a stale entry behind for the
    // step to meet.
    w.Destroy(root);
    w.DestroyImmediate(root);
    EXPECT_EQ(w.ObjectCount(), 0u);
    w.Step(kFrame);  // the deferred entry finds nothing
    EXPECT_TRUE(w.Roots().empty());
}

TEST(World, TransformsComposeDownTheHierarchy) {
    World w;
    auto& a = w.CreateObject("a");
    a.SetLocalPosition({1, 2, 0});
    a.SetLocalScale({2, 2, 1});
    auto& b = w.CreateObject("b", &a);
    b.SetLocalPosition({1, 1, 0});
    // The parent's scale applies to the local position before its own position is added: x = 1 + 2
    // * 1 = 3 and y = 2 + 2 * 1 = 4.
    EXPECT_EQ(b.WorldPosition(), (Engine::Vec3{3, 4, 0}));
    auto& c = w.CreateObject("c");
    c.SetWorldPosition({5, 5, 0});
    // Passing true keeps the world position, so the local one is recomputed by undoing the parent:
    // (5 - 1) / 2 = 2 and (5 - 2) / 2 = 1.5.
    c.SetParent(&a, true);
    EXPECT_EQ(c.WorldPosition(), (Engine::Vec3{5, 5, 0}));
    EXPECT_EQ(c.LocalPosition(), (Engine::Vec3{2, 1.5f, 0}));
    EXPECT_EQ(a.Find("c"), &c);
}

TEST(World, RepeatingTimerKeepsItsOvershootAndDiesWithItsOwner) {
    World w;
    auto& o = w.CreateObject("t");
    struct Host : Component {};
    auto& host = o.Add<Host>();
    int ticks = 0;
    host.InvokeRepeating("Draw", 0.0f, 0.02f, [&] { ++ticks; });
    w.Step(kFrame);  // t = 1/60: due 0 fires
    EXPECT_EQ(ticks, 1);
    // One second holds 50 intervals of 0.02 s, and the tick at 0 makes 51. A timer that counted
    // its next interval from the frame it fired in, not from the time it was due, would fire on
    // every second frame and reach only about 30.
    for (int i = 0; i < 59; ++i) w.Step(kFrame);  // t = 1 s: ticks at 0, 0.02, ..., 1.0
    EXPECT_EQ(ticks, 51);
    host.CancelInvoke("Draw");
    EXPECT_FALSE(host.IsInvoking("Draw"));
    w.Step(kFrame);
    EXPECT_EQ(ticks, 51);

    int once = 0;
    host.Invoke("Win", 1.5f, [&] { ++once; });
    EXPECT_TRUE(host.IsInvoking("Win"));
    w.DestroyImmediate(o);
    // 120 frames are 2 s, well past the 1.5 s delay, so a timer that had survived its owner would
    // have fired.
    for (int i = 0; i < 120; ++i) w.Step(kFrame);
    EXPECT_EQ(once, 0);
}

TEST(World, OneShotTimerFiresOnceAfterItsDelay) {
    World w;
    struct Host : Component {};
    auto& host = w.CreateObject("t").Add<Host>();
    std::vector<int64_t> frames;
    // Five steps of 0.02 s reach the 0.1 s delay, and the first step counts as frame 1, so the
    // callback sees frame 5. The single entry after 20 steps shows that it does not repeat.
    host.Invoke("Win", 0.1f, [&] { frames.push_back(w.GetTime().frameCount); });
    for (int i = 0; i < 20; ++i) w.Step(0.02f);
    EXPECT_EQ(frames, std::vector<int64_t>{5});
}

namespace {
struct Sequencer : Component {
    std::vector<std::string>* log = nullptr;
    bool flag = false;
    // Leaves one line after each kind of wait, so the length of the log tells how far the sequence
    // has come. The log must be set before the sequence is started, because "begin" is written
    // ahead of the first wait.
    Engine::Sequence Run() {
        log->push_back("begin");
        co_await Engine::NextFrame{};
        log->push_back("frame");
        co_await Engine::Wait{0.1f};
        log->push_back("waited");
        co_await Engine::Until{[this] { return flag; }};
        log->push_back("until");
    }
};
}  // namespace

TEST(World, SequencesWaitFramesSecondsAndConditionsAndResumeOncePerFrame) {
    std::vector<std::string> log;
    World w;
    auto& s = w.CreateObject("s").Add<Sequencer>();
    s.log = &log;
    const auto id = s.StartSequence(s.Run());
    EXPECT_EQ(log, std::vector<std::string>{"begin"}) << "runs to its first wait at once";
    // Ends the NextFrame wait and writes "frame". The 0.1 s wait begins here, so this step's own
    // time does not count towards it.
    w.Step(0.02f);
    EXPECT_EQ(log.size(), 2u);
    for (int i = 0; i < 4; ++i) w.Step(0.02f);
    EXPECT_EQ(log.size(), 2u) << "0.08 s of the 0.1 s wait";
    // The fifth step since the wait began brings it to 0.1 s.
    w.Step(0.02f);
    EXPECT_EQ(log.back(), "waited");
    // The sequence now stands at Until with the flag still false, so the log stays at three lines.
    w.Step(0.02f);
    EXPECT_EQ(log.size(), 3u);
    s.flag = true;
    // The condition holds, the body runs to its end, and the handle no longer counts as running.
    w.Step(0.02f);
    EXPECT_EQ(log.back(), "until");
    EXPECT_FALSE(s.IsSequenceRunning(id));
}

TEST(World, SequencesStopByHandleAndWithTheirOwner) {
    std::vector<std::string> log;
    World w;
    auto& a = w.CreateObject("a").Add<Sequencer>();
    a.log = &log;
    const auto id = a.StartSequence(a.Run());
    // Stopped before any step, so "begin" stays the only line from this sequence.
    a.StopSequence(id);
    w.Step(0.02f);
    EXPECT_EQ(log.size(), 1u);

    auto& b = w.CreateObject("b").Add<Sequencer>();
    b.log = &log;
    b.StartSequence(b.Run());
    w.DestroyImmediate(b.GetObject());
    for (int i = 0; i < 10; ++i) w.Step(0.02f);
    // Both sequences share the log: one "begin" from each and nothing after, as the second lost
    // its owner before its first step.
    EXPECT_EQ(log.size(), 2u);
}

TEST(World, SceneLoadReplacesAllButSurvivorsAtTheEndOfTheFrame) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    // Filled in by the scene's builder, which runs inside Step, and read by the test afterwards.
    // As Refs they can be asked about objects that are already gone.
    Engine::Ref<Object> keeper, local;
    w.RegisterScene("one", [&](World& world) {
        auto& k = world.CreateObject("keeper");
        k.DontDestroyOnLoad();
        keeper = &k;
        local = &world.CreateObject("local");
    });
    w.RegisterScene("two", [&](World& world) { MakeTicker(world, j, "two"); });
    w.LoadScene("one");
    w.Step(kFrame);
    EXPECT_TRUE(keeper && local);
    w.LoadScene("two");
    EXPECT_TRUE(local) << "the load waits for the end of the frame";
    // The swap happens at the end of this step: "local" goes, while "keeper" stays because it
    // called DontDestroyOnLoad.
    w.Step(kFrame);
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(local);
    EXPECT_EQ(w.ActiveScene(), "two");
    EXPECT_NE(w.FindObject("two"), nullptr);
}

TEST(World, BackgroundSceneLoadFinishesOnALaterFrame) {
    World w;
    w.RegisterScene("home", [](World& world) { world.CreateObject("home-root"); });
    auto load = w.LoadSceneAsync("home");
    // One step is not enough for a background load. The scene's objects must not show up before
    // isDone does; both change in the second step.
    w.Step(kFrame);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(w.FindObject("home-root"), nullptr);
    w.Step(kFrame);
    EXPECT_TRUE(load->isDone);
    EXPECT_NE(w.FindObject("home-root"), nullptr);
}

TEST(World, UnknownSceneIsLoggedAndChangesNothing) {
    World w;
    std::vector<std::string> errors;
    // SetSink returns the sink it replaces. The old one is put back before the ASSERT below, which
    // can leave the function early and would otherwise keep a sink that refers to the dead vector.
    auto old =
        Engine::Log::SetSink([&](Engine::LogLevel, std::string_view l) { errors.emplace_back(l); });
    auto& o = w.CreateObject("stays");
    Engine::Ref<Object> ref(o);
    w.LoadScene("nowhere");
    w.Step(kFrame);
    Engine::Log::SetSink(old);
    EXPECT_TRUE(ref);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nowhere"), std::string::npos);
}

TEST(World, FindActiveSeesOnlyActiveEnabledComponents) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World w;
    Ticker& hidden = MakeTicker(w, j, "hidden");
    // Two ways of being skipped are tried: here the object is inactive, and further down the
    // object is active but its component is disabled.
    hidden.GetObject().SetActive(false);
    EXPECT_EQ(w.FindActive<Ticker>(), nullptr);
    Ticker& shown = MakeTicker(w, j, "shown");
    EXPECT_EQ(w.FindActive<Ticker>(), &shown);
    shown.SetEnabled(false);
    EXPECT_EQ(w.FindActive<Ticker>(), nullptr);
}

TEST(World, PostedWorkRunsOnTheNextFrame) {
    World w;
    int ran = 0;
    std::thread worker([&] { w.Post([&] { ++ran; }); });
    // Joining first means that Post has surely returned, so a zero count shows that it queued the
    // work and did not run it on the worker.
    worker.join();
    EXPECT_EQ(ran, 0);
    w.Step(kFrame);
    EXPECT_EQ(ran, 1);
}

TEST(World, FrameOrderInputStartsUpdatesTimersSequencesDestroys) {
    std::vector<std::string> order;
    World w;
    struct Probe : Component {
        std::vector<std::string>* order;
        // The timer has no delay, so it fires in the same step as Start. The sequence runs to its
        // NextFrame at once and writes nothing until the following step.
        void Start() override {
            order->push_back("Start");
            InvokeRepeating("tick", 0.0f, 1.0f, [this] { order->push_back("Timer"); });
            StartSequence(Seq());
        }
        void Update() override {
            order->push_back(GetWorld().GetInput().GetPointerDown() ? "Update+down" : "Update");
        }
        void OnDestroy() override { order->push_back("OnDestroy"); }
        // Never ends by itself; it stops when its owner is destroyed.
        Engine::Sequence Seq() {
            for (;;) {
                co_await Engine::NextFrame{};
                order->push_back("Sequence");
            }
        }
    };
    Probe* p = nullptr;
    w.Build([&] {
        p = &w.CreateObject("probe").Add<Probe>();
        p->order = &order;
    });
    // Queued before the step, so Update sees the press in that frame only; the second frame
    // records a plain "Update".
    w.GetInput().PushPointerDown({10, 10});
    w.Step(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"Start", "Update+down", "Timer"}));
    order.clear();
    w.Step(kFrame);
    // The timer's next tick is a second away, so it is absent here and the sequence directly
    // follows the update.
    EXPECT_EQ(order, (std::vector<std::string>{"Update", "Sequence"}));
    order.clear();
    // Once given to Destroy, an object takes no further part in the frame.
    w.Destroy(p->GetObject());
    w.Step(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"OnDestroy"}));
}

TEST(Input, TapDownAndUpInOneFrameShowBothAndHeldFollowsThePointer) {
    Engine::Input in;
    in.PushPointerDown({1, 2});
    in.PushPointerUp({3, 4});
    // Pushed events take effect when the frame begins. Both edges show although the pointer is
    // already up again, and the position is that of the last event.
    in.BeginFrame();
    EXPECT_TRUE(in.GetPointerDown());
    EXPECT_TRUE(in.GetPointerUp());
    EXPECT_FALSE(in.GetPointerHeld());
    EXPECT_EQ(in.PointerPosition(), (Engine::Vec2{3, 4}));
    in.PushPointerDown({5, 5});
    in.BeginFrame();
    // A second frame without new events clears the down edge but leaves the pointer held.
    in.BeginFrame();
    EXPECT_FALSE(in.GetPointerDown());
    EXPECT_TRUE(in.GetPointerHeld());
}

TEST(Signal, MethodHandlersFormASetAndDieWithTheirOwner) {
    World w;
    struct Listener : Component {
        int calls = 0;
        void OnChanged() { ++calls; }
    };
    Engine::Signal<> signal;
    auto& l = w.CreateObject("l").Add<Listener>();
    signal.Add(&l, &Listener::OnChanged);
    // The same object and method added again is not a second handler, so one signal makes one
    // call.
    signal.Add(&l, &Listener::OnChanged);
    signal();
    EXPECT_EQ(l.calls, 1);
    int lambdaCalls = 0;
    // A lambda has no method to be matched by, so it counts as a handler of its own; naming an
    // owner ties its life to the listener.
    signal.Add([&] { ++lambdaCalls; }, &l);
    EXPECT_EQ(signal.Count(), 2u);
    w.DestroyImmediate(l.GetObject());
    signal();  // must not touch the destroyed listener
    EXPECT_EQ(lambdaCalls, 0);
    EXPECT_EQ(signal.Count(), 0u);
}

TEST(Log, SwitchSilencesEveryLevelAndTextFormsAreStable) {
    std::vector<std::string> lines;
    auto old =
        Engine::Log::SetSink([&](Engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    Engine::Log::SetEnabled(false);
    Engine::Log::Info("a");
    Engine::Log::Warning("b");
    Engine::Log::Error("c");
    Engine::Log::SetEnabled(true);
    // The only line expected, since the three above were dropped while the log was off. It pins
    // the text forms: a float in its short form, and bools with a capital letter.
    Engine::Log::Error(Engine::Str("p ", 0.9f, " ", true, " ", false, " ", 12));
    Engine::Log::SetSink(old);
    EXPECT_EQ(lines, std::vector<std::string>{"p 0.9 True False 12"});
}

TEST(Random, SeededSequencesRepeatAndRangesHold) {
    Engine::Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const float x = a.Range(0.1f, 0.2f);
        EXPECT_EQ(x, b.Range(0.1f, 0.2f));
        EXPECT_GE(x, 0.1f);
        EXPECT_LE(x, 0.2f);
        const int n = a.Range(3, 7);
        // The result is not needed, but the draw is: it keeps b at the same point of its sequence
        // as a for the next comparison.
        b.Range(3, 7);
        EXPECT_GE(n, 3);
        // The upper bound is excluded for integers, while the float range above may reach it.
        EXPECT_LT(n, 7);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}
