/*
 * Turns a level's data into a tree of objects: a root, a child per layer, a container per path,
 * and dots sampled along the curves. Load, NextLevel and PreviousLevel set levelId and go through
 * LoadLevel, which removes the old tree, has SampleLevel check and sample the whole level into
 * samples_ and pathStarts_, then hands slices of those samples to PlaceDots. SetData places the
 * dots of a single path again through the same PlaceDots. LoadLayer copies the selected path's
 * flags into the editing fields and passes the path to the creator.
 */
#include "level/builder/PathPlacer.h"

#include "level/builder/DotLook.h"
#include "level/data/LevelFile.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace PathCreator {

using Engine::Object;
using Engine::Vec2;
using Engine::Vec3;

Engine::Ref<PathPlacer> PathPlacer::Instance;

bool PathPlacer::ExistLayer() const {
    for (const auto& record : lvInfo.layers)
        if (const Layer* layer = record->layer.Get(); layer && layer->id == layerId) return true;
    return false;
}

void PathPlacer::Load(int level) {
    levelId = level;
    LoadLevel();
}

std::string PathPlacer::LevelName() const {
    std::string name = Engine::Str("level ", levelId);
    if (lvDataInfo && !lvDataInfo->source.empty()) name += " (" + lvDataInfo->source + ")";
    return name;
}

Engine::Color PathPlacer::GuideColor() const {
    if (const PathCreator* c = creator.Get()) return c->pointColor;
    return PathCreator::kDefaultPointColor;
}

// Runs before LoadLevel creates an object, so a refused level leaves no half-built tree. On
// success samples_ holds the dots of all paths back to back, in layer order and then path order.
bool PathPlacer::SampleLevel(const Data::LevelDataInfo& level) {
    if (!pointPrefab) {
        Engine::Log::Error(LevelName() + ": the builder has no dot template; nothing built");
        return false;
    }
    samples_.clear();
    pathStarts_.clear();
    // No curve is longer than its control polygon, so this bounds the dots before any exist.
    if (spacing > 0.0f) {
        const double dots = Data::LevelFile::OutlineLength(level) / spacing;
        if (dots > kMaxDots) {
            Engine::Log::Error(Engine::Str(LevelName(), ": would place up to ", dots,
                                           " dots at spacing ", spacing, "; at most ", kMaxDots,
                                           "; level not built"));
            return false;
        }
    }
    std::string error;
    for (size_t i = 0; i < level.dataInfos.size(); ++i) {
        const auto& paths = level.dataInfos[i].paths;
        for (size_t j = 0; j < paths.size(); ++j) {
            const PathBase& path = paths[j];
            // Paths of 3, 0 and 5 dots start at 0, 3 and 3; the closing entry added after the
            // loops is 8, so a path's count is the next start minus its own, also for the last
            // path.
            pathStarts_.push_back(samples_.size());
            // While building, the layer takes each path's flags just before its dots are placed.
            const float s = path.fillColor ? spacing * kFillSpacingFactor : spacing;
            if (!path.CalculateEvenlySpacedPoints(s, resolution, samples_, &error)) {
                Engine::Log::Error(Engine::Str(LevelName(), ": layer ", i, ", path ", j, ": ",
                                               error, "; level not built"));
                return false;
            }
        }
    }
    pathStarts_.push_back(samples_.size());
    const int fillLayers = Data::LevelFile::CountFillLayers(level);
    const size_t lists = level.colorInfo.levelColors.size();
    if (static_cast<int>(lists) < fillLayers) {
        Engine::Log::Error(Engine::Str(LevelName(), ": palette has ", lists, " colour lists for ",
                                       fillLayers, " fill layers; level not built"));
        return false;
    }
    return true;
}

