#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"

namespace Engine {

// A multicast list of handlers. A handler bound to an owner is dropped once that owner is
// destroyed, so a listener never outlives its component. Adding a method of an object that
// is already listed adds nothing: handlers form a set.
template <class... Args>
class Signal {
public:
    using Id = uint64_t;

    // Lambda or free function; `owner` (optional) ties the handler's life to a tracked target.
    template <class F>
    Id Add(F&& fn, Tracked* owner = nullptr) {
        Entry e;
        e.id = ++lastId_;
        e.fn = std::function<void(Args...)>(std::forward<F>(fn));
        if (owner) e.owner = Ref<Tracked>(owner), e.owned = true;
        entries_.push_back(std::move(e));
        return lastId_;
    }

    // Member function of a tracked object: keyed by (object, method), so a second add is a no-op.
    template <class T>
    Id Add(T* object, void (T::*method)(Args...)) {
        const void* key = object;
        const MethodKey mkey = KeyOf(method);
        for (const Entry& e : entries_)
            if (e.object == key && e.method == mkey && e.Alive()) return e.id;
        Entry e;
        e.id = ++lastId_;
        e.object = key;
        e.method = mkey;
        e.owner = Ref<Tracked>(static_cast<Tracked*>(object));
        e.owned = true;
        e.fn = [object, method](Args... args) { (object->*method)(args...); };
        entries_.push_back(std::move(e));
        return lastId_;
    }

    template <class T>
    void Remove(T* object, void (T::*method)(Args...)) {
        const MethodKey mkey = KeyOf(method);
        std::erase_if(entries_, [&](const Entry& e) {
            return e.object == static_cast<const void*>(object) && e.method == mkey;
        });
    }
    void Remove(Id id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { entries_.clear(); }

    // Calls every live handler in the order added. Handlers may add or remove handlers.
    void Invoke(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return !e.Alive(); });
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot)
            if (e.Alive()) e.fn(args...);
    }
    void operator()(Args... args) { Invoke(args...); }

    size_t Count() const {
        size_t n = 0;
        for (const Entry& e : entries_) n += e.Alive() ? 1 : 0;
        return n;
    }

private:
    struct MethodKey {
        unsigned char bytes[2 * sizeof(void*)] = {};
        bool operator==(const MethodKey& o) const {
            for (size_t i = 0; i < sizeof(bytes); ++i)
                if (bytes[i] != o.bytes[i]) return false;
            return true;
        }
    };
    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey::bytes));
        MethodKey k;
        const auto* p = reinterpret_cast<const unsigned char*>(&method);
        for (size_t i = 0; i < sizeof(M); ++i) k.bytes[i] = p[i];
        return k;
    }
    struct Entry {
        Id id = 0;
        std::function<void(Args...)> fn;
        const void* object = nullptr;
        MethodKey method;
        Ref<Tracked> owner;
        bool owned = false;
        bool Alive() const { return !owned || static_cast<bool>(owner); }
    };

    std::vector<Entry> entries_;
    Id lastId_ = 0;
};

}  // namespace Engine
