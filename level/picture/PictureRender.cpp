#include "level/picture/PictureRender.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "level/palette/Oklab.h"
#include "level/picture/Rasteriser.h"

namespace Picture {

namespace {

constexpr float kTolerance = 0.2f;  // pixels a flattened curve may stray

float Length(Engine::Vec2 v) {
    return std::hypot(v.x, v.y);
}

// A disc as a polygon wound the same way as StrokeSegment's bands, so that under the
// non-zero rule they add up to their union.
void AddDisc(Rasteriser& r, Engine::Vec2 c, float radius) {
    const int n = std::clamp(static_cast<int>(std::ceil(radius * 1.2f)) * 4, 8, 256);
    std::vector<Engine::Vec2> disc(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        const double a = -2.0 * std::numbers::pi * k / n;
        disc[static_cast<size_t>(k)] = {c.x + radius * static_cast<float>(std::cos(a)),
                                        c.y + radius * static_cast<float>(std::sin(a))};
    }
    r.AddPolygon(disc);
}

Engine::Vec2 LeftNormal(Engine::Vec2 a, Engine::Vec2 b, float radius) {
    const Engine::Vec2 d = b - a;
    const float length = Length(d);
    if (length <= 0.0f) return {};
    return {-d.y / length * radius, d.x / length * radius};
}

// A stroke is the union of a band along every flattened segment and a disc at each end and
// sharp turn (round joins; round caps unless `cap` says otherwise). Where the line bends gently,
// the two bands meeting there share one edge across the line (along the bisector), so they neither
// gap nor overlap.
void AddStroke(Rasteriser& r, std::vector<Engine::Vec2> line, bool closed, float radius,
               Data::VectorPicture::Cap cap) {
    if (closed && line.size() > 1 && line.front() == line.back()) line.pop_back();
    // Repeated points carry no direction.
    line.erase(std::unique(line.begin(), line.end()), line.end());
    if (closed && line.size() > 1 && line.front() == line.back()) line.pop_back();
    if (line.empty()) return;
    if (line.size() == 1)
        return cap == Data::VectorPicture::Cap::Round ? AddDisc(r, line[0], radius) : void();
    if (!closed && cap == Data::VectorPicture::Cap::Square) {
        // The ends reach on by half the width.
        for (int end = 0; end < 2; ++end) {
            Engine::Vec2& tip = end ? line.back() : line.front();
            const Engine::Vec2 d = tip - (end ? line[line.size() - 2] : line[1]);
            tip = tip + d * (radius / Length(d));
        }
    }
    const size_t n = line.size();
    const size_t segments = closed ? n : n - 1;
    // Each segment's offset at its start and at its end.
    std::vector<Engine::Vec2> startOffset(segments), endOffset(segments);
    for (size_t k = 0; k < segments; ++k)
        startOffset[k] = endOffset[k] = LeftNormal(line[k], line[(k + 1) % n], radius);
    for (size_t k = 0; k < n; ++k) {
        const bool end = !closed && (k == 0 || k + 1 == n);
        if (end && cap != Data::VectorPicture::Cap::Round) continue;
        if (!end) {
            const size_t in = (k + segments - 1) % segments, out = k % segments;
            const Engine::Vec2 a = endOffset[in], b = startOffset[out];
            const float cosTurn = (a.x * b.x + a.y * b.y) / (radius * radius);
            if (cosTurn > 0.9f) {
                const Engine::Vec2 mid = a + b;
                const float length = Length(mid);
                // Across the line along the bisector, long enough to keep both edges' width.
                const Engine::Vec2 m = mid * (radius / length / std::sqrt((1 + cosTurn) / 2));
                endOffset[in] = startOffset[out] = m;
                continue;
            }
        }
        AddDisc(r, line[k], radius);
    }
    for (size_t k = 0; k < segments; ++k) {
        const Engine::Vec2 a = line[k], b = line[(k + 1) % n];
        r.AddPolygon({a + startOffset[k], b + endOffset[k], b - endOffset[k], a - startOffset[k]});
    }
}

// Rounds half away from zero, as lround does, without its library call: for x from 0 to 255
// the truncation and the fraction are exact.
uint8_t Byte(float v) {
    const float x = std::clamp(v, 0.0f, 1.0f) * 255.0f;
    const int i = static_cast<int>(x);
    return static_cast<uint8_t>(x - static_cast<float>(i) >= 0.5f ? i + 1 : i);
}

}  // namespace

Framing Framing::Of(const Data::VectorPicture& picture) {
    Framing f;
    f.centreX = (picture.minX + picture.maxX) / 2;
    f.centreY = (picture.minY + picture.maxY) / 2;
    f.side = std::max(picture.maxX - picture.minX, picture.maxY - picture.minY) * (1 + 2 * kMargin);
    if (!(f.side > 0.0f)) f.side = 1.0f;
    return f;
}

std::vector<Engine::Vec2> Flatten(const std::vector<Engine::Vec2>& p, float tolerance) {
    std::vector<Engine::Vec2> out;
    if (p.empty()) return out;
    out.push_back(p[0]);
    for (size_t k = 0; k + 3 < p.size(); k += 3) {
        const Engine::Vec2 a = p[k], b = p[k + 1], c = p[k + 2], d = p[k + 3];
        // A cubic's polyline of n even steps strays at most max|B''| / (8 n^2).
        const Engine::Vec2 dd1 = a - b * 2 + c, dd2 = b - c * 2 + d;
        const float bend = 6.0f * std::max(Length(dd1), Length(dd2));
        const int steps =
            std::clamp(static_cast<int>(std::ceil(std::sqrt(bend / (8.0f * tolerance)))), 1, 4096);
        for (int s = 1; s <= steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps), u = 1 - t;
            out.push_back(a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) +
                          d * (t * t * t));
        }
    }
    return out;
}

