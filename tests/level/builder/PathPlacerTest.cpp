/*
 * Builds small levels from hand-made path data and checks the object tree, the dots and the
 * placer's records that come out. The helpers assemble the data from the inside out: a line
 * becomes a path, paths a layer, layers a level, and the level goes into a catalogue that the
 * scene shares with its placer. A test fills that catalogue before calling Load, because Load
 * picks an entry by its number, counted from 1. Loading again destroys the tree built before, so a
 * test that looks across two loads holds references that turn false once their object is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "level/builder/PathPlacer.h"
#include "level/data/LevelFile.h"
#include "level/pool/DotTemplate.h"
#include "level/pool/PoolObject.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/LogCapture.h"

namespace {

using Data::DataInfo;
using Data::LevelData;
using Data::LevelDataInfo;
using Engine::Color;
using Engine::Object;
using Engine::Vec2;
using Engine::Vec3;
using PathCreator::PathBase;
using PathCreator::PathPlacer;

// Handed to the creator as its point colour. It differs from the white, black and grey used
// elsewhere here, so a guide dot cannot be mistaken for another kind.
constexpr Color kGuide{0.2f, 0.4f, 0.6f, 1.0f};
// White with zero alpha, the look expected of dots that are placed but not shown at play time.
constexpr Color kInvisible{1, 1, 1, 0};

using TestSupport::LogCapture;

// A straight open path from (x0, y) to (x1, y), control points at thirds.
PathBase Line(float x0, float x1, float y = 0.0f, bool fill = false, bool autoDraw = false) {
    // Evenly spread control points make the cubic curve advance at constant speed, so samples
    // along it keep even x steps. Line(0, 1.25f) gets x values of 0, about 0.417, about 0.833 and
    // 1.25.
    const float third = (x1 - x0) / 3.0f;
    PathBase path(PathBase::Points{{x0, y}, {x0 + third, y}, {x1 - third, y}, {x1, y}});
    path.fillColor = fill;
    path.autoDraw = autoDraw;
    return path;
}

// The comma fold pushes the paths from left to right, so a path's index in the layer is its
// argument position. With no arguments it yields a layer without paths.
template <class... Paths>
DataInfo Layer(Paths... paths) {
    DataInfo layer;
    (layer.paths.push_back(std::move(paths)), ...);
    return layer;
}

// Each palette list is red, green, blue. The number of lists is a parameter because a level is
// refused when it has fewer lists than fill layers; the default of 3 covers the sample level.
std::shared_ptr<LevelDataInfo> MakeLevel(std::vector<DataInfo> layers, int paletteLists = 3) {
    auto level = std::make_shared<LevelDataInfo>();
    for (DataInfo& l : layers) level->dataInfos.push_back(std::move(l));
    for (int i = 0; i < paletteLists; ++i)
        level->colorInfo.levelColors.push_back({{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}});
    return level;
}

// Layer 0: an outline of 13 dots; layer 1: a fill layer of one path; layer 2: fill and
// auto-draw; layer 3: an outline of two paths.
std::shared_ptr<LevelDataInfo> SampleLevel() {
    std::vector<DataInfo> layers;
    // The length ends halfway between two dots: at 0.1 apart the last one sits at 1.2 and 0.05 is
    // left over, so float rounding cannot change the count of 13.
    layers.push_back(Layer(Line(0, 1.25f)));
    layers.push_back(Layer(Line(0, 1.0f, 1.0f, true)));
    layers.push_back(Layer(Line(0, 1.0f, 2.0f, true, true)));
    layers.push_back(Layer(Line(0, 0.5f, 3.0f), Line(1.0f, 1.35f, 3.0f)));
    return MakeLevel(std::move(layers));
}

// The world owns the objects and their components; placer and creator are plain pointers into it
// and are valid for as long as the scene lives.
struct Scene {
    Engine::World world;
    PathPlacer* placer = nullptr;
    PathCreator::PathCreator* creator = nullptr;
    std::shared_ptr<LevelData> catalogue = std::make_shared<LevelData>();

    Scene() {
        Object& creatorObject = world.CreateObject("PathCreator");
        creator = &creatorObject.Add<PathCreator::PathCreator>();
        creator->pointColor = kGuide;
        Object& placerObject = world.CreateObject("PathPlacer");
        placer = &placerObject.Add<PathPlacer>();
        placer->creator = creator;
        placer->pointPrefab = Pooling::DotTemplate();
        // Shared, not copied: tests assign lvDataList after the scene is made, and the placer sees
        // the new entries.
        placer->levelData = catalogue;
    }

    // Searching backwards from position 0 can match at the start of the name alone, so this is a
    // prefix test. The creator and placer objects are roots too but do not count. A result above 1
    // means an earlier level tree was left behind.
    int LevelRoots() const {
        int n = 0;
        for (const Object* o : world.Roots()) n += o->Name().rfind("level_", 0) == 0 ? 1 : 0;
        return n;
    }
};

// Dereferences the component without a check, so it must be called on dots whose template adds a
// sprite.
const Engine::SpriteRenderer& Sprite(const Engine::Ref<Object>& dot) {
    return *dot->Get<Engine::SpriteRenderer>();
}

// Measured in the xy plane, ignoring z. On the straight test lines this equals the distance along
// the path, so it can be compared with the spacing directly.
float Distance(const Engine::Ref<Object>& a, const Engine::Ref<Object>& b) {
    const Vec3 d = a->WorldPosition() - b->WorldPosition();
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// The same dots are reachable through the object tree, through the layer component's list and
// through the placer's record. The test walks these together, so an index that slips in one of
// them shows up.
TEST(LevelBuilder, BuildsTheNamedTreeWithSortingOrders) {
    Scene s;
    s.catalogue->lvDataList = {SampleLevel()};
    s.placer->Load(1);
    ASSERT_TRUE(s.placer->levelGo);
    Object& root = *s.placer->levelGo;
    EXPECT_EQ(root.Name(), "level_1");
    EXPECT_EQ(root.Parent(), nullptr);
    ASSERT_EQ(root.Children().size(), 4u);
    ASSERT_EQ(s.placer->lvInfo.layers.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        Object* layerObject = root.Children()[static_cast<size_t>(i)];
        EXPECT_EQ(layerObject->Name(), "layer_" + std::to_string(i));
        const auto* layer = layerObject->Get<PathCreator::Layer>();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->id, i);
        const auto& record = *s.placer->lvInfo.layers[static_cast<size_t>(i)];
        EXPECT_EQ(record.layer.Get(), layer);
        const auto& paths = s.catalogue->lvDataList[0]->dataInfos[static_cast<size_t>(i)].paths;
        ASSERT_EQ(record.pathInfo.size(), paths.size());
        ASSERT_EQ(layer->list.size(), paths.size());
        for (size_t j = 0; j < paths.size(); ++j) {
            Object* container = layerObject->Children().at(j);
            EXPECT_EQ(container->Name(), "path_" + std::to_string(j));
            EXPECT_EQ(layer->list[j].Get(), container);
            // In the sample level the paths of a layer are of one kind, so the path's own flag is
            // enough to choose the expected spacing here.
            const float spacing = paths[j].fillColor ? 0.25f : 0.1f;
            // Expected positions come from the same sampler that the placer's results are held
            // against, which is why they can be compared exactly, without a tolerance.
            const std::vector<Vec2> want = paths[j].CalculateEvenlySpacedPoints(spacing, 1.0f);
            const auto& dots = record.pathInfo[j].pointList;
            ASSERT_EQ(dots.size(), want.size());
            ASSERT_EQ(container->Children().size(), want.size());
            for (size_t k = 0; k < dots.size(); ++k) {
                EXPECT_EQ(dots[k].Get(), container->Children()[k]);
                EXPECT_EQ(dots[k]->WorldPosition(), (Vec3{want[k].x, want[k].y, 0.0f}));
                // Orders fall as the layer index rises: layer 0 has 0 and layer 3 has -3.
                EXPECT_EQ(Sprite(dots[k]).sortingOrder, -i);
                EXPECT_NE(dots[k]->Get<Pooling::PoolObject>(), nullptr);
            }
        }
    }
    const auto& layers = s.placer->lvInfo.layers;
    EXPECT_FALSE(layers[0]->fillColor || layers[0]->autoDraw);
    EXPECT_TRUE(layers[1]->fillColor && !layers[1]->autoDraw);
    EXPECT_TRUE(layers[2]->fillColor && layers[2]->autoDraw);
}

TEST(LevelBuilder, DotLooksAndSpacingAtPlayTime) {
    Scene s;
    s.catalogue->lvDataList = {SampleLevel()};
    std::vector<int> fillLayers;
    // Subscribed before Load, since the event is raised while the level is being built.
    s.placer->fillLayerBuilt.Add(
        [&](PathCreator::Layer& layer) { fillLayers.push_back(layer.id); });
    s.placer->Load(1);
    const auto& layers = s.placer->lvInfo.layers;
    // The outline of 13 dots, 0.1 apart: guides at 0, 6 and 12.
    const auto& outline = layers[0]->pathInfo[0].pointList;
    ASSERT_EQ(outline.size(), 13u);
    for (size_t k = 0; k < outline.size(); ++k) {
        // The comparison is on the index within the path, so 13 dots give three guides and ten
        // hidden dots.
        EXPECT_EQ(Sprite(outline[k]).color, k % 6 == 0 ? kGuide : kInvisible) << k;
        EXPECT_EQ(outline[k]->LocalScale(), (Vec3{0.5f, 0.5f, 0.5f}));
        if (k > 0) {
            EXPECT_NEAR(Distance(outline[k], outline[k - 1]), 0.1f, 1e-5f);
        }
    }
    // Fill and auto-draw dots: hidden, 0.25 apart.
    for (size_t i : {1u, 2u}) {
        const auto& dots = layers[i]->pathInfo[0].pointList;
        // A length of 1.0 at 0.25 apart makes four gaps, hence five dots with both ends included.
        ASSERT_EQ(dots.size(), 5u);
        for (size_t k = 0; k < dots.size(); ++k) {
            EXPECT_EQ(Sprite(dots[k]).color, kInvisible);
            EXPECT_EQ(dots[k]->LocalScale(), (Vec3{0.5f, 0.5f, 0.5f}));
            if (k > 0) {
                EXPECT_NEAR(Distance(dots[k], dots[k - 1]), 0.25f, 1e-5f);
            }
        }
    }
    // Only the fill layer that is not auto-drawn is handed to the controller.
    EXPECT_EQ(fillLayers, std::vector<int>{1});
    // Each path of an outline starts its own guide count.
    const auto& second = layers[3]->pathInfo[1].pointList;
    // The path before it has 5 dots. Had the count run on, this dot would be number 5 and hidden,
    // because 5 is not a multiple of 6.
    EXPECT_EQ(Sprite(second[0]).color, kGuide);
}

// The layer's flags are rewritten as each path is placed, so the last path settles them, while the
// dots of earlier paths keep the spacing and colour they were given.
TEST(LevelBuilder, LastPathDecidesTheLayerEachPathItsOwnDots) {
    Scene s;
    std::vector<DataInfo> layers;
    // Both paths are 1.05 long and differ in kind: the outline gives 11 dots at 0.1 apart, the
    // fill path 5 dots at 0.25 apart.
    layers.push_back(Layer(Line(0, 1.05f), Line(0, 1.05f, 1.0f, true)));
    s.catalogue->lvDataList = {MakeLevel(std::move(layers))};
    s.placer->Load(1);
    const auto& record = *s.placer->lvInfo.layers[0];
    EXPECT_TRUE(record.fillColor);
    EXPECT_FALSE(record.autoDraw);
    // The first path was placed while the layer still read as an outline.
    ASSERT_EQ(record.pathInfo[0].pointList.size(), 11u);
    EXPECT_EQ(Sprite(record.pathInfo[0].pointList[6]).color, kGuide);
    ASSERT_EQ(record.pathInfo[1].pointList.size(), 5u);
    EXPECT_EQ(Sprite(record.pathInfo[1].pointList[0]).color, kInvisible);
}

TEST(LevelBuilder, PreviewLooksWithCheckColor) {
    Scene s;
    s.catalogue->lvDataList = {SampleLevel()};
    // Must be set before Load, as colour and scale are chosen while the dots are placed.
    s.placer->checkColor = true;
    s.placer->Load(1);
    const auto& layers = s.placer->lvInfo.layers;
    struct Want {
        size_t layer;
        Color color;
        float scale;
    };
    // Outlines turn black and small, fill layers grey and larger. Layer 2 shows that auto-draw
    // makes no difference to the preview, and no dot in it is hidden or picked out as a guide.
    for (const Want& w : {Want{0, {0, 0, 0, 1}, 0.3f}, Want{1, {0.5f, 0.5f, 0.5f, 1}, 0.6f},
                          Want{2, {0.5f, 0.5f, 0.5f, 1}, 0.6f}, Want{3, {0, 0, 0, 1}, 0.3f}}) {
        for (const auto& path : layers[w.layer]->pathInfo)
            for (const auto& dot : path.pointList) {
                EXPECT_EQ(Sprite(dot).color, w.color) << "layer " << w.layer;
                EXPECT_EQ(dot->LocalScale(), (Vec3{w.scale, w.scale, w.scale}));
            }
    }
}

TEST(LevelBuilder, RebuildReplacesEverything) {
    Scene s;
    s.catalogue->lvDataList = {SampleLevel()};
    s.placer->Load(1);
    // References are kept instead of raw pointers so that the destruction of the old objects can
    // be tested without touching freed memory.
    const Engine::Ref<Object> oldRoot = s.placer->levelGo;
    const auto oldRecord = s.placer->lvInfo.layers[0];
    const Engine::Ref<Object> oldDot = oldRecord->pathInfo[0].pointList[0];
    // The same level is built twice, so an equal count means that nothing was added and nothing
    // lingers. The world is not stepped in between: the old tree has to be gone when Load returns.
    const size_t objects = s.world.ObjectCount();
    // A value other than the first layer, to show that Load puts the selection back to 0.
    s.placer->layerId = 2;
    s.placer->Load(1);
    EXPECT_FALSE(oldRoot);
    EXPECT_FALSE(oldDot);
    EXPECT_EQ(s.LevelRoots(), 1);
    EXPECT_EQ(s.placer->levelGo->Name(), "level_1");
    EXPECT_EQ(s.world.ObjectCount(), objects);
    EXPECT_NE(s.placer->lvInfo.layers[0], oldRecord);
    EXPECT_EQ(s.placer->layerId, 0);
    EXPECT_TRUE(s.placer->lvInfo.layers[0]->pathInfo[0].pointList[0]);
}

TEST(LevelBuilder, NextAndPreviousLevel) {
    Scene s;
    for (int i = 0; i < 4; ++i) {
        std::vector<DataInfo> layers;
        layers.push_back(Layer(Line(0, 1)));
        s.catalogue->lvDataList.push_back(MakeLevel(std::move(layers)));
    }
    s.placer->Load(1);
    // At the first level there is nothing before it, so the number stays at 1 and the level is
    // still there.
    s.placer->PreviousLevel();
    EXPECT_EQ(s.placer->levelId, 1);
    EXPECT_EQ(s.placer->levelGo->Name(), "level_1");
    s.placer->Load(3);
    // From 3 the steps go to 4, the last of the four entries, and back to 3; each step replaces
    // the tree instead of adding one.
    s.placer->NextLevel();
    EXPECT_EQ(s.placer->levelGo->Name(), "level_4");
    s.placer->PreviousLevel();
    EXPECT_EQ(s.placer->levelGo->Name(), "level_3");
    EXPECT_EQ(s.LevelRoots(), 1);
}

TEST(LevelBuilder, BackStepResetsTheListedDots) {
    Scene s;
    s.catalogue->lvDataList = {SampleLevel()};
    s.placer->Load(1);
    // The joined outline list: 13 dots of layer 0, then the two paths of layer 3.
    std::vector<Engine::Ref<Object>> joined;
    for (size_t i : {0u, 3u})
        for (const auto& path : s.placer->lvInfo.layers[i]->pathInfo)
            joined.insert(joined.end(), path.pointList.begin(), path.pointList.end());
    // Paints the dots black first, so that the expected colours can only come from BackStep.
    for (const auto& dot : joined) dot->Get<Engine::SpriteRenderer>()->color = {0, 0, 0, 1};
    s.placer->BackStep(joined, false);
    for (size_t i = 0; i < joined.size(); ++i) {
        // Guides are counted over the list passed in, not per path. Dot 13, the first of layer 3,
        // was a guide when built but is hidden now, since 13 % 6 is 1.
        EXPECT_EQ(Sprite(joined[i]).color, i % 6 == 0 ? kGuide : kInvisible) << i;
        // The reset scale is 0.2 with a z of 0, not the 0.5 on each axis that the build gives.
        EXPECT_EQ(joined[i]->LocalScale(), (Vec3{0.2f, 0.2f, 0.0f}));
    }
    const auto& fill = s.placer->lvInfo.layers[1]->pathInfo[0].pointList;
    // With the second argument true no guides are kept, so even the dot at index 0 ends up hidden.
    s.placer->BackStep(fill, true);
    for (const auto& dot : fill) {
        EXPECT_EQ(Sprite(dot).color, kInvisible);
        EXPECT_EQ(dot->LocalScale(), (Vec3{0.2f, 0.2f, 0.0f}));
    }
}

TEST(LevelBuilder, SetDataReplacesOnePath) {
    Scene s;
    s.catalogue->lvDataList = {SampleLevel()};
    s.placer->Load(1);
    const Engine::Ref<Object> oldDot = s.placer->lvInfo.layers[3]->pathInfo[1].pointList[0];
    s.placer->fill = true;
    s.placer->autoDraw = false;
    // The replacement's own flag says outline, yet the record is expected to read fill and the
    // dots to use the fill spacing: the kind is set from the calling side, not by the path.
    const PathBase replacement = Line(5, 6, 3.0f);
    s.placer->SetData(replacement, 3, 1, false, true);
    const auto& record = *s.placer->lvInfo.layers[3];
    ASSERT_EQ(record.pathInfo.size(), 2u);
    EXPECT_TRUE(record.fillColor);
    EXPECT_FALSE(oldDot);
    const auto& dots = record.pathInfo[1].pointList;
    ASSERT_EQ(dots.size(), 5u);  // 1 unit at the fill spacing
    const Object* container = s.placer->levelGo->Find("layer_3/path_1");
    ASSERT_NE(container, nullptr);
    // Counts the container's children as well as the record, because old dots left under it would
    // not show in the record.
    EXPECT_EQ(container->Children().size(), 5u);
    EXPECT_EQ(dots[0]->WorldPosition(), (Vec3{5, 3, 0}));
    EXPECT_EQ(record.pathInfo[0].pointList.size(), 5u);  // the other path is untouched
}

// Load finishes by selecting the first path of layer 0: its flags go to the placer and its points
// to the creator.
TEST(LevelBuilder, LoadLayerSelectsThePathForEditing) {
    Scene s;
    std::vector<DataInfo> layers;
    layers.push_back(Layer(Line(0, 1, 0, true, true)));
    s.catalogue->lvDataList = {MakeLevel(std::move(layers))};
    s.placer->Load(1);
    EXPECT_TRUE(s.placer->fill);
    EXPECT_TRUE(s.placer->autoDraw);
    PathBase& source = s.catalogue->lvDataList[0]->dataInfos[0].paths[0];
    EXPECT_EQ(s.creator->pathBase.points, source.points);  // edits land in the level
    // Closing the open path of 4 points adds two control points for the joining curve, which gives
    // 6. Reading the count from the catalogue's path proves that the creator edits the same
    // points.
    s.placer->ClosePath();
    EXPECT_EQ(source.NumPoints(), 6);

    // A first layer without paths: nothing to load.
    Scene t;
    std::vector<DataInfo> empty;
    empty.push_back(Layer());
    empty.push_back(Layer(Line(0, 1)));
    t.catalogue->lvDataList = {MakeLevel(std::move(empty))};
    t.placer->Load(1);
    ASSERT_TRUE(t.placer->levelGo);
    // With no path to select, the creator keeps a path without points, and the layer's flags stay
    // false because no path has set them.
    EXPECT_EQ(t.creator->pathBase.NumPoints(), 0);
    const auto& first = *t.placer->lvInfo.layers[0];
    EXPECT_TRUE(first.pathInfo.empty());
    EXPECT_FALSE(first.fillColor || first.autoDraw);
}

// A level without layers is valid: it needs no palette list and still gets its root object.
TEST(LevelBuilder, EmptyLevelsBuildAnEmptyRoot) {
    Scene s;
    s.catalogue->lvDataList = {MakeLevel({}, 0)};
    s.placer->Load(1);
    ASSERT_TRUE(s.placer->levelGo);
    EXPECT_TRUE(s.placer->levelGo->Children().empty());
    EXPECT_TRUE(s.placer->lvInfo.layers.empty());
    // Edit mode without a chosen level.
    s.placer->editMode = true;
    s.placer->lvDataInfo = nullptr;
    // The catalogue holds one level, so 7 would be refused by Load. LoadLevel in edit mode uses
    // the number for the root's name.
    s.placer->levelId = 7;
    s.placer->LoadLevel();
    ASSERT_TRUE(s.placer->levelGo);
    EXPECT_EQ(s.placer->levelGo->Name(), "level_7");
    EXPECT_TRUE(s.placer->lvInfo.layers.empty());
}

// A refused level leaves no tree and no records, one error line saying why, and also removes the
// level that stood before.
TEST(LevelBuilder, RefusesLevelsItCannotBuild) {
    struct Case {
        const char* name;
        int level;
        std::shared_ptr<LevelDataInfo> data;  // as entry 2 of the catalogue
        float spacing;
        std::string error;
    };
    std::vector<DataInfo> noPoints;
    noPoints.push_back(Layer(Line(0, 1)));
    // The fault is in the second layer, behind a good one, so the case also covers a build that
    // must leave nothing of the first layer.
    noPoints.push_back(Layer(Line(0, 1), PathBase()));
    std::vector<DataInfo> twoFills;
    twoFills.push_back(Layer(Line(0, 1, 0, true)));
    twoFills.push_back(Layer(Line(0, 1, 1, true)));
    std::vector<DataInfo> plain;
    plain.push_back(Layer(Line(0, 1)));
    // This level has a source path, which the message then shows in brackets after the number; the
    // others have none and show the number alone.
    auto source = MakeLevel(std::move(noPoints));
    source->source = "levels/x.json";
    const Case cases[] = {
        {"level 0", 0, MakeLevel({}), 0.1f,
         "level 0: outside the catalogue of 2 levels; nothing built"},
        {"past the catalogue", 3, MakeLevel({}), 0.1f,
         "level 3: outside the catalogue of 2 levels; nothing built"},
        {"entry that did not load", 2, nullptr, 0.1f,
         "level 2: its level file did not load; nothing built"},
        {"path without points", 2, source, 0.1f,
         "level 2 (levels/x.json): layer 1, path 1: cannot sample path (spacing 0.1, "
         "resolution 1): the path has no points; level not built"},
        {"palette short", 2, MakeLevel(std::move(twoFills), 1), 0.1f,
         "level 2: palette has 1 colour lists for 2 fill layers; level not built"},
        {"spacing 0", 2, MakeLevel(std::move(plain)), 0.0f,
         "level 2: layer 0, path 0: cannot sample path (spacing 0, resolution 1): spacing must "
         "be greater than 0; level not built"},
    };
    for (const Case& c : cases) {
        Scene s;
        s.catalogue->lvDataList = {SampleLevel(), c.data};
        // Level 1 is good and is built first, so that there is a tree for the refused load to
        // remove.
        s.placer->Load(1);
        const Engine::Ref<Object> previous = s.placer->levelGo;
        // Changed after the first load; otherwise the zero spacing would already stop level 1.
        s.placer->spacing = c.spacing;
        // Starts here so that it holds the messages of the second load alone.
        LogCapture log;
        s.placer->Load(c.level);
        EXPECT_EQ(log.Texts(Engine::LogLevel::Error), std::vector<std::string>{c.error}) << c.name;
        EXPECT_FALSE(previous) << c.name;
        EXPECT_FALSE(s.placer->levelGo) << c.name;
        EXPECT_EQ(s.LevelRoots(), 0) << c.name;
        EXPECT_TRUE(s.placer->lvInfo.layers.empty()) << c.name;
    }
}

// The template is any callable that creates an object under the given parent. Without a sprite
// there is nothing to colour, but position and scale are still applied.
TEST(LevelBuilder, DotTemplateWithoutSpriteIsStillPlaced) {
    Scene s;
    s.placer->pointPrefab = [](Engine::World& world, Object* parent) -> Object& {
        return world.CreateObject("bare", parent);
    };
    std::vector<DataInfo> layers;
    // At 0.1 apart, 0.55 gives dots from 0 to 0.5; the sixth, index 5, is therefore expected at x
    // 0.5.
    layers.push_back(Layer(Line(0, 0.55f)));
    s.catalogue->lvDataList = {MakeLevel(std::move(layers))};
    s.placer->Load(1);
    const auto& dots = s.placer->lvInfo.layers[0]->pathInfo[0].pointList;
    ASSERT_EQ(dots.size(), 6u);
    EXPECT_EQ(dots[5]->LocalScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_NEAR(dots[5]->WorldPosition().x, 0.5f, 1e-5f);
}

TEST(LevelBuilder, AuthoringTogglesAndStatusTexts) {
    Scene s;
    struct Step {
        void (PathPlacer::*op)();
        bool fill, autoDraw;
        const char* fillStatus;
        const char* autoDrawStatus;
    };
    // The steps run in order on one placer, and each row states the result of everything up to it.
    // A status text keeps its value until an operation of its own pair is called, so a row cannot
    // be moved on its own.
    const Step steps[] = {
        {&PathPlacer::FillColor, true, false, "IMAGE IS FILL COLOR", ""},
        {&PathPlacer::NotFillColor, false, false, "IMAGE IS NOT FILLING COLOR", ""},
        {&PathPlacer::AutoDraw, false, true, "IMAGE IS NOT FILLING COLOR", "CURVE IS AUTO DRAW"},
        {&PathPlacer::NotAutoDraw, false, false, "IMAGE IS NOT FILLING COLOR",
         "CURVE IS NOT AUTO DRAW"},
        // Each one toggles, whatever its name says.
        {&PathPlacer::NotFillColor, true, false, "IMAGE IS NOT FILLING COLOR",
         "CURVE IS NOT AUTO DRAW"},
    };
    for (const Step& step : steps) {
        (s.placer->*step.op)();
        EXPECT_EQ(s.placer->fill, step.fill);
        EXPECT_EQ(s.placer->autoDraw, step.autoDraw);
        EXPECT_EQ(s.placer->fillStatus, step.fillStatus);
        EXPECT_EQ(s.placer->autoDrawStatus, step.autoDrawStatus);
    }
    // Reset lays the new path around the creator's position: with the creator at (2, 3) the first
    // point lies one unit to the left, at (1, 3).
    s.creator->GetObject().SetLocalPosition({2, 3, 0});
    s.placer->Reset();
    EXPECT_EQ(s.creator->pathBase[0], (Vec2{1, 3}));
    s.placer->ClosePath();
    EXPECT_TRUE(s.creator->pathBase.IsClosed());
    s.placer->OnValidate();
    // Instance is static and so outlives a scene; it has to refer to this scene's placer, not to
    // one from an earlier test.
    EXPECT_EQ(PathPlacer::Instance.Get(), s.placer);
}

TEST(LevelBuilder, LayerContainers) {
    Scene s;
    Object& layerObject = s.world.CreateObject("layer_0");
    // Moved off the origin so that a container that merely inherited its parent's position would
    // be seen at (1, 1, 0).
    layerObject.SetLocalPosition({1, 1, 0});
    auto& layer = layerObject.Add<PathCreator::Layer>();
    Object& first = layer.Parent(0);
    EXPECT_EQ(first.Name(), "path_0");
    EXPECT_EQ(first.Parent(), &layerObject);
    EXPECT_EQ(first.WorldPosition(), (Vec3{0, 0, 0}));  // made at the origin, kept there
    // Asking again for the same index returns the existing container; a second one is not made.
    EXPECT_EQ(&layer.Parent(0), &first);
    Object& second = layer.Parent(1);
    for (int i = 0; i < 3; ++i) s.world.CreateObject("dot", &second);
    // Refresh empties one container at once, unlike ClearLayer below, whose dots last until the
    // world steps.
    layer.Refresh(1);
    EXPECT_TRUE(second.Children().empty());
    for (int i = 0; i < 2; ++i) s.world.CreateObject("dot", &first);
    layer.ClearLayer();
    EXPECT_TRUE(layer.list.empty());
    EXPECT_EQ(first.Children().size(), 2u);  // removed at the end of the frame
    s.world.Step(0.02f);
    EXPECT_TRUE(first.Children().empty());
    // Clearing removes the dots but leaves both path containers in place.
    EXPECT_EQ(layerObject.Children().size(), 2u);
}

}  // namespace

TEST(LevelBuilder, RegionDecodedOncePerBuildForEveryPathOfItsLayer) {
    Scene s;
    std::vector<DataInfo> layers;
    layers.push_back(Layer(Line(0, 1.0f, 0.0f, true), Line(0, 1.0f, 0.5f, true)));
    // Two texels, one on and one off, so that the decoded mask can be told from an all-on or an
    // all-off one.
    Engine::RegionMask shape;
    shape.width = 2;
    shape.height = 1;
    shape.alpha = {255, 0};
    // Set before the layers are moved into the level; afterwards this vector no longer holds the
    // data.
    layers[0].region = Data::Region::Of(shape);
    s.catalogue->lvDataList = {MakeLevel(std::move(layers))};
    s.placer->Load(1);
    const auto& paths = s.placer->lvInfo.layers[0]->pathInfo;
    ASSERT_EQ(paths.size(), 2u);
    // Taken from the first dot and then compared by identity with the others: a second decode
    // would give equal pixels in a different mask and fail the loop below.
    const auto mask = Sprite(paths[0].pointList[0]).mask;
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->alpha, shape.alpha);
    // One image for the layer: its dots draw under one mask.
    for (const auto& path : paths)
        for (const auto& dot : path.pointList) EXPECT_EQ(Sprite(dot).mask, mask);
}
