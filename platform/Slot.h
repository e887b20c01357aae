#pragma once

// One run-wide outside service: the implementation installed for the run, or a null stand-in
// while none is. Callers reach the service through the accessor its header names
// (`Platform::Ads()`, `Platform::Prefs()`...), which asks the slot; the program installs.
//
// `Null` is defined where the slot's members are instantiated (`template class Slot<I, N>;`
// in the engine beside it), so a header need only declare it and say `extern template`.
// `Null::kMissing` is the line logged, once per run, the first time the stand-in answers;
// an empty one keeps a default that is a real implementation (the system clock) quiet.
#include <atomic>
#include <utility>

#include "platform/engine/Log.h"

namespace Platform {

template <class Interface, class Null>
class Slot {
public:
    Slot() = delete;

    // The installed service, else the null one. Never null.
    static Interface* Get();
    // Installs `service` (null: back to the stand-in) and returns the one it replaces. Not
    // owned: the caller keeps it alive while it is installed.
    static Interface* Install(Interface* service) { return std::exchange(installed_, service); }
    static bool Installed() { return installed_ != nullptr; }

    // Installs for as long as it lives, then puts back what was there before.
    class Scoped {
    public:
        explicit Scoped(Interface* service) : previous_(Install(service)) {}
        ~Scoped() { Install(previous_); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        Interface* previous_;
    };

private:
    static inline Interface* installed_ = nullptr;
    static inline std::atomic<bool> reported_{false};  // a read may come from a worker
};

// Out of the class, so that a caller with only a declared `Null` does not instantiate it.
template <class Interface, class Null>
Interface* Slot<Interface, Null>::Get() {
    if (installed_) return installed_;
    static Null none;
    if (!Null::kMissing.empty() && !reported_.exchange(true)) Engine::Log::Warning(Null::kMissing);
    return &none;
}

}  // namespace Platform
