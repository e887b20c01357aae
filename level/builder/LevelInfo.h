#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

namespace PathCreator {

class Layer;

// The dots of one built path, in sampling order.
struct PathInfo {
    std::vector<Engine::Ref<Engine::Object>> pointList;
};

// One built layer. Held through a shared pointer so that lists of the drawing controller
// can keep it across its own list edits; its references go empty with the next build.
struct LayerInfo {
    Engine::Ref<Layer> layer;
    std::vector<PathInfo> pathInfo;
    bool fillColor = false;
    bool autoDraw = false;
};

// The records of the level in play, replaced wholesale by every build.
struct LevelInfo {
    std::vector<std::shared_ptr<LayerInfo>> layers;
};

}  // namespace PathCreator