void PathPlacer::LoadLevel() {
    Engine::World& world = GetWorld();
    // The old tree goes at once, before the checks below, so a level that is then refused leaves
    // nothing built rather than the previous level.
    if (Object* old = levelGo.Get()) world.DestroyImmediate(*old);
    levelGo.Reset();
    layerId = 0;
    pathId = 0;
    lvInfo = LevelInfo{};
    // Masks are cached by layer index; kept, they would put the previous level's shapes on the new
    // level's layers.
    regions_.clear();
    // In edit mode the level data already set is built as it is, and levelId serves for names;
    // with no data the result is an empty root.
    if (!editMode) {
        lvDataInfo = nullptr;
        const size_t count = levelData ? levelData->lvDataList.size() : 0;
        // With 3 levels, 3 reads index 2, while 0 and 4 are refused. Testing for less than 1 first
        // keeps a negative number from reaching the unsigned cast.
        if (levelId < 1 || static_cast<size_t>(levelId) > count) {
            Engine::Log::Error(Engine::Str("level ", levelId, ": outside the catalogue of ", count,
                                           " levels; nothing built"));
            return;
        }
        lvDataInfo = levelData->lvDataList[static_cast<size_t>(levelId - 1)];
        if (!lvDataInfo) {
            Engine::Log::Error(
                Engine::Str("level ", levelId, ": its level file did not load; nothing built"));
            return;
        }
    }
    if (lvDataInfo && !SampleLevel(*lvDataInfo)) return;

    Object& root = world.CreateObject(Engine::Str("level_", levelId));
    levelGo = root;
    if (!lvDataInfo) return;

    const Data::LevelDataInfo& level = *lvDataInfo;
    // Runs on across layers, matching the order in which SampleLevel filled pathStarts_.
    size_t path = 0;
    // One build for the whole level: the creation steps of every dot run once at its end.
    world.Build([&] {
        for (size_t i = 0; i < level.dataInfos.size(); ++i) {
            const int lId = static_cast<int>(i);
            Object& layerObject = world.CreateObject(Engine::Str("layer_", lId), &root);
            Layer& layer = layerObject.Add<Layer>();
            layer.id = lId;
            auto record = std::make_shared<LayerInfo>();
            record->layer = layer;
            lvInfo.layers.push_back(record);
            const auto& paths = level.dataInfos[i].paths;
            record->pathInfo.reserve(paths.size());
            for (size_t j = 0; j < paths.size(); ++j, ++path) {
                // PlaceDots reads these flags from the record, so they must be set before it runs.
                // Each path overwrites them: after the loop they are those of the layer's last
                // path, and these decide whether fillLayerBuilt is raised. A layer without paths
                // keeps both false.
                record->fillColor = paths[j].fillColor;
                record->autoDraw = paths[j].autoDraw;
                const int pId = static_cast<int>(j);
                layer.Parent(pId);
                layer.Refresh(pId);
                const size_t start = pathStarts_[path];
                PlaceDots(*record, lId, pId, samples_.data() + start,
                          pathStarts_[path + 1] - start);
            }
            if (record->fillColor && !record->autoDraw) fillLayerBuilt.Invoke(layer);
        }
    });
    // layerId and pathId were set to 0 above, so this selects the first path of the first layer.
    LoadLayer();
}

void PathPlacer::PlaceDots(LayerInfo& layerRecord, int lId, int pId, const Vec2* positions,
                           size_t count) {
    Engine::World& world = GetWorld();
    Object& container = layerRecord.layer->Parent(pId);
    const bool outline = !layerRecord.fillColor && !layerRecord.autoDraw;
    const Engine::Color guide = GuideColor();
    Vec3 size{scale, scale, scale};
    Engine::Color color = kInvisible;
    if (checkColor) {
        const float s = layerRecord.fillColor ? 0.6f : 0.3f;
        size = {s, s, s};
        color = layerRecord.fillColor ? kPreviewFill : kPreviewOutline;
    }
    // The container's world transform, taken once: each dot's world position becomes a
    // local one by the same arithmetic as Object::SetWorldPosition.
    const Vec3 origin = container.WorldPosition();
    const Vec3 containerScale = container.WorldScale();
    // With origin 2 and scale 2, world 5 becomes local 1.5. A zero scale gives 0 instead of a
    // division by zero.
    const auto toLocal = [](float p, float o, float s) { return s != 0.0f ? (p - o) / s : 0.0f; };
    // Dots of a coloured region show only inside its exact shape; pooled dots keep no mask
    // from an earlier level.
    const std::shared_ptr<const Engine::RegionMask> region = RegionOf(lId);
    PathInfo info;
    info.pointList.reserve(count);
    for (size_t k = 0; k < count; ++k) {
        // Inside the build of the whole level: the dots' creation steps run at its end.
        Object& dot = pointPrefab(world, &container);
        const Vec3 position{positions[k].x, positions[k].y, 0.0f};
        // The arithmetic above uses the container's transform, so it holds for its direct
        // children; a dot that the template put elsewhere takes the general route.
        if (dot.Parent() == &container)
            dot.SetLocalPosition({toLocal(position.x, origin.x, containerScale.x),
                                  toLocal(position.y, origin.y, containerScale.y),
                                  toLocal(position.z, origin.z, containerScale.z)});
        else
            dot.SetWorldPosition(position);
        // Dot 0 and each kGuideEvery-th after it carry the guide colour on a plain outline; the
        // others stay invisible until something recolours them.
        const bool guideDot = !checkColor && outline && k % kGuideEvery == 0;
        SetDotScaleAndColor(dot, size, guideDot ? guide : color);
        // Layer 0 gets order 0 and layer 3 gets -3, so a later layer has the lower order.
        SetDotRenderOrder(dot, -lId);
        if (auto* renderer = dot.Get<Engine::SpriteRenderer>()) renderer->mask = region;
        info.pointList.emplace_back(dot);
    }
    // During a level build the list grows by one per path; when SetData places an existing path
    // again, its entry is replaced and the dots of other paths keep their index.
    if (static_cast<size_t>(pId) < layerRecord.pathInfo.size())
        layerRecord.pathInfo[static_cast<size_t>(pId)] = std::move(info);
    else
        layerRecord.pathInfo.push_back(std::move(info));
}

