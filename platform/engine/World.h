#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/BlockPool.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/SmallList.h"
#include "platform/engine/Time.h"

namespace Engine {

class World;
class Object;
class Component;

namespace detail {
// One address per class: a cheaper identity than comparing type names, for the lookups
// that run once per dot.
template <class T>
const void* TypeKey() {
    static const char key = 0;
    return &key;
}
}  // namespace detail

// A "prefab": code that builds an object tree and returns its root.
using Template = std::function<Object&(World&, Object* parent)>;
using SceneBuilder = std::function<void(World&)>;

// A component: behaviour attached to an object. Hooks run on the main thread in the order
// written down in engine/FrameOrder.md.
class Component : public Tracked {
public:
    virtual ~Component();
    static void* operator new(size_t size) { return detail::PoolAllocate(size); }
    static void operator delete(void* p, size_t size) { detail::PoolFree(p, size); }

    Object& GetObject() const { return *object_; }
    World& GetWorld() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    // Creation step: once, when the object is first active after it was built.
    virtual void Awake() {}
    virtual void OnEnable() {}
    // Also runs before OnDestroy for an enabled component, so what OnEnable registers,
    // OnDisable alone undoes.
    virtual void OnDisable() {}
    // Scene start: once, before the first Update, after every object of its build exists.
    virtual void Start() {}
    // Every frame while active and enabled. Only classes that declare it are visited.
    virtual void Update() {}
    virtual void OnFocus(bool /*hasFocus*/) {}
    virtual void OnQuit() {}
    virtual void OnDestroy() {}

    // Timers belong to the component and die with it. A timer with the key of a running
    // one runs beside it, as several invokes of one method do.
    TimerId Invoke(std::string_view key, float delay, std::function<void()> fn);
    TimerId InvokeRepeating(std::string_view key, float delay, float period,
                            std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(std::string_view key);
    void CancelTimer(TimerId id);
    bool IsInvoking(std::string_view key) const;

    // Runs the sequence at once up to its first wait; later steps run in the frame's
    // sequence step. It ends when the component is destroyed or its object deactivated.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();
    bool IsSequenceRunning(SequenceId id) const;

protected:
    Component() = default;

private:
    friend class World;
    friend class Object;
    Object* object_ = nullptr;
    const void* typeKey_ = nullptr;  // the exact class, set by Object::Add
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool pendingCreation_ = false;  // added inside a build whose creation steps have not run
    bool enabledCalled_ = false;    // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    bool hasTimers_ = false;
    bool hasSequences_ = false;
    size_t updateIndex_ = static_cast<size_t>(-1);
};

class Object : public Tracked {
public:
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    World& GetWorld() const { return *world_; }

    Object* Parent() const { return parent_; }
    const std::vector<Object*>& Children() const { return children_; }
    // Re-parents; with keepWorldPosition the object stays where it is on screen.
    void SetParent(Object* parent, bool keepWorldPosition = true);
    // First direct child of that name, or nullptr.
    Object* FindChild(std::string_view name) const;
    // Path of child names separated by '/', like "Panel/Button".
    Object* Find(std::string_view path) const;

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);
    Vec3 WorldScale() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T>
    T& Add();
    template <class T>
    T* Get() const;
    // Only a component of exactly class T (not a subclass): cheap enough for every dot.
    template <class T>
    T* GetExact() const;
    template <class T>
    T* GetInChildren(bool includeInactive = false) const;
    template <class T>
    void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const SmallList<Component*, 3>& Components() const { return components_; }

    // Survives scene loads (the whole tree goes with its root).
    void DontDestroyOnLoad();
    bool SurvivesSceneLoad() const;
    // Destroyed or waiting to be destroyed at the end of the frame.
    bool IsDestroyed() const { return destroyPending_; }

private:
    friend class World;
    friend class Component;
    Object(World& world, std::string name);
    ~Object();
    static void* operator new(size_t size) { return detail::PoolAllocate(size); }
    static void operator delete(void* p, size_t size) { detail::PoolFree(p, size); }
    void AttachComponent(Component* c, bool wantsUpdate, bool wantsStart);
    void PropagateActive(bool parentActive);

    World* world_;
    std::string name_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    SmallList<Component*, 3> components_;
    Vec3 localPosition_;
    Vec3 localScale_ = Vec3::One();
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dontDestroyOnLoad_ = false;
    bool destroyPending_ = false;
    bool dying_ = false;
};

// A world-wide service (tweens, widgets, rendering...) ticked at a fixed point of the frame.
class System {
public:
    enum class Phase { Input, LateUpdate, Render };
    virtual ~System() = default;
    virtual void Tick(Phase /*phase*/) {}
};

// A scene load that finishes on a later frame.
struct AsyncSceneLoad {
    std::string scene;
    float progress = 0.0f;
    bool isDone = false;
};

// Owns every object, the clock, timers, sequences and scenes. One frame: see Step().
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game runs in, for single instances that the game reaches statically.
    static World* Current();
    // Hands "current" back to the world that was current before this one was made: for a
    // world kept off screen beside the running one (a picture drawn apart).
    void ResignCurrent();

    // Objects. New objects are active, at the origin, under `parent` or at the top.
    Object& CreateObject(std::string name, Object* parent = nullptr);
    // Removes the object with its children at the end of the frame.
    void Destroy(Object& object);
    // Removes it now.
    void DestroyImmediate(Object& object);
    void DestroyImmediate(Component& component);

