#include "play/picture/OutlineShows.h"

#include <algorithm>
#include <cmath>

namespace Data {

namespace {

// Outline dots are traced black; what the edge of a soft dot or a fill blends into them
// stays well under this.
constexpr int kDark = 64;

bool Dark(const Engine::Image& picture, int x, int y) {
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return false;
    const uint8_t* p = picture.At(x, y);
    return p[0] <= kDark && p[1] <= kDark && p[2] <= kDark;
}

}  // namespace

size_t HiddenOutlineDots(const Engine::Image& picture, PictureView view,
                         const PathCreator::LevelInfo& level, float dotSize) {
    if (picture.Empty() || view.halfHeight <= 0.0f) return 0;
    const float ppu = static_cast<float>(picture.height) / (2.0f * view.halfHeight);
    // The inner half of a dot, in pixels: a quarter of its width.
    const float reach = dotSize * ppu / 4.0f;
    const int r = static_cast<int>(std::floor(reach));
    size_t hidden = 0;
    for (const auto& layer : level.layers) {
        if (layer->fillColor || layer->autoDraw) continue;
        for (const PathCreator::PathInfo& path : layer->pathInfo)
            for (const auto& ref : path.pointList) {
                const Engine::Object* dot = ref.Get();
                if (!dot) continue;
                const Engine::Vec3 at = dot->WorldPosition();
                const float px = (at.x - view.centre.x) * ppu + picture.width * 0.5f;
                const float py = picture.height * 0.5f - (at.y - view.centre.y) * ppu;
                const int cx = static_cast<int>(std::floor(px));
                const int cy = static_cast<int>(std::floor(py));
                bool shows = true;
                for (int dy = -r; dy <= r && shows; ++dy)
                    for (int dx = -r; dx <= r && shows; ++dx)
                        if (dx * dx + dy * dy <= r * r && !Dark(picture, cx + dx, cy + dy))
                            shows = false;
                if (!shows) ++hidden;
            }
    }
    return hidden;
}

}  // namespace Data
