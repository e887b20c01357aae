/*
 * Looks a level up among the kept outlines and, on a miss, renders its picture with white fills
 * and turns the dark strokes into alpha over one ink colour. The list doubles as the eviction
 * order, so both a hit and a new outline go to its front.
 */
#include "menus/gallery/OutlineCache.h"

#include <algorithm>
#include <vector>

#include "level/picture/PictureRender.h"

namespace Item {

namespace {

// How strong the darkest line shows: faint, a promise rather than the picture.
constexpr float kStrength = 0.45f;
constexpr Engine::Color kInk{0.30f, 0.33f, 0.40f, 1.0f};

}  // namespace

Engine::Sprite OutlineCache::Get(int level) {
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
        if (it->level == level) {
            // The splice relinks the node without copying it; left in place, an outline in steady
            // use could be dropped from the back.
            kept_.splice(kept_.begin(), kept_, it);
            return kept_.front().sprite;
        }
    // Levels count from 1 and the list from 0, so level 1 reads entry 0.
    if (!catalogue_ || level < 1 || static_cast<size_t>(level) > catalogue_->lvDataList.size())
        return {};
    const auto& info = catalogue_->lvDataList[static_cast<size_t>(level - 1)];
    if (!info || !info->picture) return {};
    const Data::VectorPicture& picture = *info->picture;
    // Every fill in the paper's colour leaves only the strokes; their darkness becomes alpha.
    const Engine::Color paper{1.0f, 1.0f, 1.0f, 1.0f};
    int layers = 0;
    for (const auto& shape : picture.shapes) layers = std::max(layers, shape.fillLayer + 1);
    const std::vector<Engine::Color> fills(static_cast<size_t>(layers), paper);
    const Engine::Image drawn = Picture::Render(picture, kSize, fills, paper);
    ++renders_;
    Engine::Image faint(drawn.width, drawn.height);
    for (size_t p = 0; p + 3 < drawn.pixels.size(); p += 4) {
        const float light =
            (drawn.pixels[p] + drawn.pixels[p + 1] + drawn.pixels[p + 2]) / (3.0f * 255.0f);
        // A white pixel has light 1 and alpha 0; a black one gets 0.45, stored as 115.
        const float a = std::clamp((1.0f - light) * kStrength, 0.0f, 1.0f);
        faint.pixels[p] = static_cast<uint8_t>(kInk.r * 255.0f);
        faint.pixels[p + 1] = static_cast<uint8_t>(kInk.g * 255.0f);
        faint.pixels[p + 2] = static_cast<uint8_t>(kInk.b * 255.0f);
        faint.pixels[p + 3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
    }
    Engine::Sprite sprite = Engine::Sprite::FromImage(faint);
    kept_.push_front({level, sprite});
    if (kept_.size() > kKept) kept_.pop_back();
    return sprite;
}

}  // namespace Item
