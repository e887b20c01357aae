#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "backends/sdl/Letterbox.h"
#include "platform/engine/World.h"

union SDL_Event;
struct _SDL_GameController;

namespace Backend {

// Turns SDL events into the world's input, focus and quit. The mouse and the first finger
// are one pointer: whichever went down first owns it until it goes up. Game controllers
// are opened as they appear; their buttons come in as keys (see Engine::Key). The wheel and
// touchpad scrolling come in as notches (see Engine::InputFrame::Wheel).
class EventPump {
public:
    EventPump() = default;
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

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
    void OpenController(int deviceIndex);
    void CloseController(Engine::World& world, int32_t instanceId);

    Owner owner_ = Owner::None;
    int64_t finger_ = 0;
    Engine::Vec2 last_;
    bool focused_ = true;
    bool fullscreenToggle_ = false;
    std::vector<_SDL_GameController*> pads_;
};

}  // namespace Backend
