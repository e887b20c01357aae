#pragma once

#include <vector>

#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/widgets/Widget.h"

namespace Engine {

class Anchor;
class InputLayer;
class ScrollView;

// The widget toolkit's per-world service. In the input phase it places anchors, hit-tests the
// pointer and sends press, hover, drag, click and select events, turns the wheel of the
// scroll view under the pointer, then moves scroll views; in the render phase's screen layer
// it draws the visible widgets in order. While an input layer shows, the pointer and the
// wheel reach only what lies under the top layer (see Engine::InputLayer).
class WidgetSystem : public System, public ScreenLayer {
public:
    explicit WidgetSystem(World& world) : world_(world) {}

    void Tick(Phase phase) override;
    void Draw(Canvas& canvas) override;
    bool AddKey(FrameKey& key) override;
    bool MarksItems() const override { return true; }

    void Add(Widget& w);
    void Remove(Widget& w);
    void Add(Anchor& a);
    void Remove(Anchor& a);
    void Add(ScrollView& s);
    void Remove(ScrollView& s);
    void Add(InputLayer& l);
    void Remove(InputLayer& l);
    // The highest layer shown (the one enabled last among equal depths), or nullptr.
    InputLayer* TopLayer() const;

    // Screen size in screen units for the main canvas (720 x 1280 without one).
    Vec2 ScreenSize() const;
    // A strip at the bottom of the screen that something outside the game covers (a banner);
    // anchors on the screen lay out above it.
    void SetBottomInset(float units) { bottomInset_ = units; }
    float BottomInset() const { return bottomInset_; }
    Vec2 PointerToScreen(Vec2 pointer) const;
    Vec2 ScreenToPointer(Vec2 point) const;
    Widget* HitTest(Vec2 point);
    Widget* Pressed() const { return pressed_.Get(); }
    Widget* Selected() const { return selected_.Get(); }
    // Moves keyboard focus (none for nullptr), telling the old and new widget.
    void Select(Widget* w);

    // Press travel (screen units) after which a press inside a scroll view is a drag, not a
    // click.
    static constexpr float kDragThreshold = 16.0f;

private:
    void DrawOn(UiCanvas& ui);
    struct Entry {
        Widget* widget;
        int depth;
        size_t order;
        UiRect clip;
        bool clipped;
        bool reachable;  // under the top input layer, or there is none
    };
    // Visible widgets in drawing order, with their clip rectangles.
    void Collect(std::vector<Entry>& out);
    void Visit(Object& o, std::vector<Entry>& out, size_t& order, UiRect clip, bool clipped,
               bool reachable, const Object* layer);
    void HandlePointer();
    void HandleWheel();
    // Ends a press or drag that began outside a layer opened since.
    void DropPressOutsideLayer();
    void AttachLayer();

    World& world_;
    std::vector<Widget*> widgets_;
    std::vector<Anchor*> anchors_;
    std::vector<ScrollView*> scrollViews_;
    std::vector<InputLayer*> layers_;  // in the order enabled
    std::vector<Entry> frame_;
    RenderSystem* layerOwner_ = nullptr;
    Ref<Widget> pressed_;
    Ref<Widget> hovered_;
    Ref<Widget> selected_;
    Ref<ScrollView> dragTarget_;
    Vec2 lastPointer_;
    float travel_ = 0.0f;
    float bottomInset_ = 0.0f;
};

}  // namespace Engine
