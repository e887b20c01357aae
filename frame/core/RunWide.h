#pragma once

#include "frame/core/SingleInstance.h"
#include "platform/engine/Ref.h"

namespace Core {

// A single instance of T for the whole run that keeps its own `Instance`: the first one
// created records itself and survives scene loads; a later copy removes itself and does
// nothing else. Unlike DontDestroy<T> nothing is made on demand: it must be placed.
//
// A derived class that needs its own creation step overrides Awake and calls
// RunWide<T>::Awake() first, returning when IsDuplicate() says this copy removed itself.
template <class T>
class RunWide : public SingleInstance<T> {
public:
    static inline Engine::Ref<T> Instance;

    void Awake() override {
        if (this->Claim(Instance)) this->GetObject().DontDestroyOnLoad();
    }
};

}  // namespace Core
