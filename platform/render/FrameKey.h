#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"

namespace Engine {

// A running 64-bit digest of everything a frame would draw, in drawing order: two frames
// with equal keys give the same pixels, so the second need not be drawn. Textures count by
// their content, not their address, as freed pixels are soon reused by new ones.
class FrameKey {
public:
    void Add(uint64_t bits) {
        h_ = (h_ ^ bits) * 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 32;
    }
    void Add(float v) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
    void Add(int v) { Add(static_cast<uint64_t>(static_cast<uint32_t>(v))); }
    void Add(bool v) { Add(static_cast<uint64_t>(v ? 0xB001u : 0xB000u)); }
    void Add(const void* p) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    void Add(Vec2 v) { Add(v.x), Add(v.y); }
    void Add(Color c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
    void Add(RectF r) { Add(r.x), Add(r.y), Add(r.w), Add(r.h); }
    void Add(RectInt r) { Add(r.x), Add(r.y), Add(r.w), Add(r.h); }
    void Add(const Texture& t) { Add(t.ContentKey()); }
    void Add(const Sprite& s) {
        if (!s) return Add(uint64_t{0});
        Add(*s.GetTexture());
        Add(s.Rect());
    }

    uint64_t Value() const { return h_; }

    // For drawing only what changed: each drawn item's own digest (all that decides its
    // pixels) and the canvas pixels it may touch, in drawing order.
    struct Mark {
        uint64_t digest;
        RectF bounds;
    };
    void SetMarks(std::vector<Mark>* marks) { marks_ = marks; }
    std::vector<Mark>* Marks() const { return marks_; }
    void AddItem(const FrameKey& item, RectF bounds) {
        Add(item.Value());
        if (marks_) marks_->push_back({item.Value(), bounds});
    }

private:
    uint64_t h_ = 0xCBF29CE484222325ull;
    std::vector<Mark>* marks_ = nullptr;
};

}  // namespace Engine
