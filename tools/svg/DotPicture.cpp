/*
 * Paints a level's dots into a pixel image. Layers are walked from last to first, their paths are
 * sampled into evenly spaced points, and each point becomes a soft-edged disc blended over what is
 * already there. World y points up and the world origin sits mid-image, so points are flipped and
 * scaled on the way in, and pixel centres are mapped back to consult a region mask.
 */
#include "tools/svg/DotPicture.h"

#include <algorithm>
#include <cmath>

namespace Svg {

namespace {

// `toWorld` maps pixel centres to world points for the optional mask.
struct PixelMap {
    float pixelsPerUnit, halfView;
};

void Disc(Engine::Image& image, float cx, float cy, float r, Engine::Color c,
          const Engine::RegionMask* mask, PixelMap map) {
    // The box reaches a pixel beyond the radius because the soft edge extends half a pixel past
    // it. For a disc wholly outside the image the clamped bounds cross and the loops do nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - r - 1)));
    const int x1 = std::min(image.width - 1, static_cast<int>(std::ceil(cx + r + 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - r - 1)));
    const int y1 = std::min(image.height - 1, static_cast<int>(std::ceil(cy + r + 1)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Coverage falls from 1 to 0 over one pixel centred on the rim: with r = 3, a pixel
            // centre at distance 2.5 gets 1, at 3 gets 0.5 and at 3.5 gets 0.
            float a = std::clamp(r + 0.5f - d, 0.0f, 1.0f) * c.a;
            if (a > 0.0f && mask)
                a *= static_cast<float>(
                         mask->Sample((x + 0.5f) / map.pixelsPerUnit - map.halfView,
                                      map.halfView - (y + 0.5f) / map.pixelsPerUnit)) /
                     255.0f;
            if (a <= 0.0f) continue;
            uint8_t* p = image.At(x, y);
            const float rgb[3] = {c.r, c.g, c.b};
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<uint8_t>(std::lround(p[k] * (1 - a) + rgb[k] * 255 * a));
        }
}

}  // namespace

Engine::Image RenderFinishedLevel(const Data::LevelDataInfo& level, int size,
                                  const DotLooks& looks) {
    Engine::Image image(size, size);
    std::fill(image.pixels.begin(), image.pixels.end(), uint8_t{255});
    const float pixelsPerUnit = size / (2 * looks.halfView);
    // Fill layers take their colour sets in layer order.
    std::vector<int> fillIndex(level.dataInfos.size(), -1);
    int fills = 0;
    for (size_t i = 0; i < level.dataInfos.size(); ++i) {
        const auto& paths = level.dataInfos[i].paths;
        // The layer's last path decides its kind. Layers that are a fill, empty, an auto-draw fill
        // and a fill get indices 0, -1, -1 and 1, so skipped layers use up no colour set.
        if (!paths.empty() && paths.back().fillColor && !paths.back().autoDraw)
            fillIndex[i] = fills++;
    }
    for (size_t i = level.dataInfos.size(); i-- > 0;) {
        const auto& paths = level.dataInfos[i].paths;
        if (paths.empty()) continue;
        const bool fill = paths.back().fillColor, autoDraw = paths.back().autoDraw;
        Engine::Color colour{0, 0, 0, 1};
        if (fill && autoDraw) colour = {1, 1, 1, 1};
        if (fillIndex[i] >= 0) {
            const auto& lists = level.colorInfo.levelColors;
            const size_t k = static_cast<size_t>(fillIndex[i]);
            // A fill layer without a colour set, or with an empty one, shows in magenta.
            colour = k < lists.size() && !lists[k].colors.empty() ? lists[k].colors[0]
                                                                  : Engine::Color{1, 0, 1, 1};
        }
        const float radius = (fill ? looks.fillRadius : looks.outlineRadius) * pixelsPerUnit;
        const auto& runs = level.dataInfos[i].region;
        const auto region = runs ? runs->Decode() : nullptr;
        for (const auto& path : paths)
            for (const Engine::Vec2& p : path.CalculateEvenlySpacedPoints(
                     fill ? looks.fillSpacing : looks.outlineSpacing, 1.0f))
                Disc(image, (p.x + looks.halfView) * pixelsPerUnit,
                     (looks.halfView - p.y) * pixelsPerUnit, radius, colour, region.get(),
                     {pixelsPerUnit, looks.halfView});
    }
    return image;
}

}  // namespace Svg
