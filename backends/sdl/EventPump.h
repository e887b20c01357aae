#pragma once

#include <cstdint>
#include <utility>

#include "backends/sdl/Letterbox.h"
#include "platform/engine/World.h"

union SDL_Event;

namespace Backend {

// Turns SDL events into the world's input, focus and quit. The mouse and the first finger
// are one pointer: whichever went down first owns it until it goes up.
class EventPump {
public:
    // Handles every waiting event. Returns true when the window changed size or must be
    // shown again (uncovered).
    bool Poll(Engine::World& world, const Letterbox& letterbox);
    // One event; for tests and Poll.
    bool Handle(const SDL_Event& event, Engine::World& world, const Letterbox& letterbox);
    // Whether full screen was asked for (F11) since the last call.
    bool TakeFullscreenToggle() { return std::exchange(fullscreenToggle_, false); }

private:
    enum class Owner { None, Mouse, Finger };
    void Down(Engine::World& world, ScreenPoint p, Owner owner);
    void Move(Engine::World& world, ScreenPoint p, Owner owner);
    void Up(Engine::World& world, ScreenPoint p, Owner owner);
    void SetFocus(Engine::World& world, bool focus);

    Owner owner_ = Owner::None;
    int64_t finger_ = 0;
    Engine::Vec2 last_;
    bool focused_ = true;
    bool fullscreenToggle_ = false;
};

}  // namespace Backend
