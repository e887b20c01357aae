#include "platform/widgets/BackKey.h"

#include <algorithm>
#include <vector>

#include "engine/widgets/WidgetSystem.h"
#include "platform/widgets/InputLayer.h"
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
    // The key of the panel drawn on top: its button's widget the deepest, then the key
    // enabled last. Under an input layer only the layer's own keys count.
    BackKey* Top() const {
        BackKey* top = nullptr;
        int topDepth = 0;
        for (const Ref<BackKey>& ref : keys_) {
            BackKey* k = ref.Get();
            if (!k || !k->GetObject().ActiveInHierarchy()) continue;
            if (!Widgets::UnderTopLayer(world_, k->GetObject())) continue;
            const int depth = DepthOf(*k);
            if (!top || depth >= topDepth) top = k, topDepth = depth;
        }
        return top;
    }

    void Tick(Phase phase) override {
        if (phase != Phase::Input) return;
        const std::vector<Key>& keys = world_.GetInput().Raw().KeysPressed();
        if (std::find(keys.begin(), keys.end(), Key::Escape) == keys.end()) return;
        if (const WidgetSystem* widgets = world_.FindSystem<WidgetSystem>())
            if (const auto* field = dynamic_cast<const TextInput*>(widgets->Selected()))
                if (Widgets::UnderTopLayer(world_, field->GetObject())) return;
        BackKey* top = Top();
        if (!top) return;
        const Ref<BackKey> alive(top);
        Button* b = ButtonOf(*top);
        if (b && b->IsInteractable() && b->GetObject().ActiveInHierarchy()) b->OnPointerClick();
        if (BackKey* k = alive.Get()) k->onBack.Invoke();
    }

    // An assigned button comes first, then one on the key's own object; null if there is neither.
    static Button* ButtonOf(const BackKey& key) {
        if (Button* b = key.button.Get()) return b;
        return key.GetObject().Get<Button>();
    }
    static int DepthOf(const BackKey& key) {
        const Object& o = ButtonOf(key) ? ButtonOf(key)->GetObject() : key.GetObject();
        const Widget* w = o.Get<Widget>();
        // Objects without a widget count as depth 0.
        return w ? w->depth : 0;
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