Engine::Image Render(const Data::VectorPicture& picture, int size,
                     const std::vector<Engine::Color>& layerColours, Engine::Color paper,
                     std::optional<Framing> framing) {
    Engine::Image image(size, size);
    if (size <= 0) return image;
    // The paper: one row of it, then copies of that row.
    const uint8_t sheet[4] = {Byte(paper.r), Byte(paper.g), Byte(paper.b), Byte(paper.a)};
    const size_t rowBytes = static_cast<size_t>(size) * 4;
    for (size_t i = 0; i < rowBytes; i += 4) std::copy_n(sheet, 4, image.pixels.data() + i);
    for (int y = 1; y < size; ++y)
        std::copy_n(image.pixels.data(), rowBytes, image.pixels.data() + y * rowBytes);
    const Framing f = framing ? *framing : Framing::Of(picture);
    const float scale = static_cast<float>(size) / f.side;
    const float left = f.centreX - f.side / 2, top = f.centreY + f.side / 2;
    auto toPixel = [&](Engine::Vec2 p) {
        return Engine::Vec2{(p.x - left) * scale, (top - p.y) * scale};
    };

    Rasteriser raster(size, size);
    for (const Data::VectorPicture::Shape& shape : picture.shapes) {
        for (const Data::VectorPicture::Contour& c : shape.contours) {
            std::vector<Engine::Vec2> points;
            points.reserve(c.points.size());
            for (const Engine::Vec2& p : c.points) points.push_back(toPixel(p));
            std::vector<Engine::Vec2> line = Flatten(points, kTolerance);
            if (shape.stroke)
                AddStroke(raster, std::move(line), c.closed, shape.width * scale / 2, shape.cap);
            else
                raster.AddPolygon(line);
        }
        const FillRule rule = shape.stroke || shape.rule == Data::VectorPicture::Rule::NonZero
                                  ? FillRule::NonZero
                                  : FillRule::EvenOdd;
        Rasteriser::Box box;
        const std::vector<uint8_t>& cover = raster.Cover(rule, box);
        Engine::Color colour = shape.colour;
        if (shape.fillLayer >= 0 && static_cast<size_t>(shape.fillLayer) < layerColours.size()) {
            const Engine::Color painted = layerColours[static_cast<size_t>(shape.fillLayer)];
            colour = shape.base ? Data::Oklab::Shade(painted, *shape.base, shape.colour) : painted;
        }
        const float src[3] = {colour.r, colour.g, colour.b};
        // What the blend below gives where an opaque colour covers a pixel whole.
        const uint8_t solid[4] = {Byte(src[0]), Byte(src[1]), Byte(src[2]), 255};
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                const uint8_t samples = cover[static_cast<size_t>(y) * static_cast<size_t>(size) +
                                              static_cast<size_t>(x)];
                if (samples == 0) continue;
                const float a = static_cast<float>(samples) / Rasteriser::kSamples * colour.a;
                if (a <= 0.0f) continue;
                uint8_t* px = image.At(x, y);
                if (a == 1.0f) {
                    std::copy_n(solid, 4, px);
                    continue;
                }
                for (int ch = 0; ch < 3; ++ch)
                    px[ch] = Byte(src[ch] * a + px[ch] / 255.0f * (1 - a));
                px[3] = Byte(a + px[3] / 255.0f * (1 - a));
            }
    }
    return image;
}

}  // namespace Picture
