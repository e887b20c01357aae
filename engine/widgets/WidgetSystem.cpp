/*
 * Runs the widgets of a world: Tick handles input in a fixed order, and DrawOn paints. Both hit
 * testing and drawing start from Collect, which walks the object trees and sorts by depth, so the
 * widget painted last is the first one tested. Draw and AddKey share DrawOn and differ in the
 * UiCanvas they pass. Pressed, hovered, selected and dragged targets are kept as Refs and changed
 * before events go out, because handlers may destroy objects or call back into this system.
 */
#include "engine/widgets/WidgetSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/widgets/InputLayer.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/UiCanvas.h"

namespace Engine {

namespace {

constexpr float kLogicalWidth = static_cast<float>(kLogicalScreenWidth);
constexpr float kLogicalHeight = static_cast<float>(kLogicalScreenHeight);

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    std::erase(list, item);
}

// Calls `event` on every live pointer handler of the widget's object. Handlers may destroy
// things, so the list is copied as handles first.
template <class... A, class... V>
void SendTo(Widget* w, void (PointerHandler::*event)(A...), V... values) {
    if (!w) return;
    std::vector<Ref<Component>> targets;
    for (Component* c : w->GetObject().Components())
        if (dynamic_cast<PointerHandler*>(c)) targets.emplace_back(c);
    for (Ref<Component>& ref : targets) {
        Component* c = ref.Get();
        // Checked again just before each call, since an earlier handler in this loop may have
        // destroyed or disabled this one.
        if (!c || !c->IsActiveAndEnabled()) continue;
        (dynamic_cast<PointerHandler*>(c)->*event)(values...);
    }
}

// The search starts at the widget's own object, and the nearest enabled scroll view wins, so an
// inner list takes the input before an outer one.
ScrollView* ScrollViewAround(Widget* w) {
    for (Object* o = w ? &w->GetObject() : nullptr; o; o = o->Parent())
        if (auto* s = o->Get<ScrollView>(); s && s->IsActiveAndEnabled()) return s;
    return nullptr;
}

int TreeDepth(const Object& o) {
    int d = 0;
    for (const Object* p = o.Parent(); p; p = p->Parent()) ++d;
    return d;
}

}  // namespace

void WidgetSystem::Add(Widget& w) {
    widgets_.push_back(&w);
}
void WidgetSystem::Remove(Widget& w) {
    Erase(widgets_, &w);
    // No hover-end event is sent. If the widget is added again under a still pointer,
    // HandlePointer sees a change and sends a new hover.
    if (hovered_ == &w) hovered_.Reset();
}
void WidgetSystem::Add(Anchor& a) {
    anchors_.push_back(&a);
}
void WidgetSystem::Remove(Anchor& a) {
    Erase(anchors_, &a);
}
void WidgetSystem::Add(ScrollView& s) {
    scrollViews_.push_back(&s);
}
void WidgetSystem::Remove(ScrollView& s) {
    Erase(scrollViews_, &s);
}

void WidgetSystem::Add(InputLayer& l) {
    // Adding a layer again moves it to the end instead of listing it twice; TopLayer settles equal
    // depths by this order.
    Erase(layers_, &l);
    layers_.push_back(&l);
    // From now on nothing below reads input, the rest of this frame included.
    world_.GetInput().Withhold(true);
}
void WidgetSystem::Remove(InputLayer& l) {
    Erase(layers_, &l);
    // Input stays withheld while another layer is still up.
    if (!TopLayer()) world_.GetInput().Withhold(false);
}

InputLayer* WidgetSystem::TopLayer() const {
    InputLayer* top = nullptr;
    for (InputLayer* l : layers_) {
        // One given to Destroy is closing: the layer below takes over at once.
        if (l->IsDestroyed() || l->GetObject().IsDestroyed()) continue;
        // The >= lets a later layer win a tie: depths 5 then 5 give the second, 5 then 3 the
        // first.
        if (!top || l->depth >= top->depth) top = l;
    }
    return top;
}

void WidgetSystem::AttachLayer() {
    // Tick calls this each time, so a render system created later is still picked up; once
    // attached, it does nothing.
    if (layerOwner_) return;
    if (auto* render = world_.FindSystem<RenderSystem>()) {
        render->AddScreenLayer(this, 0);
        layerOwner_ = render;
    }
}

