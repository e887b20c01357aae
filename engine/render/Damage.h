#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Sprite.h"

namespace Engine {

// What changed on a canvas between two drawn frames, told from a digest and the pixel bounds
// of every item each frame draws on it, in drawing order. A pixel outside the bounds of every
// item that came, went or changed is covered by the same items in the same order as before,
// so it keeps its colour.
class Damage {
public:
    // The next frame's items start; the last frame's are kept until Commit.
    void Begin() { next_.clear(); }
    void Add(uint64_t digest, RectF bounds);
    void Add(uint64_t digest, RectInt bounds) { next_.push_back({digest, bounds}); }
    // The area of a `width` x `height` canvas to draw again for the next frame: empty when
    // nothing changed, the whole canvas when the last frame is not known.
    RectInt Changed(int width, int height, bool lastKnown) const;
    // The next frame is the one on the canvas now.
    void Commit() { last_.swap(next_); }

private:
    struct Mark {
        uint64_t digest;
        RectInt rect;
    };
    std::vector<Mark> last_, next_;
};

// The smallest rectangle holding both; an empty one holds nothing.
RectInt Union(RectInt a, RectInt b);

}  // namespace Engine
