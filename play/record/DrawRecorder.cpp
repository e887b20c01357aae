/*
 * Begin numbers the dots of a build by address, Drawn and Painted gather what happens to them, and
 * Finish copies the result into a record. Begin must come first for each build, as it also clears
 * the one before.
 */
#include "play/record/DrawRecorder.h"

namespace Data {

void DrawRecorder::Begin(int level, const PathCreator::LevelInfo& info) {
    level_ = level;
    numbers_.clear();
    drawn_.clear();
    colors_.clear();
    uint32_t next = 0;
    for (const auto& layer : info.layers)
        for (const PathCreator::PathInfo& path : layer->pathInfo)
            for (const auto& ref : path.pointList) {
                if (const Engine::Object* dot = ref.Get()) numbers_.emplace(dot, next);
                // An empty ref still uses up its number, so the dots after it keep their place in
                // the level.
                ++next;
            }
}

void DrawRecorder::Drawn(const Engine::Object& dot) {
    const auto found = numbers_.find(&dot);
    if (found != numbers_.end()) drawn_.push_back(found->second);
}

void DrawRecorder::Painted(size_t region, Engine::Color color) {
    if (colors_.size() <= region) colors_.resize(region + 1, Engine::Color{1, 1, 1, 1});
    colors_[region] = color;
}

FinishRecord DrawRecorder::Finish(Engine::Vec2 center, float halfHeight) const {
    FinishRecord r;
    r.level = level_;
    r.colors = colors_;
    r.SetOrder(drawn_);
    r.hasView = halfHeight > 0.0f;
    r.viewCenter = center;
    r.viewHalfHeight = halfHeight;
    return r;
}

}  // namespace Data
