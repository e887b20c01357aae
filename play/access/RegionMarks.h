#pragma once

#include <memory>
#include <vector>

#include "level/data/LevelData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/widgets/Label.h"

namespace Item {

// The colour-blind aid on the picture: each painted region carries the letter of its colour
// (the mark its swatch showed), so regions can be told apart without hue. Marks sit over a
// dot near the middle of the region and follow the camera; the snapshot never shows them.
class RegionMarks : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> cam;
    Engine::Template markPrefab;  // a label
    std::shared_ptr<const Data::LevelData> lvData;

    void Start() override;
    void Update() override;

    // The marks now shown, region by region.
    std::vector<std::string> Shown() const;

private:
    struct Mark {
        Engine::Ref<Engine::Label> label;
        Engine::Ref<Engine::Object> anchor;
    };
    Engine::Object* MiddleDot(size_t region) const;
    bool on_ = false;
    std::vector<Mark> marks_;
};

}  // namespace Item
