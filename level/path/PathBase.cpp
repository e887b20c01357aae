/*
 * Keeps a path of joined cubic curves as one flat point list, with an anchor at every third index
 * and two controls between anchors, and turns it into evenly spaced dots. Closing a path appends
 * the two controls of the segment that leads back to point 0, and LoopIndex wraps indices for it.
 * Sampling runs segment by segment in blocks: parameters, then curve points and distances, then a
 * walk that drops dots. The point list sits behind a shared pointer, so paths may edit the same
 * points.
 */
#include "level/path/PathBase.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#elif defined(__ARM_NEON) && defined(__aarch64__)
#include <arm_neon.h>
#endif

#include "level/path/Bezier.h"
#include "platform/engine/Log.h"

namespace PathCreator {

using Engine::Vec2;
using Geometry::Length;
using Geometry::Normalize;

PathBase::PathBase() : points(std::make_shared<Points>()) {}

PathBase::PathBase(Points pointList) : points(std::make_shared<Points>(std::move(pointList))) {}

PathBase::PathBase(Vec2 centre)
    : points(std::make_shared<Points>(Points{centre + Vec2{-1.0f, 0.0f}, centre + Vec2{-0.5f, 0.5f},
                                             centre + Vec2{0.5f, -0.5f},
                                             centre + Vec2{1.0f, 0.0f}})) {}

// Both paths hold the same list afterwards, so a point changed through one shows in the other; the
// flags are not copied. Clone gives independent points.
PathBase::PathBase(const PathBase& pathBase, SharePoints) : points(pathBase.points) {}

PathBase PathBase::Clone() const {
    PathBase copy(*points);
    // Set directly, because the copied list already has its closing controls and SetIsClosed would
    // append two more.
    copy.isClosed = isClosed;
    copy.autoSetControlPoints = autoSetControlPoints;
    copy.fillColor = fillColor;
    copy.autoDraw = autoDraw;
    return copy;
}

void PathBase::SetIsClosed(bool value) {
    if (value == isClosed) return;
    Points& p = *points;
    const int n = NumPoints();
    // The mirroring below reads p[1] and p[n - 2], which need two points.
    if (n < 2) {
        Engine::Log::Error(Engine::Str("cannot ", value ? "close" : "open", " a path of ", n,
                                       " point", n == 1 ? "" : "s", ": it needs at least 2"));
        return;
    }
    isClosed = value;
    if (isClosed) {
        // Each new control mirrors the existing one through its anchor, so the curve passes the
        // joint without a corner: anchor (2, 0) with control (1, 1) gives (3, -1).
        const Vec2 endControl = p[n - 1] * 2.0f - p[n - 2];
        const Vec2 startControl = p[0] * 2.0f - p[1];
        p.push_back(endControl);
        p.push_back(startControl);
        if (autoSetControlPoints) {
            AutoSetAnchorControlPoints(0);
            // The count now includes the two new controls, so this is the last anchor: 4 points
            // became 6, and 6 - 3 = 3.
            AutoSetAnchorControlPoints(NumPoints() - 3);
        }
    } else {
        p.resize(p.size() - 2);
        if (autoSetControlPoints) AutoSetStartAndEndControls();
    }
}

// In a closed path of 6 points, segment 1 is points 3, 4, 5 and 0.
std::vector<Vec2> PathBase::GetPointsInSegment(int i) const {
    const Points& p = *points;
    return {p[3 * i], p[3 * i + 1], p[3 * i + 2], p[LoopIndex(3 * i + 3)]};
}

int PathBase::LoopIndex(int i) const {
    const int count = NumPoints();
    // Adding the count first keeps the remainder from being negative: with 6 points, -1 gives 5.
    // It covers i from -count upwards and needs a path that is not empty.
    return (i + count) % count;
}

std::vector<Vec2> PathBase::CalculateEvenlySpacedPoints(float spacing, float resolution) const {
    std::vector<Vec2> out;
    std::string error;
    if (!CalculateEvenlySpacedPoints(spacing, resolution, out, &error)) Engine::Log::Error(error);
    return out;
}

namespace {

// Steps are evaluated in blocks: first the parameters (a serial float sum), then the curve
// points and the distances between neighbours (independent lanes the compiler vectorises),
// then the walk itself, which only adds distances and drops dots. Every lane performs the
// same float operations, in the same order, as nested clamped interpolation.
constexpr int kBlock = 16;

struct Segment {
    Vec2 p0, p1, p2, p3;
    Vec2 d01, d12, d23;  // b - a of the first interpolation level
};

// Sample i of a block has its parameter in t[i] and its point in x[i + 1], y[i + 1]; distance[i]
// is the gap between points i and i + 1.
struct Block {
    float t[kBlock];      // already clamped to 0..1
    float x[kBlock + 4];  // x[0] is the sample before the block
    float y[kBlock + 4];
    float distance[kBlock];
};

// Four lanes of plain IEEE float arithmetic; the square root is the correctly rounded one of
// the target (the same result as std::sqrt).
using F4 = float __attribute__((vector_size(16)));

inline F4 Load(const float* p) {
    F4 v;
    // Copying bytes works at any address; the loads at x + i + 1 are not on a 16-byte boundary
    // whenever those at x + i are.
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store(float* p, F4 v) {
    std::memcpy(p, &v, sizeof v);
}

inline F4 Sqrt(F4 v) {
#if defined(__SSE__)
    return reinterpret_cast<F4>(_mm_sqrt_ps(reinterpret_cast<__m128>(v)));
#elif defined(__ARM_NEON) && defined(__aarch64__)
    return reinterpret_cast<F4>(vsqrtq_f32(reinterpret_cast<float32x4_t>(v)));
#else
    return F4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

// Adding a scalar to F4{} spreads it over the four lanes. The caller must have set x[0], y[0] and
// all of t, since every lane is computed.
void Evaluate(const Segment& s, Block& b) {
    const F4 p0x = F4{} + s.p0.x, p0y = F4{} + s.p0.y, p1x = F4{} + s.p1.x, p1y = F4{} + s.p1.y;
    const F4 p2x = F4{} + s.p2.x, p2y = F4{} + s.p2.y;
    const F4 d01x = F4{} + s.d01.x, d01y = F4{} + s.d01.y, d12x = F4{} + s.d12.x;
    const F4 d12y = F4{} + s.d12.y, d23x = F4{} + s.d23.x, d23y = F4{} + s.d23.y;
    for (int i = 0; i < kBlock; i += 4) {
        const F4 t = Load(b.t + i);
        const F4 ax = p0x + d01x * t, ay = p0y + d01y * t;
        const F4 bx = p1x + d12x * t, by = p1y + d12y * t;
        const F4 cx = p2x + d23x * t, cy = p2y + d23y * t;
        const F4 q0x = ax + (bx - ax) * t, q0y = ay + (by - ay) * t;
        const F4 q1x = bx + (cx - bx) * t, q1y = by + (cy - by) * t;
        Store(b.x + i + 1, q0x + (q1x - q0x) * t);
        Store(b.y + i + 1, q0y + (q1y - q0y) * t);
    }
    for (int i = 0; i < kBlock; i += 4) {
        const F4 dx = Load(b.x + i + 1) - Load(b.x + i);
        const F4 dy = Load(b.y + i + 1) - Load(b.y + i);
        Store(b.distance + i, Sqrt(dx * dx + dy * dy));
    }
}

std::string Values(float spacing, float resolution) {
    return Engine::Str("spacing ", spacing, ", resolution ", resolution);
}

}  // namespace

// Appends to `out`, and a failure cuts it back to its size on entry, even when earlier segments
// had already added dots. The end of the path gets no dot of its own unless the walk lands there.
bool PathBase::CalculateEvenlySpacedPoints(float spacing, float resolution, Points& out,
                                           std::string* error) const {
    const auto reject = [&](const std::string& why) {
        if (error) *error = "cannot sample path (" + Values(spacing, resolution) + "): " + why;
        return false;
    };
    // The negated comparisons refuse NaN as well as zero and negative values.
    if (!(spacing > 0.0f)) return reject("spacing must be greater than 0");
    if (!(resolution > 0.0f)) return reject("resolution must be greater than 0");
    const Points& p = *points;
    if (p.empty()) return reject("the path has no points");

    const int segments = NumSegments();
    const size_t start = out.size();
    out.push_back(p[0]);
    Block block;
    block.x[0] = p[0].x;
    block.y[0] = p[0].y;
    // Distance since the last dot. It carries over from one segment to the next, so spacing does
    // not restart at an anchor.
    float walked = 0.0f;
    for (int s = 0; s < segments; ++s) {
        Segment seg;
        seg.p0 = p[3 * s];
        seg.p1 = p[3 * s + 1];
        seg.p2 = p[3 * s + 2];
        seg.p3 = p[LoopIndex(3 * s + 3)];
        seg.d01 = seg.p1 - seg.p0;
        seg.d12 = seg.p2 - seg.p1;
        seg.d23 = seg.p3 - seg.p2;
        const float netLength =
            Length(seg.p1 - seg.p0) + Length(seg.p2 - seg.p1) + Length(seg.p3 - seg.p2);
        // Chord plus half the control polygon. A straight segment of length 3 with controls at 1
        // and 2 gives 3 + 1.5 = 4.5, so 45 divisions at resolution 1.
        const float estimatedLength = Length(seg.p3 - seg.p0) + netLength * 0.5f;
        const float divisions = std::ceil(estimatedLength * resolution * 10.0f);
        // Written as a negation so that NaN from bad coordinates is refused too, before it can
        // reach the step size.
        if (!(divisions <= kMaxDivisions)) {
            out.resize(start);
            return reject(Engine::Str("segment ", s, " needs ",
                                      std::isfinite(divisions)
                                          ? Engine::ToText(static_cast<long long>(divisions))
                                          : std::string("endless"),
                                      " steps, more than ", static_cast<long long>(kMaxDivisions),
                                      " (estimated length ", estimatedLength, ")"));
        }
        const float step = 1.0f / divisions;  // infinite for a segment of length 0: one step
        float t = 0.0f;
        bool more = true;
        while (more) {
            // The steps of this block: each adds one step to t; the walk goes on while t <= 1.
            int n = 0;
            while (n < kBlock && more) {
                t += step;
                block.t[n++] = Geometry::Clamp01(t);
                // Tests the unclamped t, as the clamped one cannot pass 1 and the loop would not
                // end. With a step of 0.25, t = 1 still continues, and a fifth step at 1.25 is
                // clamped to the end point and adds no distance.
                more = t <= 1.0f;
            }
            // Fills the unused lanes with a defined value; the walk below stops at n and ignores
            // them.
            for (int i = n; i < kBlock; ++i) block.t[i] = 1.0f;
            Evaluate(seg, block);
            for (int i = 0; i < n; ++i) {
                walked += block.distance[i];
                if (walked < spacing) continue;
                const Vec2 point{block.x[i + 1], block.y[i + 1]};
                Vec2 previous{block.x[i], block.y[i]};
                // |previous - point| is the distance of this step, already known.
                float length = block.distance[i];
                // One step can hold several dots. With spacing 1 and walked 2.5, dots fall 1.5 and
                // then 0.5 before the point, and 0.5 is carried on.
                for (;;) {
                    const float overshoot = walked - spacing;
                    // If rounding swallows the spacing, walked would stay the same and dots would
                    // be added without end.
                    if (overshoot == walked) {
                        out.resize(start);
                        return reject("the spacing is too small for the walk to move on");
                    }
                    const Vec2 toPrevious = previous - point;
                    const Vec2 direction = length > 0.00001f
                                               ? Vec2{toPrevious.x / length, toPrevious.y / length}
                                               : Vec2{};
                    const Vec2 dot = point + direction * overshoot;
                    out.push_back(dot);
                    walked = overshoot;
                    previous = dot;
                    if (walked < spacing) break;
                    length = Length(previous - point);
                }
            }
            // The last real sample, at n rather than kBlock, becomes the one before the next block
            // or segment.
            block.x[0] = block.x[n];
            block.y[0] = block.y[n];
        }
    }
    return true;
}

// Lays both controls of an anchor on one line, each half as far away as the neighbouring anchor on
// its side. Anchor (0, 0) between (-2, 0) and (4, 0) has direction (-1, 0) and gets controls (-1,
// 0) and (2, 0).
void PathBase::AutoSetAnchorControlPoints(int anchorIndex) {
    Points& p = *points;
    const int count = NumPoints();
    const Vec2 anchor = p[anchorIndex];
    Vec2 direction{};
    float distances[2] = {0.0f, 0.0f};
    // At an end of an open path one neighbour is missing; the other alone then sets the direction.
    if (anchorIndex - 3 >= 0 || isClosed) {
        const Vec2 offset = p[LoopIndex(anchorIndex - 3)] - anchor;
        direction = direction + Normalize(offset);
        distances[0] = Length(offset);
    }
    if (anchorIndex + 3 < count || isClosed) {
        const Vec2 offset = p[LoopIndex(anchorIndex + 3)] - anchor;
        direction = direction - Normalize(offset);
        // The direction points towards the previous anchor, so the negative distance sends the
        // second control the other way.
        distances[1] = -Length(offset);
    }
    direction = Normalize(direction);
    for (int k = 0; k < 2; ++k) {
        const int c = anchorIndex - 1 + 2 * k;
        if ((c >= 0 && c < count) || isClosed)
            p[LoopIndex(c)] = anchor + direction * distances[k] * 0.5f;
    }
}

void PathBase::AutoSetStartAndEndControls() {
    if (isClosed) return;
    Points& p = *points;
    const int count = NumPoints();
    if (count < 4) return;  // no segment, so no controls to place
    // With 4 points the second line reads the p[1] just written, so the order matters: x values 0,
    // ?, 4, 12 give p[1] = 2 and then p[2] = (12 + 2) / 2 = 7.
    p[1] = (p[0] + p[2]) * 0.5f;
    p[count - 2] = (p[count - 1] + p[count - 3]) * 0.5f;
}

}  // namespace PathCreator
