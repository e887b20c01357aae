#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

namespace PathCreator {

// On every built layer object: the layer's index and its path containers.
class Layer : public Engine::Component {
public:
    int id = 0;
    bool draw = false;
    bool done = false;
    std::vector<Engine::Ref<Engine::Object>> list;  // entry j holds the dots of path j

    // The container of path `pathId`, made ("path_{pathId}") when the layer has exactly
    // `pathId` containers so far.
    Engine::Object& Parent(int pathId);
    // Destroys the dots of container `pathId` at once, last child first.
    void Refresh(int pathId);
    // Destroys every dot of the layer at the end of the frame and forgets the containers
    // (the container objects stay).
    void ClearLayer();
};

}  // namespace PathCreator
