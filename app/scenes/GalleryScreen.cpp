// The gallery: the level rows on the recycling scroller, a thumbnail a level.
#include "app/scenes/HomeKit.h"

#include <memory>

#include "app/scenes/SceneKit.h"
#include "frame/data/PlayOptions.h"
#include "menus/gallery/LevelRow.h"
#include "menus/gallery/OutlineCache.h"
#include "menus/gallery/PanelLevel.h"
#include "menus/shop/ItemShop.h"
#include "platform/names.h"
#include "platform/render/RenderSystem.h"
#include "play/access/InterfaceLayout.h"
#include "play/picture/PictureTap.h"

namespace App::HomeKit {

namespace {

using Engine::Object;
using Engine::Pivot;
using Engine::Vec2;
using Engine::World;

// Gallery cells: two thumbnails a row on tall windows, three on wide ones.
constexpr float kThumbGap = 330.0f;
constexpr float kRowHeight = 340.0f;
constexpr float kRowMargin = 20.0f;

// Two columns give 680 and three give 1010, margin included.
float RowWidth(int columns) {
    return kThumbGap * static_cast<float>(columns) + kRowMargin;
}

// One gallery thumbnail: the frame, the snapshot inside it and the level number under it; a
// tap on a finished one opens it in the picture view.
Object& Thumbnail(World& world, Object& row, float x, Engine::Ref<UI_Panel::PanelPicture> view,
                  const std::shared_ptr<Item::OutlineCache>& outlines) {
    Object& o = Kit::Node(world, "LevelItem", &row, {x, 0.0f});
    auto& item = o.Add<Item::ItemLevel>();
    Engine::SpriteWidget& frame =
        Kit::Sliced(world, "Frame", &o, {0.0f, 0.0f}, "picture_gray", {300.0f, 308.0f}, 40.0f,
                    300.0f / 288.0f, kPageDepth + 1);
    item.s = frame;
    auto& tap = frame.GetObject().Add<Item::PictureTap>();
    tap.button = frame.GetObject().Add<Engine::Button>();
    tap.view = view;
    // Rows are recycled, so a thumbnail's level changes while its button stays. The tap therefore
    // reads the id from the item when pressed, through a checked reference that gives 0 once the
    // item is gone.
    const Engine::Ref<Item::ItemLevel> shown(&item);
    tap.level = [shown] { return shown ? shown->itemId : 0; };
    auto& image = Kit::Node(world, "Picture", &o, {0.0f, 22.0f}).Add<Engine::ImageWidget>();
    image.size = {212.0f, 212.0f};
    image.depth = kPageDepth + 2;
    item.levelImage = image;
    // Same place, size and depth as the snapshot, so either one fills the same space in the frame.
    auto& faint = Kit::Node(world, "Outline", &o, {0.0f, 22.0f}).Add<Engine::ImageWidget>();
    faint.size = {212.0f, 212.0f};
    faint.depth = kPageDepth + 2;
    item.outline = faint;
    // All thumbnails share one cache, so an outline need not be held separately by every cell.
    item.outlines = outlines;
    const float text = Data::PlayOptions::LargeText() ? Item::InterfaceLayout::kLargeScale : 1.0f;
    // The font size is cut to a whole number and fixed when the cell is made.
    item.idText = Kit::Text(world, Names::kIdText, &o, {0.0f, -110.0f}, "",
                            static_cast<int>(38.0f * text), Kit::kInk, kPageDepth + 2);
    return o;
}

Engine::Template GalleryRow(Engine::Ref<UI_Panel::PanelPicture> view, int columns,
                            std::shared_ptr<Item::OutlineCache> outlines) {
    // The scroller calls this after BuildGallery has returned, so everything is captured by value.
    // The copied shared pointer also keeps the outline cache alive as long as the template.
    return [view, columns, outlines](World& world, Object* parent) -> Object& {
        Object& o = world.CreateObject("Row", parent);
        auto& row = o.Add<Scroll::LevelRow>();
        for (int i = 0; i < columns; ++i) {
            // Offsets are centred on the row: -165 and 165 for two columns, -330, 0 and 330 for
            // three.
            const float x = kThumbGap * (static_cast<float>(i) - (columns - 1) * 0.5f);
            row.items.emplace_back(Thumbnail(world, o, x, view, outlines).Get<Item::ItemLevel>());
        }
        return o;
    };
}

}  // namespace

UI_Panel::PanelLevel& BuildGallery(World& world, Object& root, const GameAssets& assets,
                                   Engine::Ref<UI_Panel::PanelPicture> pictureView) {
    Object& page = Kit::Node(world, Names::kPanelLevel, &root, {});
    auto& panel = page.Add<UI_Panel::PanelLevel>();
    // Without a catalogue the pack counts as empty, which brings the playable limit below to 0 at
    // most.
    const int packSize =
        assets.catalogue ? static_cast<int>(assets.catalogue->lvDataList.size()) : 0;
    // The smaller count wins: 500 announced levels with 480 in the catalogue leave 480 playable.
    panel.playableLimit = std::min(assets.totalLevel, packSize);
    // Decided once, when the page is built. The panel, the row width and the row template all use
    // this one value and must agree, or levels would be dealt out wrongly across the cells.
    panel.columns = world.GetSystem<Engine::RenderSystem>().WideWindow() ? 3 : 2;
    const Vec2 rowSize{RowWidth(panel.columns), kRowHeight};
    // Three columns take the width of two, smaller, and the window keeps its height on screen.
    const float fit = std::min(1.0f, RowWidth(2) / rowSize.x);
    Paper(world, page, kPageDepth - 1);
    panel.homeButton = PageHeader(world, page, "GALLERY_TITLE", kPageDepth);

    // The player's own drawings, when there are any, take a row above the pack's
    // (DrawingsScreen.cpp fills it).
    const float own = HasOwnDrawings() ? kOwnDrawingsRowHeight : 0.0f;
    Object& area = Kit::Node(world, "Area", &page, {});
    // The list gives up `own` at its top while its bottom stays at -585. With 200 taken, the
    // centre is -170 and the height 830, so the top is 245, which is 445 - 200.
    Kit::AnchorTo(area, Pivot::Center, {0.0f, -70.0f - own * 0.5f});
    Object& view = Kit::Node(world, Names::kScroller, &area, {});
    auto& clip = view.Add<Engine::ClipPanel>();
    // The area is scaled by `fit` at the end, so the height is divided by it first: about 1530 at
    // 0.67 comes back to 1030 on screen.
    clip.size = {rowSize.x, (1030.0f - own) / fit};
    clip.depth = kPageDepth;
    auto& scroll = view.Add<Engine::ScrollView>();
    scroll.movement = Engine::ScrollView::Movement::Vertical;
    scroll.contentPivot = Pivot::Top;
    auto& scroller = view.Add<Scroll::InfiniteScroller>();
    scroller.Prefab = GalleryRow(pictureView, panel.columns,
                                 std::make_shared<Item::OutlineCache>(assets.catalogue));
    // Must equal the size the row template lays out, since the scroller spaces its rows by it.
    scroller.ItemSize = rowSize;
    scroller.Springer = &view.Add<Engine::SpringPanel>();
    scroller.Springer->SetEnabled(false);
    panel.scroller = scroller;

    // Ten units outside the row's edge: 350 for two columns, and about 347 on screen for three
    // after scaling.
    Object& bar = Kit::Node(world, "Scrollbar", &area, {rowSize.x * 0.5f + 10.0f, 0.0f});
    // Thirty shorter than the clip window before scaling, so the track stops 15 short of it at
    // both ends.
    Kit::Sliced(world, "Track", &bar, {}, "scrollbar_track", {14.0f, (1000.0f - own) / fit}, 6.0f,
                1.0f, kPageDepth + 3)
        .color.a = 0.6f;
    auto& thumb = Kit::Sprite(world, "Thumb", &bar, {}, "scrollbar_thumb",
                              {14.0f, (1000.0f - own) / fit}, kPageDepth + 4);
    auto& scrollbar = bar.Add<InfiniteScrollbar>();
    scrollbar.Foreground = thumb;
    scroller.Scrollbar = scrollbar;

    // Scaling the area shrinks the list and scrollbar together, leaving the header and the
    // player's own row at full size.
    area.SetLocalScale({fit, fit, 1.0f});
    Entrance(page, {&Kit::FadeInWhole(page, 0.2f)});
    page.SetActive(false);
    return panel;
}

}  // namespace App::HomeKit