    // Runs `build`, then the creation steps of every component added meanwhile: first every
    // Awake, then every OnEnable, in creation order. Scenes and templates build this way.
    void Build(const std::function<void()>& build);
    Object& Instantiate(const Template& tpl, Object* parent = nullptr);
    Object& Instantiate(const Template& tpl, Object* parent, Vec3 worldPosition);

    // One frame of `dt` real seconds. The order is written in engine/FrameOrder.md.
    void Step(float dt);

    const Time& GetTime() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale; }
    void SetTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
    Input& GetInput() { return input_; }
    Random& GetRandom() { return random_; }
    // Thread-safe: `fn` runs on the main thread during the next frame.
    void Post(std::function<void()> fn);

    // Scenes are code registered by name.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Replaces the scene at the end of this frame.
    void LoadScene(std::string_view name);
    // Replaces the scene on a later frame; the returned record tells when it is done.
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string_view name);
    const std::string& ActiveScene() const { return activeScene_; }

    const std::vector<Object*>& Roots() const { return roots_; }
    // First active and enabled component of class T in the loaded scenes, or nullptr.
    template <class T>
    T* FindActive() const;
    template <class T>
    std::vector<T*> FindAllActive() const;
    Object* FindObject(std::string_view name) const;

    // Focus changes and the quit request go to every active component.
    void SetFocus(bool hasFocus);
    void Quit();
    bool QuitRequested() const { return quitRequested_; }

    // The world's service of class S, made on first use with S(World&).
    template <class S>
    S& GetSystem();
    template <class S>
    S* FindSystem() const;

    size_t ObjectCount() const { return objectCount_; }

private:
    friend class Object;
    friend class Component;
    struct Timer;
    struct SequenceEntry;

    void Register(Component* c, bool wantsUpdate, bool wantsStart);
    void RunCreation(Component* c);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void DestroyTree(Object* o, bool detachFromParent);
    void DestroyComponentNow(Component* c);
    void RunStarts();
    void RunUpdates();
    void RunTimers();
    void RunSequences();
    void RunDeferredDestroys();
    void RunSceneLoad();
    void ResumeSequence(SequenceEntry& e);
    void StopSequencesOf(Component* c);
    void CancelTimersOf(Component* c);
    void ForEachActiveComponent(const std::function<void(Component*)>& fn) const;
    void TickSystems(System::Phase phase);
    void AddRoot(Object* o);
    void RemoveRoot(Object* o);

    Time time_;
    Input input_;
    Random random_;
    std::vector<Object*> roots_;
    size_t objectCount_ = 0;

    int buildDepth_ = 0;
    std::vector<Ref<Component>> buildQueue_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Component*> updaters_;
    size_t updaterHoles_ = 0;
    std::vector<Ref<Object>> destroyQueue_;

    std::vector<std::unique_ptr<Timer>> timers_;
    uint64_t nextTimerId_ = 0;
    std::vector<std::unique_ptr<SequenceEntry>> sequences_;
    uint64_t nextSequenceId_ = 0;

    std::unordered_map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> asyncLoads_;

    struct PostQueue;
    std::unique_ptr<PostQueue> posted_;

    std::vector<std::pair<const void*, std::unique_ptr<System>>> systems_;
    bool quitRequested_ = false;
    World* previousCurrent_ = nullptr;
};

// ---- templates ----

namespace detail {
template <class T>
constexpr bool DeclaresUpdate() {
    return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
}
template <class T>
constexpr bool DeclaresStart() {
    return !std::is_same_v<decltype(&T::Start), void (Component::*)()>;
}
}  // namespace detail

template <class T>
T& Object::Add() {
    static_assert(std::is_base_of_v<Component, T>, "Add<T> takes a component class");
    T* c = new T();
    c->typeKey_ = detail::TypeKey<T>();
    AttachComponent(c, detail::DeclaresUpdate<T>(), detail::DeclaresStart<T>());
    return *c;
}

template <class T>
T* Object::Get() const {
    const void* key = detail::TypeKey<T>();
    for (Component* c : components_)
        if (c->typeKey_ == key && !c->IsDestroyed()) return static_cast<T*>(c);
    for (Component* c : components_)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
T* Object::GetExact() const {
    const void* key = detail::TypeKey<T>();
    for (Component* c : components_)
        if (c->typeKey_ == key && !c->IsDestroyed()) return static_cast<T*>(c);
    return nullptr;
}

template <class T>
T* Object::GetInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = Get<T>()) return t;
    for (Object* child : children_)
        if (T* t = child->GetInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void Object::GetAllInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (Component* c : components_)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    for (Object* child : children_) child->GetAllInChildren<T>(out, includeInactive);
}

template <class T>
T* World::FindActive() const {
    T* found = nullptr;
    ForEachActiveComponent([&](Component* c) {
        if (!found)
            if (auto* t = dynamic_cast<T*>(c)) found = t;
    });
    return found;
}

template <class T>
std::vector<T*> World::FindAllActive() const {
    std::vector<T*> out;
    ForEachActiveComponent([&](Component* c) {
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    });
    return out;
}

template <class S>
S& World::GetSystem() {
    if (S* s = FindSystem<S>()) return *s;
    auto owned = std::make_unique<S>(*this);
    S* raw = owned.get();
    systems_.emplace_back(detail::TypeKey<S>(), std::move(owned));
    return *raw;
}

template <class S>
S* World::FindSystem() const {
    const void* key = detail::TypeKey<S>();
    for (const auto& [k, system] : systems_)
        if (k == key) return static_cast<S*>(system.get());
    return nullptr;
}

}  // namespace Engine
