/*
 * Keeps one container object per path, with the path id as its index in the list. Parent makes
 * containers on demand, Refresh empties one and keeps it for reuse, and ClearLayer empties them
 * all and forgets them. Parent needs an id of 0 or more, while Refresh ignores ids out of range.
 */
#include "level/builder/Layer.h"

#include "platform/engine/Log.h"

namespace PathCreator {

Engine::Object& Layer::Parent(int pathId) {
    if (pathId < static_cast<int>(list.size()) && list[static_cast<size_t>(pathId)])
        return *list[static_cast<size_t>(pathId)];
    // An id equal to the size is the normal next path and logs nothing. With 2 containers, asking
    // for 4 logs the error, then the loop makes path_2, path_3 and path_4.
    if (pathId > static_cast<int>(list.size()))
        Engine::Log::Error(Engine::Str("layer_", id, ": container for path ", pathId,
                                       " asked before path ", list.size(),
                                       "; the missing containers are made first"));
    Engine::World& world = GetWorld();
    while (static_cast<int>(list.size()) <= pathId) {
        const int index = static_cast<int>(list.size());
        Engine::Object& container = world.CreateObject(Engine::Str("path_", index));
        container.SetParent(&GetObject(), true);
        list.emplace_back(container);
    }
    // An entry whose container was destroyed from outside gets a new one in place.
    if (!list[static_cast<size_t>(pathId)]) {
        Engine::Object& container = world.CreateObject(Engine::Str("path_", pathId));
        container.SetParent(&GetObject(), true);
        list[static_cast<size_t>(pathId)] = container;
    }
    return *list[static_cast<size_t>(pathId)];
}

void Layer::Refresh(int pathId) {
    if (pathId < 0 || pathId >= static_cast<int>(list.size())) return;
    Engine::Object* container = list[static_cast<size_t>(pathId)].Get();
    if (!container) return;
    Engine::World& world = GetWorld();
    // A copy of the child list, because destroying a dot at once changes the container's own
    // children during the loop.
    const std::vector<Engine::Object*> dots = container->Children();
    for (auto it = dots.rbegin(); it != dots.rend(); ++it) world.DestroyImmediate(**it);
}

void Layer::ClearLayer() {
    Engine::World& world = GetWorld();
    for (const auto& ref : list)
        if (Engine::Object* container = ref.Get())
            for (Engine::Object* child : container->Children()) world.Destroy(*child);
    // Numbering starts again here: the next Parent(0) finds an empty list and makes a new path_0.
    list.clear();
}

}  // namespace PathCreator
