#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

// What a suspended sequence waits for.
struct WaitState {
    enum class Kind { None, Seconds, Frame, Until };
    Kind kind = Kind::None;
    float seconds = 0.0f;         // Seconds: game seconds still to wait, counted down
    std::function<bool()> until;  // Until: resume once this is true
};

// Awaitables of a timed sequence.
struct Wait {
    float seconds;
};
struct NextFrame {};
struct Until {
    std::function<bool()> condition;
};

// A timed sequence: a C++20 coroutine resumed by the world at most once per frame.
//   Engine::Sequence Blink() { for (;;) { Toggle(); co_await Engine::Wait{0.5f}; } }
// Start it with Component::StartSequence; it ends with its owner.
class Sequence {
public:
    struct promise_type {
        WaitState wait;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(Wait w) {
            wait = {};
            wait.kind = WaitState::Kind::Seconds;
            wait.seconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(NextFrame) {
            wait = {};
            wait.kind = WaitState::Kind::Frame;
            return {};
        }
        std::suspend_always await_transform(Until u) {
            wait = {};
            wait.kind = WaitState::Kind::Until;
            wait.until = std::move(u.condition);
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Identifies a started sequence; 0 is none.
using SequenceId = uint64_t;
using TimerId = uint64_t;

}  // namespace Engine
