#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

// The logical screen that pointer positions and screen layouts are given in: portrait 9:16.
inline constexpr int kLogicalScreenWidth = 720;
inline constexpr int kLogicalScreenHeight = 1280;

// Keys the game reads. Backends map their own chords and buttons onto these: Ctrl+Z is Undo;
// a gamepad's A is Space, B is Escape, X is Undo and its d-pad left, up and right are 1 to 3.
enum class Key {
    Backspace,
    Delete,
    Enter,
    Left,
    Right,
    Home,
    End,
    Escape,
    Space,
    Digit1,
    Digit2,
    Digit3,
    Undo
};

// One frame of pointer, keyboard and wheel state, as one reader sees it.
class InputFrame {
public:
    bool GetPointerDown() const { return down_; }
    bool GetPointerUp() const { return up_; }
    bool GetPointerHeld() const { return held_; }
    Vec2 PointerPosition() const { return position_; }
    const std::string& TextEntered() const { return text_; }
    const std::vector<Key>& KeysPressed() const { return keys_; }
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    bool GetKeyHeld(Key key) const;
    // A key press or release of this frame: anything but the pointer moving.
    bool AnyKeyThisFrame() const { return !keys_.empty() || !keysUp_.empty(); }
    // Wheel and touchpad scrolling of this frame in notches (fractions from a touchpad):
    // x to the right, y away from the player (the content goes down, as in a desktop list).
    Vec2 Wheel() const { return wheel_; }
    // Files dropped on the window this frame, as the desktop names them.
    const std::vector<std::string>& FilesDropped() const { return dropped_; }

private:
    friend class Input;
    bool down_ = false;
    bool up_ = false;
    bool held_ = false;
    Vec2 position_;
    std::string text_;
    std::vector<Key> keys_;
    std::vector<Key> keysUp_;
    std::vector<Key> heldKeys_;
    Vec2 wheel_;
    std::vector<std::string> dropped_;
};

// Pointer (mouse or first finger), keyboard and wheel state for one frame. Backends and test
// scripts push events; the frame's input step applies them all at once, so "down this
// frame" and "up this frame" can both be true for a quick tap.
// Positions are in the logical screen: 720 x 1280, origin top left, y down.
//
// While an input layer (an advert, a dialog, a modal panel; see Engine::InputLayer) is shown,
// the input is withheld: the getters below, which the scene reads, see an empty frame, and
// only the widget toolkit and the top layer read the whole frame through Raw().
class Input {
public:
    // Event sources (any thread).
    void PushPointerDown(Vec2 position);
    void PushPointerMove(Vec2 position);
    void PushPointerUp(Vec2 position);
    void PushText(std::string utf8);
    void PushKey(Key key);
    // A key let go; a key pressed and not yet let go is held.
    void PushKeyUp(Key key);
    // A wheel or touchpad turn in notches (see InputFrame::Wheel).
    void PushWheel(Vec2 notches);
    // A file dropped on the window (its path).
    void PushDroppedFile(std::string path);

    // Frame state as the scene sees it (main thread).
    bool GetPointerDown() const { return scene_.GetPointerDown(); }
    bool GetPointerUp() const { return scene_.GetPointerUp(); }
    bool GetPointerHeld() const { return scene_.GetPointerHeld(); }
    Vec2 PointerPosition() const { return scene_.PointerPosition(); }
    const std::string& TextEntered() const { return scene_.TextEntered(); }
    const std::vector<Key>& KeysPressed() const { return scene_.KeysPressed(); }
    bool GetKeyDown(Key key) const { return scene_.GetKeyDown(key); }
    bool GetKeyUp(Key key) const { return scene_.GetKeyUp(key); }
    bool GetKeyHeld(Key key) const { return scene_.GetKeyHeld(key); }
    bool AnyKeyThisFrame() const { return scene_.AnyKeyThisFrame(); }
    Vec2 Wheel() const { return scene_.Wheel(); }
    const std::vector<std::string>& FilesDropped() const { return scene_.FilesDropped(); }
    const InputFrame& Scene() const { return scene_; }

    // The whole frame, whether withheld or not: for the widget toolkit and the top layer.
    const InputFrame& Raw() const { return raw_; }

    // Withholding starts at once: the scene sees the rest of this frame empty and the next
    // one with a release of the pointer and keys it held (a hold does not go on under a
    // layer). Ending it takes
    // effect from the next frame's events, so the press that closed a layer never reaches
    // what lies below.
    void Withhold(bool withhold);
    bool Withheld() const { return withheld_; }

    // Applies the queued events; called once per frame by the world.
    void BeginFrame();

private:
    enum class Kind { Down, Move, Up, Text, Key, KeyUp, Wheel, Drop };
    struct Event {
        Kind kind;
        Vec2 position;
        std::string text;
        Key key = Key::Enter;
    };
    static void Clear(InputFrame& f);
    static void Apply(InputFrame& f, const Event& e);

    std::mutex mutex_;
    std::vector<Event> queue_;
    InputFrame raw_;
    InputFrame scene_;
    bool withheld_ = false;
    bool releasePointer_ = false;
    std::vector<Key> releaseKeys_;
};

}  // namespace Engine
