/*
 * Runs the game frame and owns the objects, components, timers, sequences and scenes in it. Step
 * moves the clock and then calls the stages in a fixed order: posted work, input, starts, updates,
 * timers, sequences, late systems, destruction, scene change, render. Hooks may create or destroy
 * things in the middle of a stage, so loops go by index, dead entries are marked first and removed
 * later, and queues hold Ref handles that read as null once their target is gone.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <mutex>

#include "platform/engine/Assert.h"
#include "platform/engine/Log.h"

namespace Engine {
namespace {
World* g_current = nullptr;
// Bounds one RunTimers pass, so a tiny period or a handler that keeps adding due timers cannot
// hold up the frame forever. Timers left over stay due for the next step.
constexpr int kMaxTimerFiringsPerFrame = 10000;
// Game time adds up float frame steps; a due time this close counts as reached.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// Due times are in game time, so they follow timeScale. A cancelled timer stays in the list until
// the sweep at the end of RunTimers.
struct World::Timer {
    TimerId id = 0;
    Component* owner = nullptr;
    std::string key;
    double due = 0.0;
    float period = -1.0f;  // < 0: one-shot
    std::function<void()> fn;
    bool cancelled = false;
};

// Owns one coroutine frame. Entries are held by pointer, so their address survives growth of the
// list while a sequence starts another one.
struct World::SequenceEntry {
    SequenceId id = 0;
    Component* owner = nullptr;
    Sequence::Handle handle;
    double resumeAt = 0.0;
    int64_t lastFrame = -1;
    bool running = false;
    bool dead = false;
};

// The one queue here guarded by a lock, so that work can be handed over from another thread.
struct World::PostQueue {
    std::mutex mutex;
    std::vector<std::function<void()>> items;
};

World::World() : posted_(std::make_unique<PostQueue>()) {
    // Worlds nest: the newest becomes current and remembers which one to give the place back to.
    previousCurrent_ = g_current;
    g_current = this;
}

// Objects go first, while timers, sequences and systems still exist, because OnDisable and
// OnDestroy may use them. Coroutine frames need an explicit destroy, as erasing the handle does
// not free them.
World::~World() {
    while (!roots_.empty()) DestroyTree(roots_.back(), true);
    for (auto& e : sequences_)
        if (e->handle) e->handle.destroy();
    sequences_.clear();
    timers_.clear();
    systems_.clear();
    if (g_current == this) g_current = previousCurrent_;
}

World* World::Current() {
    return g_current;
}

void World::ResignCurrent() {
    if (g_current == this) g_current = previousCurrent_;
}

// ---- objects ----

Object& World::CreateObject(std::string name, Object* parent) {
    Object* o = new Object(*this, std::move(name));
    ++objectCount_;
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        // A new object has no components yet, so taking over the parent's state needs no hooks.
        o->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        AddRoot(o);
    }
    return *o;
}

void World::AddRoot(Object* o) {
    roots_.push_back(o);
}

void World::RemoveRoot(Object* o) {
    auto it = std::find(roots_.rbegin(), roots_.rend(), o);
    // A reverse iterator's base points one past its element, so it is advanced once to erase the
    // element found.
    if (it != roots_.rend()) roots_.erase(std::next(it).base());
}

// Marks the tree now and deletes it later in RunDeferredDestroys, so pointers to it hold until
// late in the step. Only the top object is queued, as DestroyTree takes the children along.
void World::Destroy(Object& object) {
    if (object.destroyPending_) return;
    // The whole tree reads as destroyed from now on: it gets no Start and no Update.
    std::vector<Object*> stack{&object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        stack.insert(stack.end(), o->children_.begin(), o->children_.end());
    }
    destroyQueue_.emplace_back(&object);
}

void World::DestroyImmediate(Object& object) {
    INKDOTS_ASSERT(!object.dying_, "an object destroyed a second time");
    if (object.dying_) return;
    DestroyTree(&object, true);
}

void World::DestroyImmediate(Component& component) {
    INKDOTS_ASSERT(!component.destroyed_, "a component destroyed a second time");
    if (component.destroyed_) return;
    Object& o = *component.object_;
    // The hooks run while the component is still in its object's list; it is unlinked and freed
    // after them.
    DestroyComponentNow(&component);
    o.components_.erase(std::find(o.components_.begin(), o.components_.end(), &component));
    delete &component;
}

// Tears down children before the object's own components. The flags are set before any hook runs,
// so a hook that calls Destroy on the same object has no further effect.
void World::DestroyTree(Object* o, bool detachFromParent) {
    o->dying_ = true;
    o->destroyPending_ = true;
    if (detachFromParent) {
        if (o->parent_) {
            auto& siblings = o->parent_->children_;
            siblings.erase(std::find(siblings.begin(), siblings.end(), o));
        } else {
            RemoveRoot(o);
        }
        o->parent_ = nullptr;
    }
    while (!o->children_.empty()) {
        Object* child = o->children_.back();
        o->children_.pop_back();
        child->parent_ = nullptr;
        // The child is already off the list, so it must not try to detach itself again.
        DestroyTree(child, false);
    }
    for (size_t i = 0; i < o->components_.size(); ++i) DestroyComponentNow(o->components_[i]);
    // Freed in a second loop, so that an OnDestroy hook can still reach the other components of
    // its object.
    for (Component* c : o->components_) delete c;
    o->components_.clear();
    --objectCount_;
    delete o;
}

// OnDisable runs before destroyed_ is set and OnDestroy after it, so StartSequence is refused
// inside OnDestroy. Components that never woke get no OnDestroy.
void World::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
    // Comes after the hooks, so timers started inside them are cancelled too and no live timer
    // keeps a pointer to a freed owner.
    if (c->hasTimers_) CancelTimersOf(c);
    if (c->hasSequences_) StopSequencesOf(c);
    if (c->updateIndex_ != static_cast<size_t>(-1)) {
        // The slot is emptied rather than erased, as RunUpdates may be walking this list and the
        // other components store their index in it.
        updaters_[c->updateIndex_] = nullptr;
        c->updateIndex_ = static_cast<size_t>(-1);
        ++updaterHoles_;
    }
}

// Outside a Build the component wakes before this returns; inside one it waits in buildQueue_
// until the outermost Build ends.
void World::Register(Component* c, bool wantsUpdate, bool wantsStart) {
    // Nothing to start and nothing to update: no need to queue a start at all.
    if (!wantsUpdate && !wantsStart) c->started_ = true;
    if (wantsUpdate) {
        c->updateIndex_ = updaters_.size();
        updaters_.push_back(c);
    }
    if (buildDepth_ > 0) {
        c->pendingCreation_ = true;
        buildQueue_.emplace_back(c);
        return;
    }
    RunCreation(c);
}

// A component on an inactive object is left asleep here; PropagateActive wakes it when the object
// becomes active.
void World::RunCreation(Component* c) {
    if (c->destroyed_ || !c->object_->activeInHierarchy_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (!c->destroyed_ && c->enabled_ && c->object_->activeInHierarchy_) EnableComponent(c);
}

void World::EnableComponent(Component* c) {
    if (!c->enabledCalled_) {
        // Set before the hook, so that enabling again from inside OnEnable does not call it twice.
        c->enabledCalled_ = true;
        c->OnEnable();
    }
    // Start is queued rather than called, and startQueued_ keeps repeated enabling from queuing it
    // twice.
    if (!c->started_ && !c->startQueued_ && !c->destroyed_) {
        c->startQueued_ = true;
        startQueue_.emplace_back(c);
    }
}

void World::DisableComponent(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    c->OnDisable();
}

// Holds back the hooks of everything made inside the callback, so Awake sees the finished tree.
// Builds may nest, and just the outermost one runs the queue.
void World::Build(const std::function<void()>& build) {
    ++buildDepth_;
    build();
    if (--buildDepth_ > 0) return;
    std::vector<Ref<Component>> queue;
    // Taken out first, so that a Build called from one of the hooks below fills a queue of its
    // own.
    queue.swap(buildQueue_);
    // A component activated by an earlier Awake of this build waits for its own turn here.
    for (auto& ref : queue) {
        Component* c = ref.Get();
        if (!c) continue;
        c->pendingCreation_ = false;
        // Components on inactive objects are passed over but no longer pending, so a later
        // activation can wake them.
        if (!c->awoken_ && c->object_->activeInHierarchy_) {
            c->awoken_ = true;
            c->Awake();
        }
    }
    // A second pass, so the queued components have had their turn at Awake before this loop
    // enables any. One already enabled by a hook passes through EnableComponent without a second
    // OnEnable.
    for (auto& ref : queue) {
        Component* c = ref.Get();
        if (c && c->awoken_ && c->enabled_ && c->object_->activeInHierarchy_) EnableComponent(c);
    }
    // Keep the grown buffer for the next build.
    if (buildQueue_.empty()) {
        queue.clear();
        buildQueue_.swap(queue);
    }
}

Object& World::Instantiate(const Template& tpl, Object* parent) {
    Object* made = nullptr;
    Build([&] { made = &tpl(*this, parent); });
    return *made;
}

Object& World::Instantiate(const Template& tpl, Object* parent, Vec3 worldPosition) {
    Object* made = nullptr;
    Build([&] {
        made = &tpl(*this, parent);
        // Placed inside the build, so Awake already sees the final position.
        made->SetWorldPosition(worldPosition);
    });
    return *made;
}

// ---- the frame ----

void World::Step(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    time_.unscaledDeltaTime = dt;
    // At timeScale 0 game time stands still, and waits measured in it with it, while unscaledTime
    // goes on.
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    input_.BeginFrame();
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(posted_->mutex);
        // Swapped out under the lock and run without it, so a handler may call Post without
        // deadlock; what it posts runs in the next step.
        posted.swap(posted_->items);
    }
    for (auto& fn : posted) fn();
    TickSystems(System::Phase::Input);
    // Starts come before updates, so a component started here can get its first Update in the same
    // step.
    RunStarts();
    RunUpdates();
    RunTimers();
    RunSequences();
    TickSystems(System::Phase::LateUpdate);
    // Destruction and scene change come after the game logic and before rendering, so the render
    // phase sees the tree as they leave it.
    RunDeferredDestroys();
    RunSceneLoad();
    TickSystems(System::Phase::Render);
}

void World::Post(std::function<void()> fn) {
    std::lock_guard lock(posted_->mutex);
    posted_->items.push_back(std::move(fn));
}

void World::TickSystems(System::Phase phase) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->Tick(phase);
}

void World::RunStarts() {
    // Starts may queue further starts; those run in this same step.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].Get();
        if (!c) continue;
        // Cleared even when Start is skipped below, so that a later EnableComponent can queue the
        // component again.
        c->startQueued_ = false;
        if (c->started_ || !c->awoken_ || !c->IsActiveAndEnabled() || c->object_->destroyPending_)
            continue;
        c->started_ = true;
        c->Start();
    }
    startQueue_.clear();
}

void World::RunUpdates() {
    // Compacts when there are more than 64 holes and they exceed a quarter of the list: 65 holes
    // in 259 slots qualify, in 260 they do not. It is done before the walk, as moving entries
    // during it would make the loop skip some.
    if (updaterHoles_ > 64 && updaterHoles_ * 4 > updaters_.size()) {
        std::erase(updaters_, nullptr);
        for (size_t i = 0; i < updaters_.size(); ++i) updaters_[i]->updateIndex_ = i;
        updaterHoles_ = 0;
    }
    // Components added during the walk are reached too, but they wait for their Start and so get
    // no Update before the next step.
    for (size_t i = 0; i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        if (c && c->started_ && c->enabled_ && c->object_->activeInHierarchy_ &&
            !c->object_->destroyPending_)
            c->Update();
    }
}

void World::RunTimers() {
    // Searches for the earliest due timer again after each firing, since a handler may change the
    // list. With due 1.0, period 0.5 and time 2.1 a timer fires three times, for 1.0, 1.5 and 2.0,
    // and is next due at 2.5.
    for (int fired = 0; fired < kMaxTimerFiringsPerFrame; ++fired) {
        Timer* next = nullptr;
        for (auto& t : timers_)
            if (!t->cancelled && t->due <= time_.time + kTimeSlack &&
                (!next || t->due < next->due) && !t->owner->object_->destroyPending_)
                next = t.get();
        if (!next) break;
        if (next->period < 0.0f) {
            // Marked before the handler runs, so that IsInvoking no longer counts it there.
            next->cancelled = true;
        } else {
            // Keeps the overshoot, so the timer holds its rate across uneven frames; a
            // non-positive period degrades to once per frame.
            next->due = next->period > 0.0f ? next->due + next->period : time_.time + 1e-6;
        }
        auto fn = next->fn;  // the handler may cancel or add timers
        fn();
    }
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return t->cancelled; });
}

void World::RunSequences() {
    for (size_t i = 0; i < sequences_.size(); ++i) {
        SequenceEntry* e = sequences_[i].get();
        // The dead flag must be tested before the owner, which may already be freed for a dead
        // entry. The frame check keeps a sequence started in this step from advancing twice.
        if (e->dead || e->lastFrame == time_.frameCount || e->owner->object_->destroyPending_)
            continue;
        const WaitState& w = e->handle.promise().wait;
        bool ready = true;
        if (w.kind == WaitState::Kind::Seconds)
            ready = time_.time + kTimeSlack >= e->resumeAt;
        else if (w.kind == WaitState::Kind::Until)
            ready = !w.until || w.until();
        // The until callback may itself have stopped the sequence, so dead is read once more.
        if (ready && !e->dead) ResumeSequence(*e);
    }
    std::erase_if(sequences_, [](const std::unique_ptr<SequenceEntry>& e) {
        // A coroutine may not be destroyed while it is executing, so a running entry is kept for a
        // later sweep.
        if (!e->dead || e->running) return false;
        if (e->handle) e->handle.destroy();
        return true;
    });
}

void World::ResumeSequence(SequenceEntry& e) {
    e.running = true;
    e.lastFrame = time_.frameCount;
    e.handle.resume();
    e.running = false;
    if (e.handle.done()) {
        e.dead = true;
        return;
    }
    // Read after resuming, when the promise holds the wait just asked for. A wait of 0.5 seconds
    // entered at time 2.0 is ready in the first step that reaches 2.5.
    const WaitState& w = e.handle.promise().wait;
    if (w.kind == WaitState::Kind::Seconds) e.resumeAt = time_.time + w.seconds;
}

// Marks entries and leaves freeing to RunSequences, so a sequence may stop itself; it then runs on
// to its next suspension.
void World::StopSequencesOf(Component* c) {
    for (auto& e : sequences_)
        if (e->owner == c) e->dead = true;
}

// Deactivating an object does not come through here: its sequences end for good, while its timers
// keep firing.
void World::CancelTimersOf(Component* c) {
    for (auto& t : timers_)
        if (t->owner == c) t->cancelled = true;
}

void World::RunDeferredDestroys() {
    std::vector<Ref<Object>> queue;
    // Objects that hooks pass to Destroy from here on land in the fresh queue and go in the next
    // step.
    queue.swap(destroyQueue_);
    // Handles, because an earlier entry may take a later one down with it.
    for (auto& ref : queue)
        if (Object* o = ref.Get(); o && !o->dying_) DestroyTree(o, true);
}

// ---- scenes ----

void World::RegisterScene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const {
    return scenes_.count(std::string(name)) > 0;
}

// Records the request; the change happens late in Step, and the last name asked for before that
// wins.
void World::LoadScene(std::string_view name) {
    pendingScene_ = std::string(name);
}

std::shared_ptr<AsyncSceneLoad> World::LoadSceneAsync(std::string_view name) {
    auto load = std::make_shared<AsyncSceneLoad>();
    load->scene = std::string(name);
    asyncLoads_.push_back(load);
    return load;
}

void World::RunSceneLoad() {
    // A background load is ready one frame after it was asked for.
    for (auto& load : asyncLoads_) {
        if (load->progress < 0.9f) {
            load->progress = 0.9f;
        } else if (!load->isDone) {
            load->progress = 1.0f;
            load->isDone = true;
            // isDone is set shortly before the scene itself is replaced, further down in this same
            // call.
            pendingScene_ = load->scene;
        }
    }
    std::erase_if(asyncLoads_, [](const auto& load) { return load->isDone; });
    if (pendingScene_.empty()) return;
    const std::string name = std::exchange(pendingScene_, std::string());
    auto it = scenes_.find(name);
    // An unknown name is logged and leaves the current scene untouched.
    if (it == scenes_.end()) {
        Log::Error(Str("LoadScene: no scene named \"", name, "\""));
        return;
    }
    // DestroyTree edits roots_, so the walk uses a copy, and handles cover roots that another
    // root's hooks destroy.
    const std::vector<Object*> roots = roots_;
    std::vector<Ref<Object>> doomed;
    for (Object* o : roots)
        if (!o->dontDestroyOnLoad_) doomed.emplace_back(o);
    for (auto& ref : doomed)
        if (Object* o = ref.Get(); o && !o->dying_) DestroyTree(o, true);
    activeScene_ = name;
    // Copied, because the builder may register a scene under its own name while it runs.
    const SceneBuilder builder = it->second;
    Build([&] { builder(*this); });
}

// ---- queries and broadcasts ----

void World::ForEachActiveComponent(const std::function<void(Component*)>& fn) const {
    // Pushed in reverse, so the stack hands objects out in tree order, parents before children. An
    // inactive object cuts off its whole subtree. The callback must not change children or
    // component lists, which is why SetFocus and Quit collect handles first.
    std::vector<Object*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_ || o->dying_) continue;
        for (Component* c : o->components_)
            if (!c->destroyed_ && c->enabled_) fn(c);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
}

// Unlike ForEachActiveComponent this also finds inactive objects, and those waiting for a deferred
// destroy.
Object* World::FindObject(std::string_view name) const {
    std::vector<Object*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o->name_ == name && !o->dying_) return o;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

void World::SetFocus(bool hasFocus) {
    std::vector<Ref<Component>> targets;
    ForEachActiveComponent([&](Component* c) { targets.emplace_back(c); });
    for (auto& ref : targets)
        if (Component* c = ref.Get()) c->OnFocus(hasFocus);
}

void World::Quit() {
    quitRequested_ = true;
    std::vector<Ref<Component>> targets;
    ForEachActiveComponent([&](Component* c) { targets.emplace_back(c); });
    for (auto& ref : targets)
        if (Component* c = ref.Get()) c->OnQuit();
}

// ---- component timers and sequences ----

TimerId Component::Invoke(std::string_view key, float delay, std::function<void()> fn) {
    // A negative period marks a one-shot timer.
    return InvokeRepeating(key, delay, -1.0f, std::move(fn));
}

// The first firing comes after delay, not after period. A negative delay counts as 0.
TimerId Component::InvokeRepeating(std::string_view key, float delay, float period,
                                   std::function<void()> fn) {
    World& w = GetWorld();
    auto t = std::make_unique<World::Timer>();
    t->id = ++w.nextTimerId_;
    t->owner = this;
    t->key = std::string(key);
    t->due = w.time_.time + std::max(0.0f, delay);
    t->period = period;
    t->fn = std::move(fn);
    hasTimers_ = true;
    w.timers_.push_back(std::move(t));
    return w.nextTimerId_;
}

void Component::CancelInvoke() {
    GetWorld().CancelTimersOf(this);
}

void Component::CancelInvoke(std::string_view key) {
    for (auto& t : GetWorld().timers_)
        if (t->owner == this && t->key == key) t->cancelled = true;
}

// Ids are counted across the world, so the owner need not be compared.
void Component::CancelTimer(TimerId id) {
    for (auto& t : GetWorld().timers_)
        if (t->id == id) t->cancelled = true;
}

bool Component::IsInvoking(std::string_view key) const {
    for (auto& t : GetWorld().timers_)
        if (t->owner == this && !t->cancelled && t->key == key) return true;
    return false;
}

// Takes over the coroutine frame and must destroy it itself if the start is refused, which returns
// 0. Otherwise the body runs at once up to its first wait, before this returns.
SequenceId Component::StartSequence(Sequence sequence) {
    World& w = GetWorld();
    Sequence::Handle h = sequence.Release();
    if (!h) return 0;
    if (destroyed_ || !object_->ActiveInHierarchy()) {
        h.destroy();
        return 0;
    }
    auto e = std::make_unique<World::SequenceEntry>();
    e->id = ++w.nextSequenceId_;
    e->owner = this;
    e->handle = h;
    World::SequenceEntry* raw = e.get();
    hasSequences_ = true;
    w.sequences_.push_back(std::move(e));
    w.ResumeSequence(*raw);
    return raw->id;
}

void Component::StopSequence(SequenceId id) {
    for (auto& e : GetWorld().sequences_)
        if (e->id == id && e->owner == this) e->dead = true;
}

void Component::StopAllSequences() {
    GetWorld().StopSequencesOf(this);
}

// Turns false as soon as the sequence is marked dead, even while its entry awaits the sweep.
bool Component::IsSequenceRunning(SequenceId id) const {
    for (auto& e : GetWorld().sequences_)
        if (e->id == id) return !e->dead;
    return false;
}

}  // namespace Engine
