/*
 * Collects pointer, key, wheel, text and file-drop events in a queue under a mutex and turns them
 * into one snapshot per frame. BeginFrame takes the whole queue and replays it in arrival order
 * into raw_, which gets each event, and scene_, which gets just the pointer's position while input
 * is withheld. What belongs to a single frame is cleared first, while held state carries over.
 * Withhold ends what the scene held and leaves the releases for the next BeginFrame to deliver.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <utility>

namespace Engine {

namespace {
bool Contains(const std::vector<Key>& keys, Key key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace

bool InputFrame::GetKeyDown(Key key) const {
    return Contains(keys_, key);
}
bool InputFrame::GetKeyUp(Key key) const {
    return Contains(keysUp_, key);
}
bool InputFrame::GetKeyHeld(Key key) const {
    return Contains(heldKeys_, key);
}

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

void Input::PushWheel(Vec2 notches) {
    std::lock_guard lock(mutex_);
    // The notches travel in the event's position field, where Apply reads them back.
    queue_.push_back({Kind::Wheel, notches, {}});
}

void Input::PushDroppedFile(std::string path) {
    std::lock_guard lock(mutex_);
    queue_.push_back({Kind::Drop, {}, std::move(path)});
}

// held_, heldKeys_ and position_ stay untouched: they describe a state that lasts until an event
// changes it.
void Input::Clear(InputFrame& f) {
    f.dropped_.clear();
    f.down_ = false;
    f.up_ = false;
    f.text_.clear();
    f.keys_.clear();
    f.keysUp_.clear();
    f.wheel_ = {};
}

void Input::Apply(InputFrame& f, const Event& e) {
    switch (e.kind) {
        case Kind::Down:
            f.down_ = true;
            f.held_ = true;
            f.position_ = e.position;
            break;
        case Kind::Move:
            f.position_ = e.position;
            break;
        case Kind::Up:
            // An up without a held pointer reports nothing, so after Withhold has ended the hold,
            // the real release arriving later gives no second up_.
            if (f.held_) f.up_ = true;
            f.held_ = false;
            f.position_ = e.position;
            break;
        case Kind::Text:
            f.text_ += e.text;
            break;
        case Kind::Key:
            f.keys_.push_back(e.key);
            // Auto-repeat presses of a held key hold it once.
            if (!Contains(f.heldKeys_, e.key)) f.heldKeys_.push_back(e.key);
            break;
        case Kind::KeyUp:
            if (Contains(f.heldKeys_, e.key)) {
                f.keysUp_.push_back(e.key);
                std::erase(f.heldKeys_, e.key);
            }
            break;
        case Kind::Wheel:
            // Wheel events within one frame add up.
            f.wheel_ = f.wheel_ + e.position;
            break;
        case Kind::Drop:
            f.dropped_.push_back(e.text);
            break;
    }
}

void Input::Withhold(bool withhold) {
    if (withhold == withheld_) return;
    withheld_ = withhold;
    // Lifting the block restores nothing: a key still down counts as held for the scene again at
    // its next Key event.
    if (!withhold) return;
    // What the scene held ends, as if let go: the release comes with the next frame, so that
    // every reader sees it once, whenever in a frame the layer opened.
    releasePointer_ = releasePointer_ || scene_.held_;
    for (Key k : scene_.heldKeys_)
        if (!Contains(releaseKeys_, k)) releaseKeys_.push_back(k);
    Clear(scene_);
    scene_.held_ = false;
    scene_.heldKeys_.clear();
}

void Input::BeginFrame() {
    std::vector<Event> events;
    {
        // The lock covers just the swap, so pushing threads don't wait for the replay.
        std::lock_guard lock(mutex_);
        events.swap(queue_);
    }
    Clear(raw_);
    Clear(scene_);
    // Must come after Clear(scene_), which would wipe these releases. std::exchange empties the
    // pending state, so they show in one frame only.
    scene_.up_ = std::exchange(releasePointer_, false);
    scene_.keysUp_ = std::exchange(releaseKeys_, {});
    for (const Event& e : events) {
        Apply(raw_, e);
        // The pointer's place is no secret: hover and "over a widget" follow it.
        if (!withheld_)
            Apply(scene_, e);
        else if (e.kind == Kind::Move || e.kind == Kind::Down || e.kind == Kind::Up)
            scene_.position_ = e.position;
    }
}

}  // namespace Engine
