#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/engine/Assert.h"

namespace Engine {

class Tracked;

namespace detail {

// One entry of the handle table. Entries are never freed, only reused with a new
// generation, so a stale handle always reads as empty instead of dangling.
struct Slot {
    Tracked* target = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};

Slot* AcquireSlot(Tracked* target);
void ReleaseSlot(Slot* slot);

}  // namespace detail

// Base of everything a Ref can point at (objects and components).
class Tracked {
public:
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

protected:
    Tracked() : slot_(detail::AcquireSlot(this)) {}
    ~Tracked() { detail::ReleaseSlot(slot_); }

private:
    template <class T>
    friend class Ref;
    detail::Slot* slot_;
};

// Generational handle to an object or component: empty once its target is destroyed,
// so "exists and is alive" is one check.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            const Tracked* tracked = target;
            slot_ = tracked->slot_;
            generation_ = slot_->generation;
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        if (!slot_ || slot_->generation != generation_) return nullptr;
        return static_cast<T*>(slot_->target);
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* target = Get();
        INKDOTS_ASSERT(target, "an empty Ref dereferenced");
        return target;
    }
    T& operator*() const {
        T* target = Get();
        INKDOTS_ASSERT(target, "an empty Ref dereferenced");
        return *target;
    }
    void Reset() { slot_ = nullptr; }

    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    detail::Slot* slot_ = nullptr;
    uint32_t generation_ = 0;
};

}  // namespace Engine
