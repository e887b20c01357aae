/*
 * Edits the authored interface in place to match the saved left-handed and larger-interface
 * options. Awake mirrors the listed objects, then calls Refresh, which can run again later because
 * large_ remembers the size now applied. Mirroring keeps no such record, so a second pass would
 * flip everything back.
 */
#include "play/access/InterfaceLayout.h"

#include "frame/data/PlayOptions.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/Widget.h"

namespace Item {

namespace {

Engine::Pivot Flipped(Engine::Pivot side) {
    using Engine::Pivot;
    switch (side) {
        case Pivot::TopLeft:
            return Pivot::TopRight;
        case Pivot::TopRight:
            return Pivot::TopLeft;
        case Pivot::Left:
            return Pivot::Right;
        case Pivot::Right:
            return Pivot::Left;
        case Pivot::BottomLeft:
            return Pivot::BottomRight;
        case Pivot::BottomRight:
            return Pivot::BottomLeft;
        default:
            return side;
    }
}

}  // namespace

void InterfaceLayout::Awake() {
    if (Data::PlayOptions::LeftHanded()) {
        for (const auto& ref : mirrored)
            if (Engine::Object* o = ref.Get()) Mirror(*o);
        for (const auto& ref : mirroredRows)
            if (Engine::Object* row = ref.Get())
                for (Engine::Object* child : row->Children()) {
                    // A row's children are placed about its own centre: one at x = -120 goes to
                    // 120, one at 0 stays.
                    Engine::Vec3 p = child->LocalPosition();
                    p.x = -p.x;
                    child->SetLocalPosition(p);
                }
    }
    Refresh();
}

void InterfaceLayout::Refresh() {
    const bool large = Data::PlayOptions::LargeText();
    // Enlarge multiplies what is already there, so an unchanged option must stop here or the
    // growth would compound. A factor of zero or less has no usable inverse.
    if (large == large_ || largeScale <= 0.0f) return;
    // With 1.18, growing multiplies by 1.18 and shrinking by about 0.847, which restores the
    // authored size up to rounding.
    const float scale = large ? largeScale : 1.0f / largeScale;
    for (const auto& ref : enlarged)
        if (Engine::Object* o = ref.Get()) Enlarge(*o, scale);
    large_ = large;
}

void InterfaceLayout::Mirror(Engine::Object& object) {
    if (auto* anchor = object.Get<Engine::Anchor>()) {
        anchor->side = Flipped(anchor->side);
        anchor->offset.x = -anchor->offset.x;
        return;
    }
    Engine::Vec3 p = object.LocalPosition();
    p.x = -p.x;
    object.SetLocalPosition(p);
}

void InterfaceLayout::Enlarge(Engine::Object& object, float scale) {
    object.SetLocalScale(object.LocalScale() * scale);
    if (auto* anchor = object.Get<Engine::Anchor>()) anchor->offset = anchor->offset * scale;
}

}  // namespace Item