Vec2 WidgetSystem::ScreenSize() const {
    RenderSystem* render = layerOwner_ ? layerOwner_ : world_.FindSystem<RenderSystem>();
    if (!render) return {kLogicalWidth, kLogicalHeight};
    const Canvas& main = render->MainCanvas();
    if (main.Width() <= 0 || main.Height() <= 0) return {kLogicalWidth, kLogicalHeight};
    const float w = static_cast<float>(main.Width());
    const float h = static_cast<float>(main.Height());
    // The tighter side sets the scale, so the logical area fits and the other side gains units: a
    // 1080 x 2400 canvas has ratios 1.5 and 1.875, which gives 720 x 1600.
    const float scale = std::min(w / kLogicalWidth, h / kLogicalHeight);
    return {w / scale, h / scale};
}

Vec2 WidgetSystem::PointerToScreen(Vec2 pointer) const {
    const Vec2 s = ScreenSize();
    // The pointer spans the logical size with y down, whatever the canvas shape. On a 720 x 1600
    // screen, (360, 320) becomes (0, 400).
    return {(pointer.x / kLogicalWidth - 0.5f) * s.x, (0.5f - pointer.y / kLogicalHeight) * s.y};
}

Vec2 WidgetSystem::ScreenToPointer(Vec2 point) const {
    const Vec2 s = ScreenSize();
    // Exact inverse of PointerToScreen, so change both together: (0, 400) goes back to (360, 320).
    return {(point.x / s.x + 0.5f) * kLogicalWidth, (0.5f - point.y / s.y) * kLogicalHeight};
}

// Walks parent before children, so at equal depth children draw over their parent. clip, clipped
// and reachable go by value and affect just the subtree, while order is shared by all the trees.
void WidgetSystem::Visit(Object& o, std::vector<Entry>& out, size_t& order, UiRect clip,
                         bool clipped, bool reachable, const Object* layer) {
    if (!o.ActiveInHierarchy()) return;
    // Turns true at the top layer's object and stays true for everything beneath it.
    reachable = reachable || &o == layer;
    ClipPanel* panel = nullptr;
    for (Component* c : o.Components()) {
        auto* w = dynamic_cast<Widget*>(c);
        if (!w || !w->IsActiveAndEnabled()) continue;
        out.push_back({w, w->depth, order++, clip, clipped, reachable});
        if (auto* p = dynamic_cast<ClipPanel*>(w); p && !panel) panel = p;
    }
    if (panel) {
        // The panel narrows its children only; widgets on its own object were entered above with
        // the outer clip. Nested panels intersect, so one rectangle covers all of them.
        const UiRect own = panel->ClipRect();
        clip = clipped ? clip.Intersect(own) : own;
        clipped = true;
    }
    for (size_t i = 0; i < o.Children().size(); ++i)
        Visit(*o.Children()[i], out, order, clip, clipped, reachable, layer);
}

void WidgetSystem::Collect(std::vector<Entry>& out) {
    out.clear();
    // The trees that hold widgets, in the world's root order.
    std::vector<Object*> roots;
    for (Widget* w : widgets_) {
        Object* r = &w->GetObject();
        while (r->Parent()) r = r->Parent();
        if (std::find(roots.begin(), roots.end(), r) == roots.end()) roots.push_back(r);
    }
    const auto& worldRoots = world_.Roots();
    auto rank = [&](Object* o) {
        // A root missing from the world's list gets the end position and sorts after the others.
        return std::find(worldRoots.begin(), worldRoots.end(), o) - worldRoots.begin();
    };
    std::sort(roots.begin(), roots.end(), [&](Object* a, Object* b) { return rank(a) < rank(b); });
    const InputLayer* top = TopLayer();
    const Object* layer = top ? &top->GetObject() : nullptr;
    size_t order = 0;
    // Without a layer, everything starts out reachable.
    for (Object* r : roots) Visit(*r, out, order, {}, false, layer == nullptr, layer);
    // Has to be stable: equal depths keep their tree order, so A, B, C with depths 0, 5, 0 draw as
    // A, C, B.
    std::stable_sort(out.begin(), out.end(),
                     [](const Entry& a, const Entry& b) { return a.depth < b.depth; });
}

