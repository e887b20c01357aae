/*
 * Searches the live object tree by name and turns what it finds into screen points that a tap
 * would reach. TapPointOf and TextShown both look a name up through FindShown, so they agree on
 * which object it means, and the rules for a tap sit in TapPoint alone. Points are measured from
 * the centre of the screen, and the widget hit test has the last word on what lies at one. Nothing
 * is kept between calls, so an answer holds only for the scene as it stood then.
 */
#include "app/autoplay/Sight.h"

#include <array>

#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Widget.h"

namespace App {

namespace {

// An inactive or destroyed object closes off its whole branch. An object is tested before its
// children, so a match hides any namesake below it.
Engine::Object* FindUnder(Engine::Object& o, std::string_view name) {
    if (!o.ActiveInHierarchy() || o.IsDestroyed()) return nullptr;
    if (o.Name() == name) return &o;
    for (Engine::Object* child : o.Children())
        if (Engine::Object* found = FindUnder(*child, name)) return found;
    return nullptr;
}

// Climbs the parents; `root` counts as under itself, and null gives false.
bool IsUnder(const Engine::Object* o, const Engine::Object& root) {
    for (; o; o = o->Parent())
        if (o == &root) return true;
    return false;
}

// The edges count as on the screen: at a width of 720, x may run from -360 to 360.
bool OnScreen(Engine::World& world, Engine::Vec2 p) {
    const Engine::Vec2 size = Engine::Widgets::ScreenSize(world);
    return p.x >= -size.x / 2 && p.x <= size.x / 2 && p.y >= -size.y / 2 && p.y <= size.y / 2;
}

}  // namespace

Engine::Object* FindShown(Engine::World& world, std::string_view name, std::string_view within) {
    for (Engine::Object* root : world.Roots()) {
        // One scope is taken from each root; when `name` is not under it, the search goes on with
        // the next root.
        Engine::Object* scope = within.empty() ? root : FindUnder(*root, within);
        if (!scope) continue;
        if (Engine::Object* found = FindUnder(*scope, name)) return found;
    }
    return nullptr;
}

std::optional<Engine::Vec2> TapPoint(Engine::World& world, const Engine::Object& object) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return std::nullopt;
    const Engine::Widget* widget = object.Get<Engine::Widget>();
    if (!widget || !widget->IsVisible()) return std::nullopt;
    if (const Engine::Button* button = object.Get<Engine::Button>())
        if (!button->IsInteractable()) return std::nullopt;
    const Engine::UiRect rect = widget->HitRect();
    if (rect.w <= 0.0f || rect.h <= 0.0f) return std::nullopt;
    const Engine::Vec2 centre = rect.Center();
    if (!OnScreen(world, centre)) return std::nullopt;
    // An icon or caption drawn over a button is its child and still counts as the button; a panel
    // from another branch does not.
    const Engine::Widget* top = Engine::Widgets::HitTest(world, centre);
    if (!top || !IsUnder(&top->GetObject(), object)) return std::nullopt;
    return centre;
}

std::optional<Engine::Vec2> TapPointOf(Engine::World& world, std::string_view name,
                                       std::string_view within) {
    Engine::Object* o = FindShown(world, name, within);
    if (!o) return std::nullopt;
    return TapPoint(world, *o);
}

std::optional<std::string> TextShown(Engine::World& world, std::string_view name,
                                     std::string_view within) {
    Engine::Object* o = FindShown(world, name, within);
    const Engine::Label* label = o ? o->Get<Engine::Label>() : nullptr;
    if (!label || !label->IsVisible()) return std::nullopt;
    return label->Text();
}

std::optional<Engine::Vec2> FreePoint(Engine::World& world, Engine::Vec2 preferred) {
    static constexpr std::array<Engine::Vec2, 9> kAround{{{0.0f, 0.0f},
                                                          {60.0f, 0.0f},
                                                          {-60.0f, 0.0f},
                                                          {0.0f, 60.0f},
                                                          {0.0f, -60.0f},
                                                          {120.0f, 120.0f},
                                                          {-120.0f, -120.0f},
                                                          {120.0f, -120.0f},
                                                          {-120.0f, 120.0f}}};
    // The wanted point itself comes first, then 60 units to each side, then the diagonals at 120.
    for (const Engine::Vec2 d : kAround) {
        const Engine::Vec2 p{preferred.x + d.x, preferred.y + d.y};
        if (OnScreen(world, p) && !Engine::Widgets::HitTest(world, p)) return p;
    }
    return std::nullopt;
}

}  // namespace App
