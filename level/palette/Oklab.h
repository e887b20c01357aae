#pragma once

// Oklab and its polar form OKLCH (Björn Ottosson, 2020): a colour space where equal steps
// look about equally different, for choosing and shading colours.
#include "platform/engine/Math.h"

namespace Data::Oklab {

struct Lab {
    double L = 0.0, a = 0.0, b = 0.0;
};
struct Lch {
    double L = 0.0, C = 0.0, h = 0.0;  // h in degrees, 0..360
};

Lab FromColor(Engine::Color c);  // sRGB, alpha ignored
// Back to sRGB; colours outside the gamut lose chroma (hue and lightness kept) until they
// fit. The alpha is 1.
Engine::Color ToColor(Lab lab);
bool InGamut(Lab lab);

Lch ToLch(Lab lab);
Lab FromLch(Lch lch);

// Hue distance in degrees, 0..180.
double HueGap(double a, double b);

// `colour` moved by the difference that takes `from` to `to`: the shade of a band of colour
// `to` beside a region of colour `from`, carried onto a region now painted `colour`.
Engine::Color Shade(Engine::Color colour, Engine::Color from, Engine::Color to);

}  // namespace Data::Oklab