Widget* WidgetSystem::HitTest(Vec2 point) {
    std::vector<Entry> entries;
    Collect(entries);
    // Backwards through the drawing order, so the topmost widget is found first.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        Widget* w = it->widget;
        if (!it->reachable) continue;
        if (!w->raycastTarget || w->FinalAlpha() <= 0.01f) continue;
        // The part of a widget that its panel cuts off cannot be hit, even though HitRect still
        // covers it.
        if (it->clipped && !it->clip.Contains(point)) continue;
        if (w->HitRect().Contains(point)) return w;
    }
    return nullptr;
}

void WidgetSystem::Select(Widget* w) {
    if (selected_.Get() == w) return;
    Widget* old = selected_.Get();
    // Stored before the events, so a handler that asks for Selected() gets the new widget, and
    // selecting it again returns early.
    selected_ = w;
    SendTo(old, &PointerHandler::OnSelect, false);
    SendTo(w, &PointerHandler::OnSelect, true);
}

void WidgetSystem::DropPressOutsideLayer() {
    if (!TopLayer()) return;
    if (Widget* w = pressed_.Get(); w && !Widgets::UnderTopLayer(world_, w->GetObject())) {
        // Cleared first, then released. As Tick runs this before HandlePointer, a release in the
        // same frame finds nothing pressed and makes no click.
        pressed_.Reset();
        SendTo(w, &PointerHandler::OnPointerPress, false);
    }
    if (ScrollView* s = dragTarget_.Get(); s && !Widgets::UnderTopLayer(world_, s->GetObject())) {
        dragTarget_.Reset();
        s->OnPointerPress(false);
    }
}

void WidgetSystem::HandlePointer() {
    const InputFrame& input = world_.GetInput().Raw();
    const Vec2 p = PointerToScreen(input.PointerPosition());
    Widget* hit = HitTest(p);

    if (hovered_.Get() != hit) {
        Widget* old = hovered_.Get();
        hovered_ = hit;
        SendTo(old, &PointerHandler::OnPointerHover, false);
        SendTo(hit, &PointerHandler::OnPointerHover, true);
    }

    if (input.GetPointerDown()) {
        // A press whose release never came (lost events) ends here, without a click.
        if (Widget* stale = pressed_.Get()) {
            pressed_.Reset();
            SendTo(stale, &PointerHandler::OnPointerPress, false);
        }
        if (ScrollView* scroll = dragTarget_.Get()) {
            dragTarget_.Reset();
            scroll->OnPointerPress(false);
        }
        // The press belongs to this widget until release: drags go to it even after the pointer
        // has left it.
        pressed_ = hit;
        travel_ = 0.0f;
        lastPointer_ = p;
        ScrollView* scroll = ScrollViewAround(hit);
        dragTarget_ = scroll;
        Select(hit);
        SendTo(hit, &PointerHandler::OnPointerPress, true);
        // On a shared object SendTo already goes to the pointer handlers there, so the direct call
        // is for a scroll view on another object.
        if (scroll && (!hit || &scroll->GetObject() != &hit->GetObject()))
            scroll->OnPointerPress(true);
    }

    // The release frame counts too, so the last bit of movement still reaches the drag and the
    // travel.
    if ((input.GetPointerHeld() || input.GetPointerUp()) && (pressed_ || dragTarget_)) {
        const Vec2 delta = p - lastPointer_;
        lastPointer_ = p;
        if (delta.x != 0.0f || delta.y != 0.0f) {
            // Travel is the length of the path, not the distance from the start: 10 units out and
            // 10 back make 20, which is past the threshold of 16.
            travel_ += std::sqrt(delta.x * delta.x + delta.y * delta.y);
            ScrollView* scroll = dragTarget_.Get();
            Widget* w = pressed_.Get();
            if (scroll && (!w || &scroll->GetObject() != &w->GetObject()))
                scroll->OnPointerDrag(delta);
            SendTo(w, &PointerHandler::OnPointerDrag, delta);
        }
    }

    if (input.GetPointerUp()) {
        Widget* w = pressed_.Get();
        ScrollView* scroll = dragTarget_.Get();
        // Travel cancels a click only inside a scroll view, and exactly 16 units is still a click.
        const bool dragged = scroll && travel_ > kDragThreshold;
        pressed_.Reset();
        dragTarget_.Reset();
        SendTo(w, &PointerHandler::OnPointerPress, false);
        if (scroll && (!w || &scroll->GetObject() != &w->GetObject()))
            scroll->OnPointerPress(false);
        // A click needs the release over the widget that was pressed, and comes after its release
        // event.
        if (w && w == hit && !dragged) SendTo(w, &PointerHandler::OnPointerClick);
    }
}

