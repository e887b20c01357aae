#include "tools/svg/Palette.h"

#include <algorithm>
#include <cmath>

#include "level/palette/Oklab.h"

namespace Svg {

namespace {

using Data::Oklab::Lab;
using Data::Oklab::Lch;

constexpr double kLightStep = 0.13;  // each offer's lightness from the region's own
constexpr double kMinLight = 0.42, kMaxLight = 0.88;  // room for colour at both ends
constexpr double kMinChroma = 0.11, kMaxChroma = 0.17;
constexpr double kApart = 0.1;       // Oklab distance from the region's own colour
constexpr double kNeighbour = 0.08;  // and from a neighbour's
constexpr double kHueApart = 60;     // degrees between the two offers

Lab LabOf(Rgb c) {
    return Data::Oklab::FromColor({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f});
}

Rgb RgbOf(Lab lab) {
    const Engine::Color c = Data::Oklab::ToColor(lab);
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

double Distance(Lab p, Lab q) {
    return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) +
                     (p.b - q.b) * (p.b - q.b));
}

// Dull: little colour (pale colours may be soft), or the oranges, yellows and yellow greens
// darkened, which read as brown and olive.
bool Muddy(Lab lab) {
    const Lch c = Data::Oklab::ToLch(lab);
    if (c.C < (c.L > 0.85 ? 0.04 : 0.07)) return true;
    return c.h >= 40 && c.h <= 135 && c.L < 0.7;
}

}  // namespace

std::array<Rgb, 3> ColourSet(Rgb own, const std::vector<Rgb>& neighbours, std::mt19937& random) {
    const Lab ownLab = LabOf(own);
    const Lch o = Data::Oklab::ToLch(ownLab);
    const bool grey = o.C < 0.04;
    // Plain modulo, not a distribution: its results are the same with every library.
    const double hue = grey ? static_cast<double>(random() % 12) * 30 : o.h;
    static constexpr double kRules[2][2] = {{120, 240}, {90, 270}};  // triad, square
    const auto& rule = kRules[random() % 2];
    double light[2] = {o.L + kLightStep, o.L - kLightStep};
    if (light[0] > kMaxLight) light[0] = kMaxLight, light[1] = kMaxLight - 2 * kLightStep;
    if (light[1] < kMinLight) light[1] = kMinLight, light[0] = kMinLight + 2 * kLightStep;
    if (random() % 2) std::swap(light[0], light[1]);
    const double chroma = std::clamp(o.C, kMinChroma, kMaxChroma);

    std::vector<Lab> avoid;
    for (const Rgb& n : neighbours) avoid.push_back(LabOf(n));
    std::array<Rgb, 3> set{own, own, own};
    for (int i = 0; i < 2; ++i) {
        Rgb best{};
        // Turns of 15 degrees either way, nearest first; the rule's own hue when none fits.
        for (int turn = 0; turn < 9; ++turn) {
            const double offset = (turn % 2 ? 1 : -1) * 15.0 * ((turn + 1) / 2);
            const Lab lab = Data::Oklab::FromLch(
                {light[i], chroma, std::fmod(hue + rule[i] + offset + 360, 360)});
            const Rgb c = RgbOf(lab);
            if (turn == 0) best = c;
            const Lab got = LabOf(c);
            bool fits = !Muddy(got) && Distance(got, ownLab) >= kApart;
            if (i == 1)
                fits =
                    fits && Data::Oklab::HueGap(Data::Oklab::ToLch(got).h,
                                                Data::Oklab::ToLch(LabOf(set[1])).h) >= kHueApart;
            for (const Lab& n : avoid) fits = fits && Distance(got, n) >= kNeighbour;
            if (fits) {
                best = c;
                break;
            }
        }
        set[static_cast<size_t>(i + 1)] = best;
    }
    std::swap(set[0], set[random() % 3]);
    return set;
}

}  // namespace Svg
