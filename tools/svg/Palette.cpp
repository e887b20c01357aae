#include "tools/svg/Palette.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Svg {

const std::vector<Rgb>& OpenMojiPalette() {
    static const std::vector<Rgb> palette = {
        {0x92, 0xD3, 0xF5}, {0x61, 0xB2, 0xE4}, {0x1E, 0x50, 0xA0},  // blues
        {0xEA, 0x5A, 0x47}, {0xD2, 0x2F, 0x27},                      // reds
        {0xB1, 0xCC, 0x33}, {0x5C, 0x9E, 0x31},                      // greens
        {0xFC, 0xEA, 0x2B}, {0xF1, 0xB3, 0x1C},                      // yellows
        {0xF4, 0xAA, 0x41}, {0xE2, 0x70, 0x22},                      // oranges
        {0xFF, 0xA7, 0xC0}, {0xE6, 0x7A, 0x94},                      // pinks
        {0xB3, 0x99, 0xC8}, {0x89, 0x67, 0xAA},                      // purples
        {0xA5, 0x79, 0x39}, {0x6A, 0x46, 0x2F},                      // browns
        {0xFA, 0xDC, 0xBC}, {0xDE, 0xBB, 0x90}, {0xC1, 0x9A, 0x65},  // skin tones
        {0xD0, 0xCF, 0xCE}, {0x9B, 0x9B, 0x9A}, {0x3F, 0x3F, 0x3F},  // greys
        {0xFF, 0xFF, 0xFF},                                          // white
    };
    return palette;
}

namespace {

struct Hsl {
    double h = 0.0;  // degrees
    double s = 0.0;
    double l = 0.0;
};

Hsl ToHsl(Rgb c) {
    const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    Hsl out;
    out.l = (hi + lo) / 2;
    const double d = hi - lo;
    if (d < 1e-9) return out;
    out.s = out.l > 0.5 ? d / (2 - hi - lo) : d / (hi + lo);
    if (hi == r)
        out.h = 60 * std::fmod((g - b) / d + 6, 6);
    else if (hi == g)
        out.h = 60 * ((b - r) / d + 2);
    else
        out.h = 60 * ((r - g) / d + 4);
    return out;
}

double HueGap(double a, double b) {
    const double d = std::abs(a - b);
    return std::min(d, 360 - d);
}

bool Chromatic(const Hsl& c) {
    return c.s > 0.2;
}

// Apart enough that the player sees a real choice.
bool Distinct(Rgb a, Rgb b) {
    const Hsl p = ToHsl(a), q = ToHsl(b);
    if (Chromatic(p) && Chromatic(q)) return HueGap(p.h, q.h) >= 60;
    return std::abs(p.l - q.l) > 0.2 || Chromatic(p) != Chromatic(q);
}

}  // namespace

std::array<Rgb, 3> ColourSet(Rgb own, std::mt19937& random) {
    // Chosen among this many of the closest, so sets vary while staying pleasing.
    constexpr size_t kChoices = 3;
    const Hsl o = ToHsl(own);
    std::array<Rgb, 3> set{own, own, own};
    int found = 1;
    std::vector<bool> used(OpenMojiPalette().size(), false);
    while (found < 3) {
        std::vector<std::pair<double, size_t>> ranked;
        for (size_t k = 0; k < OpenMojiPalette().size(); ++k) {
            const Rgb c = OpenMojiPalette()[k];
            if (used[k] || c.IsWhite()) continue;
            bool apart = true;
            for (int f = 0; f < found; ++f) apart = apart && Distinct(c, set[f]);
            if (!apart) continue;
            const Hsl h = ToHsl(c);
            // Same lightness matters most; a grey region may turn colourful, not the reverse.
            double score = std::abs(h.l - o.l) * 3 + std::abs(h.s - o.s);
            if (Chromatic(o) && !Chromatic(h)) score += 1.0;
            ranked.push_back({score, k});
        }
        if (ranked.empty()) break;
        std::sort(ranked.begin(), ranked.end());
        const size_t pick = ranked[random() % std::min(kChoices, ranked.size())].second;
        used[pick] = true;
        set[static_cast<size_t>(found++)] = OpenMojiPalette()[pick];
    }
    // Plain modulo, not a distribution: its results are the same with every library.
    std::swap(set[0], set[random() % 3]);
    return set;
}

}  // namespace Svg