std::shared_ptr<const Engine::RegionMask> PathPlacer::RegionOf(int lId) {
    if (!lvDataInfo || lId < 0 || static_cast<size_t>(lId) >= lvDataInfo->dataInfos.size())
        return nullptr;
    const auto& runs = lvDataInfo->dataInfos[static_cast<size_t>(lId)].region;
    if (!runs) return nullptr;
    if (regions_.size() <= static_cast<size_t>(lId)) regions_.resize(static_cast<size_t>(lId) + 1);
    auto& decoded = regions_[static_cast<size_t>(lId)];
    // Decoded on first use and then shared, so placing a path again costs no second decode.
    if (!decoded) decoded = runs->Decode();
    return decoded;
}

void PathPlacer::SetData(const PathBase& pathBase, int lId, int pId, bool loadLevel,
                         bool fillLayer) {
    if (lId < 0 || static_cast<size_t>(lId) >= lvInfo.layers.size() || pId < 0) {
        Engine::Log::Error(
            Engine::Str(LevelName(), ": no layer ", lId, " path ", pId, " to place dots on"));
        return;
    }
    LayerInfo& record = *lvInfo.layers[static_cast<size_t>(lId)];
    Layer* layer = record.layer.Get();
    if (!layer) return;
    layer->Parent(pId);
    layer->Refresh(pId);
    // Without loadLevel the path takes the flags of the editing fields; with it the record's flags
    // stand. The spacing follows fillLayer alone.
    if (!loadLevel) {
        record.fillColor = fill;
        record.autoDraw = autoDraw;
    }
    std::vector<Vec2> positions;
    std::string error;
    const float s = fillLayer ? spacing * kFillSpacingFactor : spacing;
    if (!pointPrefab) {
        error = "the builder has no dot template";
    } else if (pathBase.CalculateEvenlySpacedPoints(s, resolution, positions, &error)) {
        error.clear();
    }
    if (!error.empty()) {
        Engine::Log::Error(Engine::Str(LevelName(), ": layer ", lId, ", path ", pId, ": ", error,
                                       "; no dots placed"));
        // Drops samples gathered before the failure. PlaceDots still runs with a count of zero,
        // replacing the path's record with an empty list, since Refresh has already destroyed the
        // old dots.
        positions.clear();
    }
    GetWorld().Build([&] { PlaceDots(record, lId, pId, positions.data(), positions.size()); });
}

void PathPlacer::BackStep(const std::vector<Engine::Ref<Object>>& list, bool fillColor) {
    const Engine::Color guide = GuideColor();
    for (size_t i = 0; i < list.size(); ++i) {
        Object* dot = list[i].Get();
        // A missing dot still uses up its index, so the guide dots fall on the same places as in
        // PlaceDots when the list is in sampling order.
        if (!dot) continue;
        const bool guideDot = !fillColor && i % kGuideEvery == 0;
        SetDotScaleAndColor(*dot, kBackStepScale, guideDot ? guide : kInvisible);
    }
}

void PathPlacer::NextLevel() {
    ++levelId;
    LoadLevel();
}

void PathPlacer::PreviousLevel() {
    // At level 1 the number stays and the same level is built again.
    if (levelId >= 2) --levelId;
    LoadLevel();
}

void PathPlacer::LoadLayer() {
    if (!ExistLayer() || !lvDataInfo) return;
    if (layerId < 0 || static_cast<size_t>(layerId) >= lvDataInfo->dataInfos.size()) return;
    const auto& paths = lvDataInfo->dataInfos[static_cast<size_t>(layerId)].paths;
    if (pathId < 0 || static_cast<size_t>(pathId) >= paths.size()) return;
    const PathBase& path = paths[static_cast<size_t>(pathId)];
    fill = path.fillColor;
    autoDraw = path.autoDraw;
    if (PathCreator* c = creator.Get()) c->LoadPath(path);
}

void PathPlacer::FillColor() {
    fill = !fill;
    fillStatus = "IMAGE IS FILL COLOR";
}

void PathPlacer::NotFillColor() {
    fill = !fill;
    fillStatus = "IMAGE IS NOT FILLING COLOR";
}

void PathPlacer::AutoDraw() {
    autoDraw = !autoDraw;
    autoDrawStatus = "CURVE IS AUTO DRAW";
}

void PathPlacer::NotAutoDraw() {
    autoDraw = !autoDraw;
    autoDrawStatus = "CURVE IS NOT AUTO DRAW";
}

void PathPlacer::Reset() {
    if (PathCreator* c = creator.Get()) c->CreatePath();
}

void PathPlacer::ClosePath() {
    if (PathCreator* c = creator.Get()) c->ClosePath();
}

void PathPlacer::OnValidate() {
    // The first placer keeps the slot; another takes it only once the reference is empty.
    if (!Instance) Instance = this;
}

}  // namespace PathCreator
