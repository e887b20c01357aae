#include "engine/render/Damage.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Engine {

namespace {

// Sprites are snapped to whole pixels and sampled at their edges: a little more than their
// rectangle may change.
constexpr int kMargin = 2;

}  // namespace

RectInt Union(RectInt a, RectInt b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

void Damage::Add(uint64_t digest, RectF r) {
    if (r.w < 0.0f) r.x += r.w, r.w = -r.w;
    if (r.h < 0.0f) r.y += r.h, r.h = -r.h;
    // Held within +-2^28, so sums of bounds stay in an int; not a number: anywhere.
    constexpr float kFar = static_cast<float>(1 << 28);
    const float x0 = std::clamp(std::floor(r.x), -kFar, kFar);
    const float y0 = std::clamp(std::floor(r.y), -kFar, kFar);
    const float x1 = std::clamp(std::ceil(r.x + r.w), -kFar, kFar);
    const float y1 = std::clamp(std::ceil(r.y + r.h), -kFar, kFar);
    if (!(x1 >= x0) || !(y1 >= y0))
        return Add(digest, RectInt{-(1 << 28), -(1 << 28), 1 << 29, 1 << 29});
    Add(digest,
        RectInt{static_cast<int>(x0) - kMargin, static_cast<int>(y0) - kMargin,
                static_cast<int>(x1 - x0) + 2 * kMargin, static_cast<int>(y1 - y0) + 2 * kMargin});
}

RectInt Damage::Changed(int width, int height, bool lastKnown) const {
    const RectInt all{0, 0, width, height};
    RectInt changed;
    if (!lastKnown) return all;
    // The common head and tail pair up in place; only the middle is matched by digest.
    size_t head = 0;
    const size_t shorter = std::min(last_.size(), next_.size());
    while (head < shorter && last_[head].digest == next_[head].digest) ++head;
    size_t tail = 0;
    while (tail < shorter - head &&
           last_[last_.size() - 1 - tail].digest == next_[next_.size() - 1 - tail].digest)
        ++tail;
    const size_t lastEnd = last_.size() - tail, nextEnd = next_.size() - tail;
    if (lastEnd - head == nextEnd - head) {
        for (size_t i = head; i < nextEnd; ++i)
            if (last_[i].digest != next_[i].digest)
                changed = Union(changed, Union(last_[i].rect, next_[i].rect));
    } else {
        // Items came or went: match the rest by digest. The matched ones must keep their
        // order, or a pixel under two of them may change with nothing new on it.
        std::vector<std::pair<uint64_t, size_t>> before;
        before.reserve(lastEnd - head);
        for (size_t i = head; i < lastEnd; ++i) before.push_back({last_[i].digest, i});
        std::sort(before.begin(), before.end());
        std::vector<bool> kept(lastEnd - head, false);
        size_t lastMatch = 0;
        bool any = false;
        for (size_t j = head; j < nextEnd; ++j) {
            const Mark& m = next_[j];
            // The earliest unmatched item of the same digest.
            auto it =
                std::lower_bound(before.begin(), before.end(), std::make_pair(m.digest, size_t{0}));
            while (it != before.end() && it->first == m.digest && kept[it->second - head]) ++it;
            if (it == before.end() || it->first != m.digest) {
                changed = Union(changed, m.rect);
                continue;
            }
            const size_t i = it->second;
            if (any && i < lastMatch) return all;
            lastMatch = i;
            any = true;
            kept[i - head] = true;
        }
        for (size_t i = head; i < lastEnd; ++i)
            if (!kept[i - head]) changed = Union(changed, last_[i].rect);
    }
    if (changed.w <= 0 || changed.h <= 0) return {};
    const int x0 = std::max(0, changed.x), y0 = std::max(0, changed.y);
    const int x1 = std::min(width, changed.x + changed.w);
    const int y1 = std::min(height, changed.y + changed.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace Engine
