/*
 * Decides who may read the frame's real input while a layer is open. Enabled layers enlist with
 * the WidgetSystem, and each question goes to its top layer: that layer reads raw input and other
 * layers an empty frame, while components are sorted by whether they hang under it.
 */
#include "platform/widgets/InputLayer.h"

#include "engine/widgets/WidgetSystem.h"

namespace Engine {

namespace {
const InputFrame kNothing;
}  // namespace

bool InputLayer::IsTop() const {
    const WidgetSystem* system = GetWorld().FindSystem<WidgetSystem>();
    return system && system->TopLayer() == this;
}

const InputFrame& InputLayer::Input() const {
    return IsTop() ? GetWorld().GetInput().Raw() : kNothing;
}

void InputLayer::OnEnable() {
    GetWorld().GetSystem<WidgetSystem>().Add(*this);
}

void InputLayer::OnDisable() {
    if (auto* system = GetWorld().FindSystem<WidgetSystem>()) system->Remove(*this);
}

namespace Widgets {

InputLayer* TopLayer(World& world) {
    const WidgetSystem* system = world.FindSystem<WidgetSystem>();
    return system ? system->TopLayer() : nullptr;
}

bool UnderTopLayer(World& world, const Object& o) {
    const InputLayer* top = TopLayer(world);
    if (!top) return true;
    for (const Object* p = &o; p; p = p->Parent())
        if (p == &top->GetObject()) return true;
    return false;
}

const InputFrame& InputFor(const Component& reader) {
    World& world = reader.GetWorld();
    Input& input = world.GetInput();
    // UnderTopLayer is also true when there is no layer, so without this test first everyone would
    // get the raw frame.
    if (!TopLayer(world)) return input.Scene();
    return UnderTopLayer(world, reader.GetObject()) ? input.Raw() : input.Scene();
}

}  // namespace Widgets

}  // namespace Engine
