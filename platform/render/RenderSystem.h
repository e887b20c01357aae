#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/World.h"
#include "platform/render/Canvas.h"
#include "platform/render/Sprite.h"

namespace Engine {

class Camera;
class SpriteRenderer;
class ParticleSystem;
class WorldRasterizer;
class SpriteMips;
class Damage;
class FrameKey;
struct RegionMask;

// Something drawn in screen space above the world on the main canvas (widgets, overlays).
class ScreenLayer {
public:
    virtual ~ScreenLayer() = default;
    virtual void Draw(Canvas& canvas) = 0;
    // Adds to `key` all that Draw would draw, so an unchanged frame can be skipped; false
    // when the layer cannot tell, and every frame is drawn.
    virtual bool AddKey(FrameKey& /*key*/) { return false; }
    // True when AddKey gives every item it draws with its bounds (FrameKey::AddItem), so a
    // change redraws only around it; other layers are drawn whole when their key changes.
    virtual bool MarksItems() const { return false; }
};

// Draws the world every frame (phase Render): each active camera's view onto its canvas,
// world sprites in sorting order, then the screen layers onto the main canvas in rising
// order. Renderers, cameras and particle systems register themselves while enabled.
class RenderSystem : public System {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    void Tick(Phase phase) override;
    // One full frame of drawing; Tick(Render) calls it unless drawing is on demand.
    void Render();
    // On demand (headless runs), the render phase draws nothing: a reader of the main canvas
    // calls DrawIfStale() first, which draws only when a frame ran since the last drawing.
    void SetDrawOnDemand(bool onDemand) { onDemand_ = onDemand; }
    bool DrawsOnDemand() const { return onDemand_; }
    void DrawIfStale();
    // Frames whose every camera view and screen layer would draw the same as the last one are
    // not drawn; FrameDrawn() tells whether the last Render drew.
    void SetSkipUnchanged(bool skip) { skipUnchanged_ = skip; }
    bool FrameDrawn() const { return frameDrawn_; }
    // With unchanged frames skipped, a drawn frame may draw only the area of the main canvas
    // where world items came, went or changed (the whole canvas when a screen layer changed);
    // ChangedArea() is that area of the last drawn frame.
    void SetDrawChangesOnly(bool changesOnly) { changesOnly_ = changesOnly; }
    RectInt ChangedArea() const { return changed_; }
    // One camera's world view onto `canvas` (clears it first when the camera says so).
    void RenderCamera(const Camera& camera, Canvas& canvas);
    // The same view onto the main canvas, as items of the frame's draw list.
    void RecordCamera(const Camera& camera);

    // Recording: each drawn frame of the main canvas becomes a draw list (MainList) for a
    // presenter that draws it itself (a GPU), and the canvas's pixels are left undrawn. Views
    // onto other canvases (snapshots) still rasterise.
    void SetRecordMain(bool record);
    bool RecordsMain() const { return recordMain_; }
    const DrawList& MainList() const { return list_; }

    Canvas& MainCanvas() { return main_; }
    // Resizing clears the canvas; the same size again changes nothing.
    void SetMainCanvasSize(int width, int height);
    // The window around the portrait screen, in its own units; 0 x 0 when there is none.
    void SetWindowSize(int width, int height) { windowSize_ = {width, height}; }
    // A landscape window (else, with no window known, a landscape canvas).
    bool WideWindow() const {
        if (windowSize_.w > 0 && windowSize_.h > 0) return windowSize_.w > windowSize_.h;
        return main_.Width() > main_.Height();
    }
    // Shared named sprites (UI art and such).
    Atlas& GetAtlas() { return atlas_; }
    // Threads for world drawing and large draws on the main canvas; 1: the calling thread.
    void SetThreadCount(int threads);

    // Layers are not owned; remove one before it dies. Equal orders draw in adding order.
    void AddScreenLayer(ScreenLayer* layer, int order = 0);
    void RemoveScreenLayer(ScreenLayer* layer);

    size_t RendererCount() const { return renderers_.size() - holes_; }
    // Items drawn by the last camera render (after culling), for tests and stats.
    size_t LastDrawnCount() const { return lastDrawn_; }

private:
    friend class SpriteRenderer;
    struct {
        int w = 0, h = 0;
    } windowSize_;
    friend class Camera;
    friend class ParticleSystem;
    void Register(SpriteRenderer& r);
    void Unregister(SpriteRenderer& r);
    void Register(Camera& c);
    void Unregister(Camera& c);
    void Register(ParticleSystem& p);
    void Unregister(ParticleSystem& p);
    void SortRenderers();
    // The items one camera's view draws, in order, handed to sink.Sprite and sink.Rect.
    template <class Sink>
    void VisitItems(const Camera& camera, const Canvas& canvas, Sink& sink);
    // The key of a frame of these cameras and the screen layers, and that of the layers
    // alone; false when a layer cannot tell. The main canvas's world items go to damage_.
    bool KeyOf(const std::vector<Camera*>& cameras, uint64_t& out, uint64_t& layers);
    // A digest of a mask's coverage, worked out once per mask.
    uint64_t MaskKey(const std::shared_ptr<const RegionMask>& mask);

    struct LayerEntry {
        ScreenLayer* layer;
        int order;
    };

    Canvas main_;
    Atlas atlas_;
    std::vector<SpriteRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<ParticleSystem*> particles_;
    std::vector<LayerEntry> layers_;
    std::unique_ptr<WorldRasterizer> rasterizer_;
    std::unique_ptr<SpriteMips> mips_;
    std::unique_ptr<Damage> damage_;
    DrawList list_;
    bool recordMain_ = false;
    uint32_t nextSequence_ = 1;
    size_t holes_ = 0;    // unregistered renderers waiting to be dropped from the list
    bool sorted_ = true;  // the list is in (sortingOrder, sequence) order
    size_t lastDrawn_ = 0;
    bool onDemand_ = false;
    bool stale_ = true;  // frames ran since the main canvas was last drawn
    bool skipUnchanged_ = false;
    bool frameDrawn_ = false;
    bool changesOnly_ = false;
    RectInt changed_;
    bool inRender_ = false;
    bool haveKey_ = false;  // the canvases hold the frame of lastKey_
    uint64_t lastKey_ = 0;
    uint64_t lastLayerKey_ = 0;
    struct MaskEntry {
        std::weak_ptr<const RegionMask> owner;
        uint64_t key = 0;
    };
    std::unordered_map<const RegionMask*, MaskEntry> maskKeys_;
};

}  // namespace Engine
