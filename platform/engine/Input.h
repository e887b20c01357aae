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

// Pointer (mouse or first finger) and keyboard state for one frame. Backends and test
// scripts push events; the frame's input step applies them all at once, so "down this
// frame" and "up this frame" can both be true for a quick tap.
// Positions are in the logical screen: 720 x 1280, origin top left, y down.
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

    // Frame state (main thread).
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

    // Applies the queued events; called once per frame by the world.
    void BeginFrame();

private:
    enum class Kind { Down, Move, Up, Text, Key, KeyUp };
    struct Event {
        Kind kind;
        Vec2 position;
        std::string text;
        Key key = Key::Enter;
    };

    std::mutex mutex_;
    std::vector<Event> queue_;
    bool down_ = false;
    bool up_ = false;
    bool held_ = false;
    Vec2 position_;
    std::string text_;
    std::vector<Key> keys_;
    std::vector<Key> keysUp_;
    std::vector<Key> heldKeys_;
};

}  // namespace Engine
