#include "tools/pack/PictureCompare.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Pack {

namespace {

// A pixel further than this (8-bit RGB distance) from every known colour is an edge blend
// and belongs to none.
constexpr int kNear = 40;

std::array<int, 3> Bytes(Engine::Color c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

// Index into `known` of the pixel's colour (composited over white), or -1.
int Label(const uint8_t* px, const std::vector<std::array<int, 3>>& known) {
    const int a = px[3];
    int best = -1, bestD = kNear * kNear + 1;
    for (size_t k = 0; k < known.size(); ++k) {
        int d = 0;
        for (int ch = 0; ch < 3; ++ch) {
            const int v = (px[ch] * a + 255 * (255 - a)) / 255 - known[k][static_cast<size_t>(ch)];
            d += v * v;
        }
        if (d < bestD) bestD = d, best = static_cast<int>(k);
    }
    return best;
}

}  // namespace

double PictureScore::WorstFill() const {
    double worst = 1.0;
    for (const Fill& f : fills) worst = std::min(worst, f.iou);
    return worst;
}

PictureScore ComparePictures(const Engine::Image& ours, const Engine::Image& reference,
                             const std::vector<Engine::Color>& fillColours) {
    // 0 the line work, 1 the paper, then the fill colours.
    std::vector<std::array<int, 3>> known{{0, 0, 0}, {255, 255, 255}};
    std::vector<Engine::Color> fills;
    for (const Engine::Color& c : fillColours) {
        const auto b = Bytes(c);
        if (std::find(known.begin(), known.end(), b) != known.end()) continue;
        known.push_back(b);
        fills.push_back(c);
    }
    // Labels of every pixel; then a pixel counts only where its four neighbours share its
    // label. An anti-aliased edge between black and white passes through greys that would
    // read as a grey region: such one-pixel seams are left out of both images alike.
    const int w = std::min(ours.width, reference.width),
              h = std::min(ours.height, reference.height);
    auto labels = [&](const Engine::Image& image) {
        std::vector<int> out(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                    Label(image.At(x, y), known);
        std::vector<int> inner(out.size(), -1);
        for (int y = 1; y + 1 < h; ++y)
            for (int x = 1; x + 1 < w; ++x) {
                const size_t k =
                    static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
                const int l = out[k];
                if (l == out[k - 1] && l == out[k + 1] && l == out[k - static_cast<size_t>(w)] &&
                    l == out[k + static_cast<size_t>(w)])
                    inner[k] = l;
            }
        return inner;
    };
    const std::vector<int> la = labels(ours), lb = labels(reference);
    std::vector<long> both(known.size(), 0), either(known.size(), 0);
    for (size_t k = 0; k < la.size(); ++k) {
        const int a = la[k], b = lb[k];
        if (a == b) {
            if (a >= 0) ++both[static_cast<size_t>(a)], ++either[static_cast<size_t>(a)];
            continue;
        }
        if (a >= 0) ++either[static_cast<size_t>(a)];
        if (b >= 0) ++either[static_cast<size_t>(b)];
    }
    auto iou = [&](size_t k) {
        return either[k] == 0 ? 1.0 : static_cast<double>(both[k]) / static_cast<double>(either[k]);
    };
    PictureScore score;
    score.outline = iou(0);
    for (size_t k = 0; k < fills.size(); ++k) score.fills.push_back({fills[k], iou(k + 2)});
    return score;
}

}  // namespace Pack
