/*
 * Finds the entry of a fixed colour table that looks closest to a given colour. Nearest measures
 * each entry with Distance, which converts both colours through ToLab on every call. Alpha takes
 * no part in the match.
 */
#include "play/access/NamedColors.h"

#include <cmath>
#include <limits>

namespace Data::NamedColors {

namespace {

struct Lab {
    float l, a, b;
};

// CIE L*a*b* (D65) of an sRGB colour: distances there follow how far apart people see two
// colours far better than distances of the channels.
Lab ToLab(Engine::Color c) {
    const auto linear = [](float v) {
        // Undoes the sRGB curve, since the matrix below needs linear light: 0.5 becomes about
        // 0.214. Near black the curve is a straight line.
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    const float r = linear(c.r), g = linear(c.g), b = linear(c.b);
    // Dividing by the white point brings white to about 1 on all three axes, so greys get a and b
    // near 0.
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    const auto f = [](float t) {
        // The straight piece avoids the cube root's endless slope at 0; the two meet at about
        // 0.207.
        return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f;
    };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

// The squared distance: enough to rank entries, but not a length.
float Distance(Engine::Color a, Engine::Color b) {
    const Lab p = ToLab(a), q = ToLab(b);
    return (p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b);
}

}  // namespace

const std::vector<Named>& Table() {
    // Built on the first call and kept until the program ends, so references returned by Nearest
    // stay valid.
    static const std::vector<Named> table = {
        {"COLOR_RED", {0.86f, 0.16f, 0.16f, 1.0f}},
        {"COLOR_ORANGE", {0.96f, 0.55f, 0.13f, 1.0f}},
        {"COLOR_YELLOW", {0.98f, 0.86f, 0.22f, 1.0f}},
        {"COLOR_GREEN", {0.22f, 0.62f, 0.24f, 1.0f}},
        {"COLOR_MINT", {0.62f, 0.88f, 0.72f, 1.0f}},
        {"COLOR_LIME", {0.64f, 0.86f, 0.28f, 1.0f}},
        {"COLOR_TEAL", {0.1f, 0.58f, 0.58f, 1.0f}},
        {"COLOR_BLUE", {0.19f, 0.38f, 0.84f, 1.0f}},
        {"COLOR_SKY", {0.52f, 0.78f, 0.96f, 1.0f}},
        {"COLOR_NAVY", {0.12f, 0.18f, 0.45f, 1.0f}},
        {"COLOR_PURPLE", {0.55f, 0.3f, 0.72f, 1.0f}},
        {"COLOR_LILAC", {0.74f, 0.62f, 0.84f, 1.0f}},
        {"COLOR_PINK", {0.96f, 0.56f, 0.72f, 1.0f}},
        {"COLOR_BROWN", {0.55f, 0.34f, 0.18f, 1.0f}},
        {"COLOR_BEIGE", {0.91f, 0.81f, 0.64f, 1.0f}},
        {"COLOR_LIGHT_GREY", {0.82f, 0.82f, 0.82f, 1.0f}},
        {"COLOR_GREY", {0.56f, 0.56f, 0.56f, 1.0f}},
        {"COLOR_BLACK", {0.1f, 0.1f, 0.1f, 1.0f}},
        {"COLOR_WHITE", {0.97f, 0.97f, 0.97f, 1.0f}},
    };
    return table;
}

const Named& Nearest(Engine::Color color) {
    // Starting at the front means there is a result even if no comparison succeeds, as with a NaN
    // channel. The strict test below keeps the earlier entry on a tie.
    const Named* best = &Table().front();
    float bestDistance = std::numeric_limits<float>::max();
    for (const Named& n : Table()) {
        const float d = Distance(color, n.color);
        if (d < bestDistance) bestDistance = d, best = &n;
    }
    return *best;
}

}  // namespace Data::NamedColors
