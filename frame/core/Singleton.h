#pragma once

#include "frame/core/SingleInstance.h"
#include "platform/engine/Ref.h"

namespace Core {

// A single instance of T that lives with its scene. T derives from Singleton<T>.
// `Instance` reads as empty once the scene that held it is gone.
//
// A derived class that needs its own creation step overrides Awake and calls
// Singleton<T>::Awake() first, returning when IsDuplicate() says this copy removed itself.
template <class T>
class Singleton : public SingleInstance<T> {
public:
    static inline Engine::Ref<T> Instance;

    void Awake() override { this->Claim(Instance); }
};

}  // namespace Core
