/*
 * Collects input events from any thread and turns them into state for one frame. The Push methods
 * only append to a queue under the mutex; BeginFrame takes the queue and replays it in order of
 * arrival. Presses, releases and text last one frame, while the position and what is held carry
 * over. The key getters take no lock, so they belong on the thread that calls BeginFrame.
 */
#include "platform/engine/Input.h"

#include <algorithm>

namespace Engine {

void Input::PushPointerDown(Vec2 position) {
    std::lock_guard lock(mutex_);
    queue_.push_back({Kind::Down, position, {}});
}
void Input::PushPointerMove(Vec2 position) {
    std::lock_guard lock(mutex_);
    queue_.push_back({Kind::Move, position, {}});
}
void Input::PushPointerUp(Vec2 position) {
    std::lock_guard lock(mutex_);
    queue_.push_back({Kind::Up, position, {}});
}
void Input::PushText(std::string utf8) {
    std::lock_guard lock(mutex_);
    queue_.push_back({Kind::Text, {}, std::move(utf8)});
}
void Input::PushKey(Key key) {
    std::lock_guard lock(mutex_);
    Event e{Kind::Key, {}, {}};
    e.key = key;
    queue_.push_back(std::move(e));
}

void Input::PushKeyUp(Key key) {
    std::lock_guard lock(mutex_);
    Event e{Kind::KeyUp, {}, {}};
    e.key = key;
    queue_.push_back(std::move(e));
}

namespace {
bool Contains(const std::vector<Key>& keys, Key key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace

bool Input::GetKeyDown(Key key) const {
    return Contains(keys_, key);
}
bool Input::GetKeyUp(Key key) const {
    return Contains(keysUp_, key);
}
bool Input::GetKeyHeld(Key key) const {
    return Contains(heldKeys_, key);
}

void Input::BeginFrame() {
    std::vector<Event> events;
    {
        // Holds the lock only for the swap. Events pushed during the replay wait for the next
        // frame.
        std::lock_guard lock(mutex_);
        events.swap(queue_);
    }
    // Down and Up set separate flags, so a tap that starts and ends within one frame shows both,
    // with nothing held afterwards.
    down_ = false;
    up_ = false;
    text_.clear();
    keys_.clear();
    keysUp_.clear();
    for (const Event& e : events) {
        switch (e.kind) {
            case Kind::Down:
                down_ = true;
                held_ = true;
                position_ = e.position;
                break;
            case Kind::Move:
                position_ = e.position;
                break;
            case Kind::Up:
                // An Up with no press before it reports no release, but still moves the position.
                if (held_) up_ = true;
                held_ = false;
                position_ = e.position;
                break;
            case Kind::Text:
                text_ += e.text;
                break;
            case Kind::Key:
                // Each repeat counts as a new press for GetKeyDown.
                keys_.push_back(e.key);
                // Auto-repeat presses of a held key hold it once.
                if (!Contains(heldKeys_, e.key)) heldKeys_.push_back(e.key);
                break;
            case Kind::KeyUp:
                // A release of a key that isn't held is dropped, so GetKeyUp reports only keys
                // seen going down.
                if (Contains(heldKeys_, e.key)) {
                    keysUp_.push_back(e.key);
                    heldKeys_.erase(std::find(heldKeys_.begin(), heldKeys_.end(), e.key));
                }
                break;
        }
    }
}

}  // namespace Engine
