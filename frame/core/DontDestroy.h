#pragma once

#include "frame/core/SingleInstance.h"
#include "frame/core/TypeName.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

namespace Core {

// A single instance of T for the whole run: it survives scene loads and is made on demand
// when nobody placed one. T derives from DontDestroy<T>.
//
// A derived class that needs its own creation step overrides Awake and calls
// DontDestroy<T>::Awake() first, returning when IsDuplicate() says this copy removed itself.
template <class T>
class DontDestroy : public SingleInstance<T> {
public:
    // The single T: the recorded one, else an active one in the loaded scenes, else a new
    // object named after the class (it carries no authored settings).
    static T* Instance() {
        if (T* alive = _instance.Get()) return alive;
        Engine::World* world = Engine::World::Current();
        if (!world) return nullptr;
        if (T* found = world->FindActive<T>()) {
            _instance = found;
            return found;
        }
        Engine::Object& object = world->CreateObject(TypeName<T>());
        T& made = object.Add<T>();
        _instance = &made;
        return &made;
    }

    // The recorded instance if alive, without finding or making one.
    static T* Existing() { return _instance.Get(); }

    void Awake() override {
        if (!this->Claim(_instance)) return;
        this->GetObject().DontDestroyOnLoad();
        Init();
    }

protected:
    // Runs at the end of the creation step of the kept instance.
    virtual void Init() {}

    static inline Engine::Ref<T> _instance;
};

}  // namespace Core
