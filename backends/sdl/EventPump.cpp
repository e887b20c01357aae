/*
 * Drains SDL's event queue once a frame and turns it into pointer, key, wheel, text, focus and
 * quit calls on the world. Handle sorts each event by type. Mouse and finger events meet in Down,
 * Move and Up, which share one owner, so the world sees a single pointer whose press, moves and
 * release come from the same device. Keyboard keys and pad buttons are both mapped to Engine::Key
 * first. Window size and F11 are not sent to the world: the first comes back as the return value,
 * the second waits in a flag.
 */
#include "backends/sdl/EventPump.h"

#include <SDL.h>

namespace Backend {

namespace {

// Several SDL codes may give one key: main and keypad digits, both Enter keys, and Escape with the
// system's Back key. For an unmapped code it returns false and leaves `key` unset, so callers must
// test the result before reading it.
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
        case SDLK_SPACE:
            key = Engine::Key::Space;
            return true;
        case SDLK_1:
        case SDLK_KP_1:
            key = Engine::Key::Digit1;
            return true;
        case SDLK_2:
        case SDLK_KP_2:
            key = Engine::Key::Digit2;
            return true;
        case SDLK_3:
        case SDLK_KP_3:
            key = Engine::Key::Digit3;
            return true;
        default:
            return false;
    }
}

// Keys whose held state play reads: a repeat of theirs is not a new press.
bool IsPlayKey(Engine::Key key) {
    return key == Engine::Key::Space || key == Engine::Key::Digit1 || key == Engine::Key::Digit2 ||
           key == Engine::Key::Digit3 || key == Engine::Key::Undo;
}

// Ctrl+Z is tested before the plain table, which has no entry for Z, so Z without Ctrl gives no
// key. The modifier is read from the event itself, so a release is judged by whether Ctrl is down
// at that moment.
bool KeyOf(const SDL_KeyboardEvent& e, Engine::Key& key) {
    if (e.keysym.sym == SDLK_z && (e.keysym.mod & KMOD_CTRL)) {
        key = Engine::Key::Undo;
        return true;
    }
    return ToKey(e.keysym.sym, key);
}

// Pad buttons become the same keys as the keyboard's, so the world cannot tell the two apart:
// D-pad left, up and right arrive as digits 1, 2 and 3.
bool ButtonKey(uint8_t button, Engine::Key& key) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            key = Engine::Key::Space;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            key = Engine::Key::Escape;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            key = Engine::Key::Undo;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            key = Engine::Key::Digit1;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            key = Engine::Key::Digit2;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            key = Engine::Key::Digit3;
            return true;
        default:
            return false;
    }
}

}  // namespace

// Handle stands on the right of |=, which does not short-circuit, so events after a resize are
// still handled and one resize among many is enough to return true.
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

// Takes points in the bars as well, unlike Down, so a drag that leaves the screen keeps moving the
// pointer.
void EventPump::Move(Engine::World& world, ScreenPoint p, Owner owner) {
    // Hovering moves the pointer too, but only the owner moves it while held.
    if (owner_ != Owner::None && owner_ != owner) return;
    last_ = p.position;
    world.GetInput().PushPointerMove(p.position);
}

// Only the device that went down can release. The point is not tested for being inside, since a
// hold that ends over the bars must still end. After a hold was cut short by lost focus, the late
// release finds no owner and is dropped.
void EventPump::Up(Engine::World& world, ScreenPoint p, Owner owner) {
    if (owner_ != owner) return;
    owner_ = Owner::None;
    last_ = p.position;
    world.GetInput().PushPointerUp(p.position);
}

EventPump::~EventPump() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

// Takes a device index, which SDL gives only with the added event; removal names the pad by
// instance id instead. A pad that fails to open is left out, so pads_ holds no null.
void EventPump::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) pads_.push_back(pad);
}

// Looks each open pad up by its joystick's instance id. An id that was never opened, such as that
// of a joystick without a controller mapping, matches nothing and changes nothing.
void EventPump::CloseController(Engine::World& world, int32_t instanceId) {
    for (size_t i = 0; i < pads_.size(); ++i) {
        SDL_Joystick* stick = SDL_GameControllerGetJoystick(pads_[i]);
        if (stick && SDL_JoystickInstanceID(stick) == instanceId) {
            SDL_GameControllerClose(pads_[i]);
            pads_.erase(pads_.begin() + static_cast<std::ptrdiff_t>(i));
            // A pad pulled out mid-hold never sends its release.
            world.GetInput().PushKeyUp(Engine::Key::Space);
            // Leaves at once, because the erase has shifted the later pads down and the loop's
            // index no longer fits them.
            return;
        }
    }
}

