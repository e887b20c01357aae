#pragma once

// A line drawing photographed on paper, made in code: a circle and a square with a line
// across it, under light that falls off to one corner, with sensor noise and a soft focus.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/image.h"

namespace DrawnPage {

inline Engine::Image Draw(int w, int h, unsigned seed = 7) {
    const double u = std::min(w, h) / 100.0;  // drawing units: the page is 100 across
    const double line = 1.4 * u;
    std::vector<double> grey(static_cast<size_t>(w) * h);
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, 6.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double px = x / u, py = y / u;
            // Circle centred (28, 50), radius 18; square 55..90 with a diagonal.
            const double ring = std::abs(std::hypot(px - 28, py - 50) - 18) * u;
            const bool inSquare = px > 55 - 1 && px < 90 + 1 && py > 32 - 1 && py < 68 + 1;
            const double edge = std::min({std::abs(px - 55), std::abs(px - 90), std::abs(py - 32),
                                          std::abs(py - 68)}) *
                                u;
            const double diagonal = std::abs((py - 32) - (px - 55) * (36.0 / 35)) * u / 1.43;
            const bool ink =
                ring < line / 2 || (inSquare && (edge < line / 2 || diagonal < line / 2));
            // Paper lit from the top left, half as bright at the far corner.
            const double light = 1.0 - 0.5 * (static_cast<double>(x) / w + y / double(h)) / 2;
            grey[static_cast<size_t>(y) * w + x] = (ink ? 40.0 : 235.0) * light + noise(random);
        }
    // A 3x3 box blur: the camera's soft focus.
    Engine::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double sum = 0;
            int n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = std::clamp(x + dx, 0, w - 1), sy = std::clamp(y + dy, 0, h - 1);
                    sum += grey[static_cast<size_t>(sy) * w + sx];
                    ++n;
                }
            const auto v = static_cast<uint8_t>(std::clamp(sum / n, 0.0, 255.0));
            uint8_t* p = image.At(x, y);
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    return image;
}

}  // namespace DrawnPage
