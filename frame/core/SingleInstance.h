#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

namespace Core {

// The step the single-instance bases (Singleton, RunWide, DontDestroy) share: the first copy
// of T claims the slot; a later copy removes its object and does nothing else.
template <class T>
class SingleInstance : public Engine::Component {
public:
    bool IsDuplicate() const { return duplicate_; }

protected:
    // True when this copy is the one, now recorded in `slot`; false when it removed itself.
    bool Claim(Engine::Ref<T>& slot) {
        T* self = static_cast<T*>(this);
        if (T* held = slot.Get(); held && held != self) {
            duplicate_ = true;
            GetWorld().Destroy(GetObject());
            return false;
        }
        slot = self;
        return true;
    }

private:
    bool duplicate_ = false;
};

}  // namespace Core
