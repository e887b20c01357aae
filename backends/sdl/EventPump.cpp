#include "backends/sdl/EventPump.h"

#include <SDL.h>

namespace Backend {

namespace {

bool ToKey(SDL_Keycode code, Engine::Key& key) {
    switch (code) {
        case SDLK_BACKSPACE:
            key = Engine::Key::Backspace;
            return true;
        case SDLK_DELETE:
            key = Engine::Key::Delete;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = Engine::Key::Enter;
            return true;
        case SDLK_LEFT:
            key = Engine::Key::Left;
            return true;
        case SDLK_RIGHT:
            key = Engine::Key::Right;
            return true;
        case SDLK_HOME:
            key = Engine::Key::Home;
            return true;
        case SDLK_END:
            key = Engine::Key::End;
            return true;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            key = Engine::Key::Escape;
            return true;
        default:
            return false;
    }
}

}  // namespace

bool EventPump::Poll(Engine::World& world, const Letterbox& letterbox) {
    bool resized = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) resized |= Handle(event, world, letterbox);
    return resized;
}

void EventPump::Down(Engine::World& world, ScreenPoint p, Owner owner) {
    // A press in the bars is not on the screen; a second pointer is ignored.
    if (owner_ != Owner::None || !p.inside) return;
    owner_ = owner;
    last_ = p.position;
    world.GetInput().PushPointerDown(p.position);
}

void EventPump::Move(Engine::World& world, ScreenPoint p, Owner owner) {
    // Hovering moves the pointer too, but only the owner moves it while held.
    if (owner_ != Owner::None && owner_ != owner) return;
    last_ = p.position;
    world.GetInput().PushPointerMove(p.position);
}

void EventPump::Up(Engine::World& world, ScreenPoint p, Owner owner) {
    if (owner_ != owner) return;
    owner_ = Owner::None;
    last_ = p.position;
    world.GetInput().PushPointerUp(p.position);
}

void EventPump::SetFocus(Engine::World& world, bool focus) {
    if (focus == focused_) return;
    focused_ = focus;
    // A hold does not survive leaving the app: its release may never come.
    if (!focus && owner_ != Owner::None) {
        owner_ = Owner::None;
        world.GetInput().PushPointerUp(last_);
    }
    world.SetFocus(focus);
}

bool EventPump::Handle(const SDL_Event& e, Engine::World& world, const Letterbox& letterbox) {
    const auto at = [&](float x, float y) { return letterbox.ToLogical({x, y}); };
    switch (e.type) {
        case SDL_QUIT:
            world.Quit();
            return false;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetFocus(world, true);
                    return false;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetFocus(world, false);
                    return false;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                case SDL_WINDOWEVENT_EXPOSED:
                    return true;
                default:
                    return false;
            }
        case SDL_APP_DIDENTERBACKGROUND:
            SetFocus(world, false);
            return false;
        case SDL_APP_DIDENTERFOREGROUND:
            SetFocus(world, true);
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Down(world, at(e.button.x, e.button.y), Owner::Mouse);
            return false;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Move(world, at(e.motion.x, e.motion.y), Owner::Mouse);
            return false;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Up(world, at(e.button.x, e.button.y), Owner::Mouse);
            return false;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const ScreenPoint p = letterbox.FromWindowFraction({e.tfinger.x, e.tfinger.y});
            if (e.type == SDL_FINGERDOWN) {
                if (owner_ == Owner::None && p.inside) finger_ = e.tfinger.fingerId;
                Down(world, p, Owner::Finger);
            } else if (owner_ == Owner::Finger && e.tfinger.fingerId == finger_) {
                if (e.type == SDL_FINGERMOTION)
                    Move(world, p, Owner::Finger);
                else
                    Up(world, p, Owner::Finger);
            }
            return false;
        }
        case SDL_TEXTINPUT:
            world.GetInput().PushText(e.text.text);
            return false;
        case SDL_KEYDOWN: {
            // A window matter, not the game's: held down, it does not repeat.
            if (e.key.keysym.sym == SDLK_F11) {
                if (!e.key.repeat) fullscreenToggle_ = true;
                return false;
            }
            Engine::Key key;
            if (ToKey(e.key.keysym.sym, key)) world.GetInput().PushKey(key);
            return false;
        }
        default:
            return false;
    }
}

}  // namespace Backend
