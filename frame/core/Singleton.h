#pragma once

#include "platform/engine.h"

namespace Core {

// A single instance of T that lives with its scene. T derives from Singleton<T>.
// `Instance` reads as empty once the scene that held it is gone.
//
// A derived class that needs its own creation step overrides Awake and calls
// Singleton<T>::Awake() first, returning when IsDuplicate() says this copy removed itself.
template <class T>
class Singleton : public Engine::Component {
public:
    static inline Engine::Ref<T> Instance;

    void Awake() override {
        if (Instance && Instance.Get() != static_cast<T*>(this)) {
            duplicate_ = true;
            GetWorld().Destroy(GetObject());
            return;
        }
        Instance = static_cast<T*>(this);
    }

    bool IsDuplicate() const { return duplicate_; }

private:
    bool duplicate_ = false;
};

}  // namespace Core
