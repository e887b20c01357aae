/*
 * Matches paintable regions to the colours offered for them, pairing region r with levelColors[r]
 * by position. Without an icon the level's vector shapes give the paint directly; with one,
 * sampled dots of a region are mapped to pixels and vote for the nearest offer. The result is
 * sized and filled with zeros before either route runs, so an early return still gives one entry
 * per region. A caller therefore cannot tell a matched first colour from an undecided region.
 */
#include "play/picture/OriginalColors.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/render/Png.h"

namespace Data {

namespace {

// Starts inside out, so the first Add sets both ends. A box with no width or no height also counts
// as empty, which keeps the divisions by its extent below away from zero.
struct Box {
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = -x0, y1 = -x0;
    void Add(float x, float y) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

constexpr size_t kSamples = 25;  // dots looked at in each region

}  // namespace

std::vector<size_t> OriginalColors(const LevelDataInfo& level, const PathCreator::LevelInfo& built,
                                   const std::string& contentDir) {
    std::vector<const PathCreator::LayerInfo*> regions;
    for (const auto& layer : built.layers)
        if (layer->fillColor && !layer->autoDraw) regions.push_back(layer.get());
    std::vector<size_t> chosen(regions.size(), 0);
    if (regions.empty()) return chosen;
    if (level.icon.empty()) {
        // No reference picture (a player's own drawing): the vectors know each region's paint.
        if (!level.picture) return chosen;
        for (size_t r = 0; r < regions.size() && r < level.colorInfo.levelColors.size(); ++r)
            for (const VectorPicture::Shape& shape : level.picture->shapes) {
                // The first shape found for the region decides, and the break below ends the
                // search. Its base colour goes before its shown colour. This route has no distance
                // limit, so the nearest offer wins however far off it is.
                if (shape.fillLayer != static_cast<int>(r)) continue;
                const Engine::Color own = shape.base.value_or(shape.colour);
                const auto& offered = level.colorInfo.levelColors[r].colors;
                float best = std::numeric_limits<float>::max();
                for (size_t k = 0; k < offered.size(); ++k) {
                    const float d = std::abs(offered[k].r - own.r) +
                                    std::abs(offered[k].g - own.g) + std::abs(offered[k].b - own.b);
                    if (d < best) best = d, chosen[r] = k;
                }
                break;
            }
        return chosen;
    }
    Engine::Image icon;
    try {
        icon = Engine::ReadPngFile(contentDir + "/" + level.icon);
    } catch (const Engine::PngError& e) {
        Engine::Log::Error(Engine::Str("Original colours unknown: ", e.what()));
        return chosen;
    }
    // Both pictures' bounds: the outlines' dots, the reference picture's opaque pixels.
    Box world, pixels;
    for (const auto& layer : built.layers)
        if (!layer->fillColor)
            for (const auto& path : layer->pathInfo)
                for (const auto& ref : path.pointList)
                    if (const Engine::Object* dot = ref.Get())
                        world.Add(dot->WorldPosition().x, dot->WorldPosition().y);
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x)
            if (icon.At(x, y)[3] > 128) pixels.Add(static_cast<float>(x), static_cast<float>(y));
    if (world.Empty() || pixels.Empty()) return chosen;

    for (size_t r = 0; r < regions.size(); ++r) {
        // Regions beyond the end of the colour list keep 0.
        if (r >= level.colorInfo.levelColors.size()) break;
        const std::vector<Engine::Color>& offered = level.colorInfo.levelColors[r].colors;
        if (offered.empty()) continue;
        std::vector<const Engine::Object*> dots;
        for (const auto& path : regions[r]->pathInfo)
            for (const auto& ref : path.pointList)
                if (const Engine::Object* dot = ref.Get()) dots.push_back(dot);
        std::vector<int> votes(offered.size(), 0);
        // Whole division makes kSamples a rough target: 60 dots give a step of 2 and 30 samples,
        // while 49 dots give a step of 1 and are all read.
        const size_t step = std::max<size_t>(1, dots.size() / kSamples);
        for (size_t i = 0; i < dots.size(); i += step) {
            const Engine::Vec3 p = dots[i]->WorldPosition();
            // Linear mapping from one box to the other: with world x from -2 to 2 and pixels from
            // 100 to 500, a dot at x = 1 lands on 100 + 3 / 4 * 400 = 400.
            const float u =
                pixels.x0 + (p.x - world.x0) / (world.x1 - world.x0) * (pixels.x1 - pixels.x0);
            // Pixel rows run down, world y up.
            const float v =
                pixels.y1 - (p.y - world.y0) / (world.y1 - world.y0) * (pixels.y1 - pixels.y0);
            // The world box was built from outline dots alone, so a region's dot can fall outside
            // it and map past the image's edge.
            const int x = std::clamp(static_cast<int>(u), 0, icon.width - 1);
            const int y = std::clamp(static_cast<int>(v), 0, icon.height - 1);
            const uint8_t* px = icon.At(x, y);
            if (px[3] < 200) continue;
            size_t best = 0;
            float bestDistance = std::numeric_limits<float>::max();
            for (size_t k = 0; k < offered.size(); ++k) {
                const float dr = offered[k].r * 255.0f - px[0], dg = offered[k].g * 255.0f - px[1],
                            db = offered[k].b * 255.0f - px[2];
                // Squared distance on the 0 to 255 scale, to suit the squared limit below of 4800.
                // Being 40 off in all three channels just misses it; a single channel may be off
                // by 69 (4761).
                const float d = dr * dr + dg * dg + db * db;
                if (d < bestDistance) bestDistance = d, best = k;
            }
            // Far from every offer: an outline, a shade or a detail the region does not own.
            if (bestDistance < 40.0f * 40.0f * 3.0f) ++votes[best];
        }
        // On a tie the earlier offer wins. The list is not empty here, since regions without
        // offers were skipped, so the result can be read; with no votes at all the region keeps 0.
        const auto most = std::max_element(votes.begin(), votes.end());
        if (*most > 0) chosen[r] = static_cast<size_t>(most - votes.begin());
    }
    return chosen;
}

}  // namespace Data
