// The colour-blind patterns on the dots: one endless pattern in world space, and a faint
// line that shows on every colour while the paint keeps its colour.
#include "play/access/Patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Item::DotPatterns;
using Item::Pattern;

constexpr float kDotSize = 0.5f;

// The grey of texel (i, j) of a dot's sprite, 0..1, and its alpha.
float Grey(const Engine::Image& image, int i, int j) {
    return static_cast<float>(image.At(i, j)[0]) / 255.0f;
}

TEST(PatternsTest, EveryDotShowsThePartOfOnePatternUnderIt) {
    // Dots placed on the sprites' phase steps (a sixteenth of a stripe, an eighth of the dot
    // and hatch periods) see the endless pattern exactly, wherever they stand.
    struct Case {
        Pattern pattern;
        float step;  // one phase step along x, in world units
    };
    const float along = 0.1f * std::sqrt(2.0f);
    const Case cases[] = {{Pattern::Stripes, along / 16.0f},
                          {Pattern::Dots, 0.14f / 8.0f},
                          {Pattern::Hatch, 0.15f / 8.0f}};
    const Engine::Color light{0.95f, 0.9f, 0.5f, 1.0f};
    for (const Case& c : cases) {
        DotPatterns looks(kDotSize);
        for (const auto& [kx, ky] : {std::pair{0, 0}, {37, -11}, {-203, 58}, {5, 3}}) {
            const float x = c.step * static_cast<float>(kx);
            const float y = c.step * static_cast<float>(ky);
            const DotPatterns::Look look = looks.For(c.pattern, light, x, y);
            const Engine::Image image = look.sprite.ToImage();
            ASSERT_EQ(image.width, 64);
            const float texel = kDotSize / 64.0f;
            float worst = 0.0f;
            int inked = 0;
            for (int j = 0; j < 64; ++j)
                for (int i = 0; i < 64; ++i) {
                    if (image.At(i, j)[3] < 255) continue;
                    const float wx = x + (static_cast<float>(i) + 0.5f) * texel - kDotSize / 2;
                    const float wy = y + kDotSize / 2 - (static_cast<float>(j) + 0.5f) * texel;
                    const float ink = Item::PatternInk(c.pattern, wx, wy, texel);
                    inked += ink > 0.5f;
                    worst = std::max(worst, std::abs(Grey(image, i, j) - (1.0f - 0.14f * ink)));
                }
            SCOPED_TRACE(static_cast<int>(c.pattern));
            EXPECT_LT(worst, 0.03f) << "dot at " << x << ", " << y;
            EXPECT_GT(inked, 64 * 64 / 20) << "the pattern covers part of the dot";
        }
    }
}

TEST(PatternsTest, PatternedPaintKeepsItsColourWithAFaintLineOnEveryColour) {
    struct Case {
        const char* name;
        Engine::Color color;
        bool lighterLines;
    };
    const Case cases[] = {
        {"pale yellow", {0.98f, 0.92f, 0.45f, 1.0f}, false},
        {"red", {0.85f, 0.25f, 0.2f, 1.0f}, false},
        {"navy", {0.12f, 0.18f, 0.45f, 1.0f}, true},
        {"dark brown", {0.3f, 0.2f, 0.1f, 1.0f}, true},
        {"pure blue", {0.0f, 0.0f, 1.0f, 1.0f}, false},
    };
    DotPatterns looks(kDotSize);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DotPatterns::Look look = looks.For(Pattern::Hatch, c.color, 0.3f, -1.2f);
        const Engine::Image image = look.sprite.ToImage();
        float low = 1.0f, high = 0.0f;
        for (int j = 0; j < 64; ++j)
            for (int i = 0; i < 64; ++i)
                if (image.At(i, j)[3] == 255)
                    low = std::min(low, Grey(image, i, j)),
                    high = std::max(high, Grey(image, i, j));
        // The ground of the dot is the paint itself; the lines are the other extreme.
        const float ground = c.lighterLines ? low : high;
        const float line = c.lighterLines ? high : low;
        const float shown[] = {look.tint.r * ground, look.tint.g * ground, look.tint.b * ground};
        const float paint[] = {c.color.r, c.color.g, c.color.b};
        float lineGap = 0.0f;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(shown[k], paint[k], 1.5f / 255.0f) << "channel " << k;
            const float inLine = (&look.tint.r)[k] * line;
            lineGap = std::max(lineGap, std::abs(inLine - paint[k]));
            if (c.lighterLines)
                EXPECT_GE(inLine, paint[k]);
            else
                EXPECT_LE(inLine, paint[k]);
        }
        // Faint, yet there.
        EXPECT_GT(lineGap, 0.04f);
        EXPECT_LT(lineGap, 0.25f);
        EXPECT_EQ(look.tint.a, c.color.a);
    }
    // Near black a tint cannot be lifted: black ground, grey lines.
    const DotPatterns::Look black = looks.For(Pattern::Stripes, {0.0f, 0.0f, 0.0f, 1.0f}, 0, 0);
    const Engine::Image image = black.sprite.ToImage();
    float high = 0.0f, low = 1.0f;
    for (int j = 0; j < 64; ++j)
        for (int i = 0; i < 64; ++i)
            if (image.At(i, j)[3] == 255)
                high = std::max(high, Grey(image, i, j) * black.tint.r),
                low = std::min(low, Grey(image, i, j) * black.tint.r);
    EXPECT_EQ(low, 0.0f);
    EXPECT_GT(high, 0.1f);
}

}  // namespace
