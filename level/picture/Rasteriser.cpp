/*
 * Collects polygon edges, then turns them into a count of covered samples for each pixel in one
 * sweep down the image. Edges of several polygons add up until coverage is asked for, so an
 * outline and its holes must go in before the same call. Crossings on each sub-row's centre line
 * give spans, and a difference array sums the spans into pixels. The cover buffer is reused, so a
 * caller must finish with one shape's counts before asking for the next.
 */
#include "level/picture/Rasteriser.h"

#include <algorithm>
#include <cmath>

namespace Picture {

namespace {

constexpr int kSub = 4;  // sub-rows a pixel row, and samples a pixel along each
static_assert(kSub * kSub == Rasteriser::kSamples);

struct Crossing {
    float x;
    int winding;
};

}  // namespace

// Negative sizes count as 0. The sample row is longer than its samples because a span reaching the
// right edge puts its end mark at width * kSub.
Rasteriser::Rasteriser(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      cover_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0),
      samples_(static_cast<size_t>(width_) * kSub + 2, 0) {}

void Rasteriser::AddPolygon(const std::vector<Engine::Vec2>& points) {
    const size_t n = points.size();
    if (n < 3) return;
    for (size_t k = 0; k < n; ++k) {
        const Engine::Vec2 a = points[k], b = points[(k + 1) % n];
        // A horizontal edge would divide by zero in Cover's interpolation. One NaN or infinity
        // makes the sum non-finite, so a single test covers all four coordinates.
        if (a.y == b.y || !std::isfinite(a.x + a.y + b.x + b.y)) continue;
        if (a.y < b.y)
            edges_.push_back({a.x, a.y, b.x, b.y, 1});
        else
            edges_.push_back({b.x, b.y, a.x, a.y, -1});
    }
}

const std::vector<uint8_t>& Rasteriser::Cover(FillRule rule, Box& bounds) {
    // Clear what the last call wrote.
    for (int y = last_.y0; y < last_.y1; ++y)
        std::fill_n(cover_.begin() + static_cast<long>(y) * width_ + last_.x0, last_.x1 - last_.x0,
                    uint8_t{0});
    last_ = {};
    bounds = {};
    if (edges_.empty() || width_ == 0 || height_ == 0) return cover_;

    float minY = edges_.front().y0, maxY = edges_.front().y1;
    float minX = std::min(edges_.front().x0, edges_.front().x1), maxX = minX;
    for (const Edge& e : edges_) {
        minY = std::min(minY, e.y0), maxY = std::max(maxY, e.y1);
        minX = std::min({minX, e.x0, e.x1}), maxX = std::max({maxX, e.x0, e.x1});
    }
    const int y0 = std::clamp(static_cast<int>(std::floor(minY)), 0, height_);
    const int y1 = std::clamp(static_cast<int>(std::ceil(maxY)) + 1, 0, height_);
    const int x0 = std::clamp(static_cast<int>(std::floor(minX)), 0, width_);
    const int x1 = std::clamp(static_cast<int>(std::ceil(maxX)) + 1, 0, width_);
    // The shape lies outside the image, but its edges must still go or they would join the next
    // shape.
    if (y0 >= y1 || x0 >= x1) {
        edges_.clear();
        return cover_;
    }

    std::sort(edges_.begin(), edges_.end(),
              [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    // These point into edges_, which must not change until the sweep ends.
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    size_t next = 0;
    const int sampleEnd = width_ * kSub;
    for (int row = y0; row < y1; ++row) {
        bool any = false;
        for (int sub = 0; sub < kSub; ++sub) {
            // Row 2 is tested at y = 2.125, 2.375, 2.625 and 2.875. An edge counts while y0 <= y <
            // y1, so two edges meeting end to end on such a line give one crossing, not two.
            const float y = static_cast<float>(row) + (static_cast<float>(sub) + 0.5f) / kSub;
            while (next < edges_.size() && edges_[next].y0 <= y) active.push_back(&edges_[next++]);
            std::erase_if(active, [y](const Edge* e) { return e->y1 <= y; });
            crossings.clear();
            for (const Edge* e : active) {
                if (e->y0 > y) continue;
                const float t = (y - e->y0) / (e->y1 - e->y0);
                crossings.push_back({e->x0 + (e->x1 - e->x0) * t, e->winding});
            }
            if (crossings.empty()) continue;
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
            int winding = 0;
            for (size_t k = 0; k + 1 < crossings.size(); ++k) {
                // Inside two nested squares drawn the same way winding is 2: filled under NonZero,
                // a hole under EvenOdd.
                winding += crossings[k].winding;
                const bool inside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
                if (!inside) continue;
                // Sample s sits at x = (s + 0.5) / kSub; the span [a, b) holds those with
                // a <= x < b.
                const int s0 = std::clamp(static_cast<int>(std::ceil(crossings[k].x * kSub - 0.5f)),
                                          0, sampleEnd);
                // A span from 1.25 to 2.5 gives s0 = ceil(4.5) = 5 and s1 = ceil(9.5) = 10: three
                // samples in pixel 1, two in pixel 2.
                const int s1 = std::clamp(
                    static_cast<int>(std::ceil(crossings[k + 1].x * kSub - 0.5f)), 0, sampleEnd);
                if (s1 <= s0) continue;
                ++samples_[static_cast<size_t>(s0)];
                --samples_[static_cast<size_t>(s1)];
                any = true;
            }
        }
        if (!any) continue;
        int running = 0;
        uint8_t* out = cover_.data() + static_cast<size_t>(row) * static_cast<size_t>(width_);
        int* sample = samples_.data() + static_cast<size_t>(x0) * kSub;
        for (int x = x0; x < x1; ++x) {
            int sum = 0;
            for (int k = 0; k < kSub; ++k, ++sample) {
                // The sum carries on from pixel to pixel; each mark is zeroed once read, so the
                // next row starts blank.
                running += *sample;
                *sample = 0;
                sum += running;
            }
            out[x] = static_cast<uint8_t>(std::min(sum, kSamples));
        }
        // A span that ends at the right edge leaves its end mark just past the last sample.
        for (int s = x1 * kSub; s < x1 * kSub + kSub && s <= sampleEnd; ++s)
            samples_[static_cast<size_t>(s)] = 0;
        // A covered row has x1 of at least 1, so 0 here means no row has been written yet.
        if (bounds.x1 == 0) bounds = {x0, row, x1, row + 1};
        bounds.y1 = row + 1;
    }
    edges_.clear();
    last_ = bounds;
    return cover_;
}

}  // namespace Picture
