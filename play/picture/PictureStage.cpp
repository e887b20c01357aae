/*
 * Rebuilds a level's dots in a private world and shows any leading part of their replay order. The
 * constructor does the work in sequence: build the level, give each dot a size and colour, settle
 * the order, aim the camera, then blank the dots and show them all. After that ShowSteps changes
 * only the dots between the old and new position, so shown_ and autoShown_ must match what the
 * dots look like. Rendering uses either those dots or the level's vectors, both through the same
 * camera view.
 */
#include "play/picture/PictureStage.h"

#include <algorithm>
#include <limits>

#include "level/builder/PathCreator.h"
#include "level/picture/PictureRender.h"
#include "level/pool/DotTemplate.h"
#include "platform/app.h"
#include "platform/engine/Log.h"
#include "platform/render/Canvas.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "play/GameUtils.h"
#include "play/picture/OriginalColors.h"

namespace Data {

namespace {
constexpr Engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Engine::Color kHidden{1.0f, 1.0f, 1.0f, 0.0f};
}  // namespace

PictureStage::PictureStage(std::shared_ptr<const LevelData> catalogue, int level,
                           std::optional<FinishRecord> record, PictureLook look)
    : world_(std::make_unique<Engine::World>()), look_(look) {
    Engine::World& world = *world_;
    world.Build([&] {
        auto& creator = world.CreateObject("PathCreator").Add<PathCreator::PathCreator>();
        auto& placer = world.CreateObject("PathPlacer").Add<PathCreator::PathPlacer>();
        placer.creator = creator;
        placer.pointPrefab = Pooling::DotTemplate();
        placer.levelData = catalogue;
        placer.spacing = look.spacing;
        placer.resolution = look.resolution;
        placer_ = placer;
        auto& camera = world.CreateObject("Picture Camera").Add<Engine::Camera>();
        camera.backgroundColor = look.paper;
        camera_ = camera;
    });
    // The running game keeps its world as the current one.
    world.ResignCurrent();
    // Nothing is drawn on this world's own screen: every picture goes to a canvas of its size.
    world.GetSystem<Engine::RenderSystem>().SetMainCanvasSize(1, 1);
    placer_->Load(level);
    // An early return leaves built_ false and the order empty, so StepCount is 0.
    if (!placer_->levelGo) return;
    built_ = true;

    const LevelDataInfo* info = placer_->lvDataInfo.get();
    // Without a record, the colours of the level's own picture.
    std::vector<size_t> original;
    if (!record && info)
        original = OriginalColors(*info, placer_->lvInfo, Platform::App().contentDir);
    size_t region = 0;
    std::vector<bool> isAuto;
    for (const auto& layer : placer_->lvInfo.layers) {
        Engine::Color color = kBlack;
        Engine::Vec3 size = look.borderSize;
        if (layer->fillColor) size = look.colorSize;
        if (layer->autoDraw) {
            // Auto-drawn layers take no colour from the record or the palette: fills are white,
            // outlines black.
            color = layer->fillColor ? kWhite : kBlack;
        } else if (layer->fillColor) {
            // The record's colour comes first, then one the level offers for the region, then
            // black. A record with 3 colours leaves region 3 to the level; `original` is empty in
            // that case, so the first offered colour is used.
            if (record && region < record->colors.size())
                color = record->colors[region];
            else if (info && region < info->colorInfo.levelColors.size() &&
                     !info->colorInfo.levelColors[region].colors.empty()) {
                const auto& offered = info->colorInfo.levelColors[region].colors;
                const size_t k = region < original.size() ? original[region] : 0;
                // An index beyond the offered colours falls back to the first, which exists
                // because the list was checked for being empty.
                color = offered[k < offered.size() ? k : 0];
            }
            // Only fill layers the player paints take a region number. Counting auto-drawn ones
            // too would shift all later colours against the record.
            regionColors_.push_back(color);
            ++region;
        }
        for (const PathCreator::PathInfo& path : layer->pathInfo)
            for (const auto& ref : path.pointList) {
                // The size before the push is the number this dot is about to get, so this must
                // come before dots_ grows.
                if (layer->autoDraw) autoDraw_.push_back(dots_.size());
                isAuto.push_back(layer->autoDraw);
                dots_.push_back({ref, size, color, layer->fillColor && !layer->autoDraw});
            }
    }

    // The record is filtered against the level as built now: unknown numbers, repeats and
    // auto-drawn dots are skipped. With six dots, dot 0 auto-drawn and a record of 4, 2, 4, 99,
    // the order becomes 4, 2 and then 1, 3, 5.
    std::vector<bool> named(dots_.size(), false);
    if (record)
        for (const uint32_t d : record->Dots())
            if (d < dots_.size() && !named[d] && !isAuto[d]) {
                named[d] = true;
                order_.push_back(d);
            }
    for (size_t d = 0; d < dots_.size(); ++d)
        if (!named[d] && !isAuto[d]) order_.push_back(static_cast<uint32_t>(d));
    // Without a fill dot this stays at the end of the order, a place shown_ can reach but not
    // pass.
    firstPaint_ = order_.size();
    for (size_t i = 0; i < order_.size(); ++i)
        if (dots_[order_[i]].fill) {
            firstPaint_ = i;
            break;
        }
    if (info) picture_ = info->picture;
    // Every dot is hidden before ShowAll because shown_ starts at 0, and ShowSteps trusts that to
    // mean blank paper.
    Frame(record);
    // From blank paper: the builder's guide dots are no part of a finished picture.
    for (size_t d = 0; d < dots_.size(); ++d) SetShown(d, false);
    ShowAll();
}

PictureStage::~PictureStage() = default;

// Aims the camera from the record's view if it has one, otherwise from the box around the dots'
// positions.
void PictureStage::Frame(const std::optional<FinishRecord>& record) {
    Engine::Object& eye = camera_->GetObject();
    if (record && record->hasView) {
        eye.SetWorldPosition({record->viewCenter.x, record->viewCenter.y, -10.0f});
        camera_->orthographicSize = record->viewHalfHeight;
        return;
    }
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = -minX, maxY = -minX;
    for (const Dot& dot : dots_)
        if (const Engine::Object* o = dot.object.Get()) {
            const Engine::Vec3 p = o->WorldPosition();
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    // The limits are still crossed when no dot has a live object; the camera then stays as it was.
    if (minX > maxX) return;
    // Positions are dot centres, so one dot width is added for the half dot sticking out at either
    // end.
    const float side = std::max(maxX - minX, maxY - minY) + look_.borderSize.x;
    eye.SetWorldPosition({(minX + maxX) / 2, (minY + maxY) / 2, -10.0f});
    // Dots spanning 10 by 6 with a border of 0.2 give a side of 10.2; divided by 0.85 that is a
    // view 12 high, so the half height is 6. The floor keeps the view from shrinking to nothing.
    camera_->orthographicSize = std::max(side, 0.01f) / look_.fill / 2;
}

// A hidden dot keeps its object and size and only turns transparent, so showing it again needs no
// rebuild.
void PictureStage::SetShown(size_t index, bool shown) {
    const Dot& dot = dots_[index];
    if (Engine::Object* o = dot.object.Get())
        Core::GameUtils::SetScaleAndColor(*o, dot.size, shown ? dot.color : kHidden);
}

void PictureStage::SetAutoDraw(bool shown) {
    autoShown_ = shown;
    for (const size_t d : autoDraw_) SetShown(d, shown);
}

void PictureStage::ShowAll() {
    ShowSteps(order_.size());
}

// Works in both directions and clamps to the order's length. Going from 8 to 16 steps touches 8
// dots, and going back hides the same 8.
void PictureStage::ShowSteps(size_t steps) {
    steps = std::min(steps, order_.size());
    if (steps < shown_) {
        for (size_t i = steps; i < shown_; ++i) SetShown(order_[i], false);
    } else {
        for (size_t i = shown_; i < steps; ++i) SetShown(order_[i], true);
    }
    shown_ = steps;
    // The uncoloured parts come with the first stroke of paint, as in play.
    const bool painting = shown_ > firstPaint_;
    // With the first fill dot at place 5, the auto-drawn dots appear at 6 steps and go again at 5.
    // They are not in the order, so the loops above never reach them.
    if (painting != autoShown_) SetAutoDraw(painting);
}

Engine::Image PictureStage::Render(int size) {
    Engine::Canvas canvas(size, size);
    camera_->RenderTo(canvas);
    return canvas.ReadBack();
}

}  // namespace Data

namespace Data {

// The vector path leaves the dots as they stand, while the fallback moves the replay to its end.
Engine::Image PictureStage::RenderFinished(int size) {
    if (!picture_) {
        ShowAll();
        return Render(size);
    }
    // The view the dots are drawn from, so the two agree.
    const Engine::Vec3 eye = camera_->GetObject().WorldPosition();
    Picture::Framing view;
    // The view is square, so its side is twice the half height: 6 becomes 12.
    view.centreX = eye.x, view.centreY = eye.y, view.side = 2 * camera_->orthographicSize;
    return Picture::Render(*picture_, size, regionColors_, look_.paper, view);
}

std::vector<uint8_t> PictureStage::RenderFinishedPng(int size) {
    if (picture_) return Engine::EncodePng(RenderFinished(size));
    ShowAll();
    Engine::Canvas canvas(size, size);
    camera_->RenderTo(canvas);
    return Engine::EncodePng(canvas);
}

}  // namespace Data
