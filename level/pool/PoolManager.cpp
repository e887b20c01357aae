/*
 * Fills goList with inactive copies when the object is enabled, lends them through GetGo and takes
 * them back in Release. Only the active state marks a copy as in use, so a caller must activate
 * what it gets before asking again, or it receives the same copy.
 */
#include "level/pool/PoolManager.h"

#include "platform/engine/Log.h"

namespace Pooling {

void PoolManager::OnEnable() {
    InitPool();
}

Engine::Object& PoolManager::MakeCopy() {
    Engine::Object& copy = GetWorld().Instantiate(prefab, &GetObject());
    copy.SetActive(false);
    goList.emplace_back(copy);
    return copy;
}

void PoolManager::InitPool() {
    goList = {};
    if (!prefab) {
        if (amount > 0)
            Engine::Log::Error("PoolManager: no template to copy; the pool stays empty");
        return;
    }
    // A negative amount would become a huge size_t, so it counts as 0.
    goList.reserve(static_cast<size_t>(amount > 0 ? amount : 0));
    for (int i = 0; i < amount; ++i) MakeCopy();
}

Engine::Object* PoolManager::GetGo() {
    for (const auto& ref : goList)
        if (Engine::Object* go = ref.Get(); go && !go->ActiveInHierarchy()) return go;
    if (!expand || !prefab) return nullptr;
    return &MakeCopy();
}

void PoolManager::Release() {
    for (const auto& ref : goList) {
        if (Engine::Object* go = ref.Get()) {
            go->SetParent(&GetObject(), true);
            go->SetActive(false);
        }
    }
    // With the list empty, GetGo can only make new copies, or return null without expand, until
    // InitPool runs again.
    goList.clear();
}

}  // namespace Pooling
