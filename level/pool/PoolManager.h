#pragma once

#include <vector>

#include "frame/core/DontDestroy.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

namespace Pooling {

// A persistent pool of inactive copies of one template, made each time the pool's object is
// enabled. Copies are children of the pool's object.
class PoolManager : public Core::DontDestroy<PoolManager> {
public:
    Engine::Template prefab;
    int amount = 0;
    bool expand = false;
    std::vector<Engine::Ref<Engine::Object>> goList;

    void OnEnable() override;

    void InitPool();
    // The first copy not active in the scene, returned inactive; with `expand` a new copy
    // when all are in use, otherwise none.
    Engine::Object* GetGo();
    // Puts every copy back under the pool (keeping its world position), inactive, and forgets
    // them all.
    void Release();

private:
    Engine::Object& MakeCopy();
};

}  // namespace Pooling
