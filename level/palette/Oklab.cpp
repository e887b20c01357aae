/*
 * Converts sRGB colours to Oklab and back, and builds hue and shading arithmetic on that. The way
 * in undoes the sRGB curve, mixes the channels, takes cube roots and mixes again; the way back
 * runs the inverse steps. The gamut test and the final conversion share the same linear RGB step,
 * so they judge the same values.
 */
#include "level/palette/Oklab.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Data::Oklab {

namespace {

double ToLinear(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double FromLinear(double v) {
    return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

// The results are left unclamped, since InGamut detects a colour that does not fit by channels
// outside 0 to 1.
void ToLinearRgb(Lab lab, double& r, double& g, double& b) {
    const double l_ = lab.L + 0.3963377774 * lab.a + 0.2158037573 * lab.b;
    const double m_ = lab.L - 0.1055613458 * lab.a - 0.0638541728 * lab.b;
    const double s_ = lab.L - 0.0894841775 * lab.a - 1.2914855480 * lab.b;
    const double l = l_ * l_ * l_, m = m_ * m_ * m_, s = s_ * s_ * s_;
    r = 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s;
    g = -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s;
    b = -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s;
}

}  // namespace

Lab FromColor(Engine::Color c) {
    const double r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

bool InGamut(Lab lab) {
    double r, g, b;
    ToLinearRgb(lab, r, g, b);
    // The slack keeps rounding in the matrices from rejecting colours on the gamut's edge, such as
    // white.
    constexpr double e = 1e-4;
    return r >= -e && r <= 1 + e && g >= -e && g <= 1 + e && b >= -e && b <= 1 + e;
}

Engine::Color ToColor(Lab lab) {
    // Lightness is clamped first because the search below scales only a and b: with L in range,
    // zero chroma is a grey that fits, so `lo` starts at a valid scale.
    lab.L = std::clamp(lab.L, 0.0, 1.0);
    if (!InGamut(lab)) {
        // Bisect the chroma down to the gamut's edge.
        double lo = 0.0, hi = 1.0;
        // `lo` is the largest scale found to fit and `hi` one that does not, so `lo` is the one
        // applied. Halving 24 times leaves a gap of 2^-24.
        for (int k = 0; k < 24; ++k) {
            const double mid = (lo + hi) / 2;
            (InGamut({lab.L, lab.a * mid, lab.b * mid}) ? lo : hi) = mid;
        }
        lab.a *= lo, lab.b *= lo;
    }
    double r, g, b;
    ToLinearRgb(lab, r, g, b);
    auto channel = [](double v) {
        return static_cast<float>(std::clamp(FromLinear(std::clamp(v, 0.0, 1.0)), 0.0, 1.0));
    };
    return {channel(r), channel(g), channel(b), 1.0f};
}

Lch ToLch(Lab lab) {
    double h = std::atan2(lab.b, lab.a) * 180 / std::numbers::pi;
    // atan2 gives -180 to 180, so -90 becomes 270.
    if (h < 0) h += 360;
    return {lab.L, std::hypot(lab.a, lab.b), h};
}

Lab FromLch(Lch lch) {
    const double h = lch.h * std::numbers::pi / 180;
    return {lch.L, lch.C * std::cos(h), lch.C * std::sin(h)};
}

double HueGap(double a, double b) {
    // The remainder may go the long way round: 350 and 10 give 340, and 360 - 340 = 20 is the gap.
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360 - d);
}

Engine::Color Shade(Engine::Color colour, Engine::Color from, Engine::Color to) {
    const Lab c = FromColor(colour), f = FromColor(from), t = FromColor(to);
    // When `colour` equals `from`, the sum is `to` itself, apart from rounding.
    return ToColor({c.L + (t.L - f.L), c.a + (t.a - f.a), c.b + (t.b - f.b)});
}

}  // namespace Data::Oklab