void WidgetSystem::HandleWheel() {
    const InputFrame& input = world_.GetInput().Raw();
    const Vec2 notches = input.Wheel();
    if (notches.x == 0.0f && notches.y == 0.0f) return;
    // The list under the pointer scrolls, as on a desktop; nothing else hears the wheel.
    if (ScrollView* scroll = ScrollViewAround(HitTest(PointerToScreen(input.PointerPosition()))))
        scroll->Scroll(notches);
}

void WidgetSystem::Tick(Phase phase) {
    AttachLayer();
    if (phase != Phase::Input) return;
    // Set anew each input phase, because TopLayer skips a layer as soon as it is destroyed, which
    // can be before Remove is called for it.
    world_.GetInput().Withhold(TopLayer() != nullptr);
    DropPressOutsideLayer();
    // Anchors first, outer ones before inner ones.
    std::vector<Anchor*> anchors = anchors_;
    std::stable_sort(anchors.begin(), anchors.end(), [](Anchor* a, Anchor* b) {
        return TreeDepth(a->GetObject()) < TreeDepth(b->GetObject());
    });
    // The loop walks copied handles, so Add or Remove calls made during it do no harm, and an
    // anchor that is gone by its turn is skipped.
    std::vector<Ref<Anchor>> refs(anchors.begin(), anchors.end());
    for (Ref<Anchor>& a : refs) {
        if (!a) continue;
        a->Apply();
        if (a->runOnlyOnce) a->SetEnabled(false);
    }
    // Runs after the anchors, so hit tests use this frame's layout.
    HandlePointer();
    HandleWheel();
    // Unscaled time, so scroll views keep moving when game time is slowed or stopped.
    const float dt = world_.GetTime().unscaledDeltaTime;
    std::vector<Ref<ScrollView>> views(scrollViews_.begin(), scrollViews_.end());
    for (Ref<ScrollView>& s : views)
        if (s) s->Advance(dt);
}

void WidgetSystem::Draw(Canvas& canvas) {
    if (canvas.Width() <= 0 || canvas.Height() <= 0) return;
    const Vec2 screen = ScreenSize();
    // Pixels per screen unit: a canvas 1080 wide showing 720 units gives 1.5.
    UiCanvas ui(canvas, screen, static_cast<float>(canvas.Width()) / screen.x);
    DrawOn(ui);
}

// Replays the drawing pass into the key, so a widget's Draw must make the same calls here as when
// it paints. False means no render system is attached yet; an empty canvas returns true with
// nothing added.
bool WidgetSystem::AddKey(FrameKey& key) {
    if (!layerOwner_) return false;
    Canvas& canvas = layerOwner_->MainCanvas();
    if (canvas.Width() <= 0 || canvas.Height() <= 0) return true;
    const Vec2 screen = ScreenSize();
    UiCanvas ui(canvas, screen, static_cast<float>(canvas.Width()) / screen.x, key);
    DrawOn(ui);
    return true;
}

void WidgetSystem::DrawOn(UiCanvas& ui) {
    // Placed again, as objects may have moved since the input phase. The loop walks anchors_
    // itself, so Apply must not add or remove anchors here.
    for (Anchor* a : anchors_) a->Apply();
    // Reusing frame_ keeps its storage between passes. Its entries hold bare widget pointers, so
    // they must not be read after this pass.
    Collect(frame_);
    for (const Entry& e : frame_) {
        const float alpha = e.widget->FinalAlpha();
        if (alpha <= 0.0f) continue;
        const Color& c = e.widget->color;
        const Color& t = e.widget->stateTint;
        // Widget colour, state tint and inherited alpha multiply: alphas of 0.8, 0.5 and 0.5 give
        // 0.2.
        const Color tint{c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * alpha};
        // Clips are set per widget, not once per panel, because sorting by depth can mix widgets
        // from different panels.
        if (e.clipped) ui.PushClip(e.clip);
        e.widget->Draw(ui, tint);
        if (e.clipped) ui.PopClip();
    }
}

}  // namespace Engine
