#include "platform/widgets/BackKey.h"

#include <algorithm>
#include <vector>

#include "engine/widgets/WidgetSystem.h"
#include "platform/widgets/TextInput.h"

namespace Engine {

namespace {

// The enabled back keys, oldest first; reads the back key in the input phase, after the
// widgets have taken the frame's pointer.
class BackKeySystem : public System {
public:
    explicit BackKeySystem(World& world) : world_(world) {}

    void Push(BackKey& key) {
        Remove(key);
        keys_.emplace_back(&key);
    }
    void Remove(BackKey& key) {
        std::erase_if(keys_, [&](const Ref<BackKey>& k) { return !k || k.Get() == &key; });
    }
    BackKey* Top() const {
        for (auto it = keys_.rbegin(); it != keys_.rend(); ++it)
            if (BackKey* k = it->Get(); k && k->GetObject().ActiveInHierarchy()) return k;
        return nullptr;
    }

    void Tick(Phase phase) override {
        if (phase != Phase::Input) return;
        const std::vector<Key>& keys = world_.GetInput().KeysPressed();
        if (std::find(keys.begin(), keys.end(), Key::Escape) == keys.end()) return;
        if (const WidgetSystem* widgets = world_.FindSystem<WidgetSystem>())
            if (dynamic_cast<const TextInput*>(widgets->Selected())) return;
        BackKey* top = Top();
        if (!top) return;
        const Ref<BackKey> alive(top);
        Button* b = top->button.Get();
        if (!b) b = top->GetObject().Get<Button>();
        if (b && b->IsInteractable() && b->GetObject().ActiveInHierarchy()) b->OnPointerClick();
        if (BackKey* k = alive.Get()) k->onBack.Invoke();
    }

private:
    World& world_;
    std::vector<Ref<BackKey>> keys_;
};

}  // namespace

bool BackKey::IsTop() const {
    const BackKeySystem* system = GetWorld().FindSystem<BackKeySystem>();
    return system && system->Top() == this;
}

void BackKey::OnEnable() {
    GetWorld().GetSystem<BackKeySystem>().Push(*this);
}

void BackKey::OnDisable() {
    if (auto* system = GetWorld().FindSystem<BackKeySystem>()) system->Remove(*this);
}

}  // namespace Engine
