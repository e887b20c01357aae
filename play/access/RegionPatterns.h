#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "level/builder/LevelInfo.h"
#include "level/data/LevelData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "play/access/Patterns.h"

namespace Item {

// The colour-blind aid on the picture: the painted dots of a region carry, faintly, the
// pattern of the swatch that painted it, dot by dot as the paint goes on. Undo takes the
// pattern away with the paint. A finished level shows its picture plain: the snapshot (and
// all that follows from it) is the art, not the aid.
class RegionPatterns : public Engine::Component {
public:
    std::shared_ptr<const Data::LevelData> lvData;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The pattern each region shows now, region by region (none where it shows none).
    std::vector<std::optional<Pattern>> Shown() const;

private:
    struct Region {
        const PathCreator::LayerInfo* layer = nullptr;
        std::vector<Engine::Ref<Engine::Object>> dots;  // in painting order
        size_t patterned = 0;                           // the first this many carry it
        Pattern pattern = Pattern::Stripes;
        Engine::Color color;
    };
    void Follow();
    void Clear();
    void Unpattern(Region& region, size_t from);
    std::optional<Pattern> PatternOf(size_t region, Engine::Color color) const;
    void OnLevelLoading(int level);
    void OnCompleted(int level);

    bool on_ = false;
    std::vector<Region> regions_;
    std::unique_ptr<DotPatterns> looks_;
};

}  // namespace Item