// One departure can arrive as several events: minimising a window may send both focus lost and
// minimised. Only the first gets past the comparison, so the world hears of each change once.
void EventPump::SetFocus(Engine::World& world, bool focus) {
    if (focus == focused_) return;
    focused_ = focus;
    // A hold does not survive leaving the app: its release may never come.
    if (!focus && owner_ != Owner::None) {
        owner_ = Owner::None;
        // No event brings a position here, so the release happens at the last point the pointer
        // was known to be. It is pushed before the world learns that focus has gone.
        world.GetInput().PushPointerUp(last_);
    }
    world.SetFocus(focus);
}

// The return value means only that the window must be fitted or shown again; handled input returns
// false too.
bool EventPump::Handle(const SDL_Event& e, Engine::World& world, const Letterbox& letterbox) {
    // Mouse events carry window coordinates, which the letterbox turns into logical ones.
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
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetFocus(world, false);
                    return false;
                // In a browser page, hidden and shown arrive here as minimised and restored,
                // rewritten by the filter that InstallPageEvents sets.
                case SDL_WINDOWEVENT_RESTORED:
                    SetFocus(world, true);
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
            // SDL can also report a touch as a mouse event, marked SDL_TOUCH_MOUSEID. Letting
            // those through would deliver one touch twice, here and as a finger event.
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
            // SDL gives finger positions as fractions of the window, 0 to 1, so they need another
            // conversion than the mouse's: 0.5, 0.5 is the window's middle.
            const ScreenPoint p = letterbox.FromWindowFraction({e.tfinger.x, e.tfinger.y});
            if (e.type == SDL_FINGERDOWN) {
                // The finger's id must be noted before Down runs, as Down sets the owner that this
                // test reads. The condition is the same as Down's, so a second finger, or one in
                // the bars, cannot replace the id of the finger that holds.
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
        case SDL_MOUSEWHEEL: {
            // Touchpads give fractions of a notch (SDL 2.0.18 on); older SDLs whole notches.
#if SDL_VERSION_ATLEAST(2, 0, 18)
            Engine::Vec2 notches{e.wheel.preciseX, e.wheel.preciseY};
#else
            Engine::Vec2 notches{static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
#endif
            // SDL reports reversed scrolling with its signs turned and this mark; multiplying by
            // -1 gives both settings the same meaning.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = notches * -1.0f;
            if (e.wheel.which != SDL_TOUCH_MOUSEID && (notches.x != 0.0f || notches.y != 0.0f))
                world.GetInput().PushWheel(notches);
            return false;
        }
        case SDL_TEXTINPUT:
            world.GetInput().PushText(e.text.text);
            return false;
        case SDL_DROPFILE:
            // SDL hands the name over: ours to free.
            if (e.drop.file) {
                world.GetInput().PushDroppedFile(e.drop.file);
                // PushDroppedFile in BrowserPage.cpp makes its copy with SDL_strdup, so a picture
                // from the page is freed here like a desktop drop.
                SDL_free(e.drop.file);
            }
            return false;
        case SDL_KEYDOWN: {
            // A window matter, not the game's: held down, it does not repeat.
            if (e.key.keysym.sym == SDLK_F11) {
                // The flag stays set until TakeFullscreenToggle reads and clears it, so two
                // presses before that call count as one.
                if (!e.key.repeat) fullscreenToggle_ = true;
                return false;
            }
            Engine::Key key;
            // Holding Space sends one press however long it lasts, while a held Backspace or arrow
            // key sends one per repeat.
            if (KeyOf(e.key, key) && !(e.key.repeat && IsPlayKey(key)))
                world.GetInput().PushKey(key);
            return false;
        }
        case SDL_KEYUP: {
            Engine::Key key;
            if (KeyOf(e.key, key)) world.GetInput().PushKeyUp(key);
            // Letting Ctrl go first still ends a held Z.
            if (e.key.keysym.sym == SDLK_z) world.GetInput().PushKeyUp(Engine::Key::Undo);
            return false;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(e.cdevice.which);
            return false;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(world, e.cdevice.which);
            return false;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Engine::Key key;
            if (!ButtonKey(e.cbutton.button, key)) return false;
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                world.GetInput().PushKey(key);
            else
                world.GetInput().PushKeyUp(key);
            return false;
        }
        default:
            return false;
    }
}

}  // namespace Backend
