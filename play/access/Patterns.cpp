#include "play/access/Patterns.h"

#include <algorithm>
#include <cmath>

namespace Item {

namespace {

// Sizes in world units, about 150 pixels each on a phone and 60 on a laptop: the finest
// lines stay two pixels wide on the smaller screen.
constexpr float kStripeGap = 0.1f;  // between stripes, across them
constexpr float kStripeHalf = 0.02f;
constexpr float kDotPeriod = 0.14f;
constexpr float kDotRadius = 0.032f;
constexpr float kHatchPeriod = 0.15f;
constexpr float kHatchHalf = 0.012f;
const float kStripeAlong = kStripeGap * std::sqrt(2.0f);  // x + y advances this per stripe

// Phase steps of the dot sprites: a dot's pattern is off by at most half a step from the
// endless one, a pixel on a phone.
constexpr int kStripeSteps = 16;
constexpr int kGridSteps = 8;

// Dot texels: lines darker than the colour, or a dimmed texel under a lifted tint.
constexpr float kDarkerLine = 0.86f;
constexpr float kLighterBase = 0.8f;
// Near black a tint cannot be lifted: the dot is black with grey lines.
constexpr float kBlackLine = 0.2f;

float Frac(float v) {
    return v - std::floor(v);
}

// Distance from v to the nearest whole number, 0..0.5.
float Off(float v) {
    return std::abs(Frac(v + 0.5f) - 0.5f);
}

float Cover(float inside, float texel) {
    // `inside` > 0 within the ink, in world units; a texel-wide soft edge.
    return std::clamp(inside / std::max(texel, 1e-6f) + 0.5f, 0.0f, 1.0f);
}

float Luma(Engine::Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

}  // namespace

Pattern PatternOfSlot(size_t slot) {
    return static_cast<Pattern>(slot % kPatternCount);
}

float PatternInk(Pattern pattern, float x, float y, float texel) {
    switch (pattern) {
        case Pattern::Stripes:
            return Cover(kStripeHalf - Off((x + y) / kStripeAlong) * kStripeGap, texel);
        case Pattern::Dots: {
            const float dx = Off(x / kDotPeriod) * kDotPeriod;
            const float dy = Off(y / kDotPeriod) * kDotPeriod;
            return Cover(kDotRadius - std::sqrt(dx * dx + dy * dy), texel);
        }
        case Pattern::Hatch: {
            const float d = std::min(Off(x / kHatchPeriod), Off(y / kHatchPeriod)) * kHatchPeriod;
            return Cover(kHatchHalf - d, texel);
        }
    }
    return 0.0f;
}

Ink InkFor(Engine::Color c) {
    const float top = std::max({c.r, c.g, c.b});
    if (top < 0.07f) return Ink::OnBlack;
    if (Luma(c) < 0.3f && top <= kLighterBase) return Ink::Lighter;
    return Ink::Darker;
}

DotPatterns::DotPatterns(float dotSize) : dotSize_(dotSize) {}

const DotPatterns::Sheet& DotPatterns::SheetFor(Pattern pattern, Ink ink) {
    std::unique_ptr<Sheet>& slot =
        sheets_[static_cast<size_t>(pattern) * 3 + static_cast<size_t>(ink)];
    if (slot) return *slot;
    slot = std::make_unique<Sheet>();
    Sheet& sheet = *slot;
    const bool stripes = pattern == Pattern::Stripes;
    sheet.columns = stripes ? kStripeSteps : kGridSteps;
    sheet.rows = stripes ? 1 : kGridSteps;
    const Engine::Sprite& plain = Engine::DotSprite();
    const Engine::Image disc = plain.ToImage();
    const int side = disc.width;
    float base = 1.0f, line = kDarkerLine;
    if (ink == Ink::Lighter) base = kLighterBase, line = 1.0f;
    if (ink == Ink::OnBlack) base = 0.0f, line = 1.0f;
    const float texel = dotSize_ / static_cast<float>(side);
    Engine::Image image(side * sheet.columns, side * sheet.rows);
    for (int row = 0; row < sheet.rows; ++row)
        for (int column = 0; column < sheet.columns; ++column) {
            // Where in the pattern this variant's centre stands.
            float cx = 0.0f, cy = 0.0f;
            if (stripes) {
                cx = kStripeAlong * static_cast<float>(column) / kStripeSteps;
            } else {
                const float period = pattern == Pattern::Dots ? kDotPeriod : kHatchPeriod;
                cx = period * static_cast<float>(column) / kGridSteps;
                cy = period * static_cast<float>(row) / kGridSteps;
            }
            for (int j = 0; j < side; ++j)
                for (int i = 0; i < side; ++i) {
                    // Texel rows run down, the world's y up.
                    const float x = cx + (static_cast<float>(i) + 0.5f) * texel - dotSize_ * 0.5f;
                    const float y = cy + dotSize_ * 0.5f - (static_cast<float>(j) + 0.5f) * texel;
                    const float v = base + (line - base) * PatternInk(pattern, x, y, texel);
                    const uint8_t* from = disc.At(i, j);
                    uint8_t* to = image.At(column * side + i, row * side + j);
                    to[0] = to[1] = to[2] = static_cast<uint8_t>(std::lround(v * 255.0f));
                    to[3] = from[3];
                }
        }
    auto texture = std::make_shared<const Engine::Texture>(image);
    sheet.variants.reserve(static_cast<size_t>(sheet.columns * sheet.rows));
    for (int row = 0; row < sheet.rows; ++row)
        for (int column = 0; column < sheet.columns; ++column)
            sheet.variants.emplace_back(texture,
                                        Engine::RectInt{column * side, row * side, side, side},
                                        plain.Pivot(), plain.PixelsPerUnit());
    return sheet;
}

DotPatterns::Look DotPatterns::For(Pattern pattern, Engine::Color color, float x, float y) {
    const Ink ink = InkFor(color);
    const Sheet& sheet = SheetFor(pattern, ink);
    const auto step = [](float phase, int steps) {
        return static_cast<int>(std::lround(Frac(phase) * static_cast<float>(steps))) % steps;
    };
    int column = 0, row = 0;
    if (pattern == Pattern::Stripes) {
        column = step((x + y) / kStripeAlong, sheet.columns);
    } else {
        const float period = pattern == Pattern::Dots ? kDotPeriod : kHatchPeriod;
        column = step(x / period, sheet.columns);
        row = step(y / period, sheet.rows);
    }
    Look look;
    look.sprite = sheet.variants[static_cast<size_t>(row * sheet.columns + column)];
    look.tint = color;
    if (ink == Ink::Lighter)
        look.tint = {color.r / kLighterBase, color.g / kLighterBase, color.b / kLighterBase,
                     color.a};
    if (ink == Ink::OnBlack) look.tint = {kBlackLine, kBlackLine, kBlackLine, color.a};
    return look;
}

Engine::Image SwatchPatternImage(Pattern pattern, int size) {
    Engine::Image image(size, size);
    // The swatch art's face: a disc of radius 54 centred at (64, 62) of 128, less its rim.
    const float unit = static_cast<float>(size) / 128.0f;
    const float cx = 64.0f * unit, cy = 62.0f * unit, radius = 50.0f * unit;
    // The dots' pattern, grown so that six or seven repeats cross the swatch.
    const float scale = kStripeGap / (16.0f * unit);
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) {
            const float px = static_cast<float>(i) + 0.5f, py = static_cast<float>(j) + 0.5f;
            const float face = std::clamp(radius - std::hypot(px - cx, py - cy) + 0.5f, 0.0f, 1.0f);
            const float ink = PatternInk(pattern, (px - cx) * scale, (cy - py) * scale, scale);
            uint8_t* p = image.At(i, j);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(face * ink * 255.0f));
        }
    return image;
}

Engine::Color SwatchInk(Engine::Color c) {
    if (Luma(c) > 0.5f) return {0.1f, 0.1f, 0.16f, 0.5f};
    return {1.0f, 1.0f, 1.0f, 0.65f};
}

}  // namespace Item
