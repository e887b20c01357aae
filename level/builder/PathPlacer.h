#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/builder/Layer.h"
#include "level/builder/LevelInfo.h"
#include "level/builder/PathCreator.h"
#include "level/data/LevelData.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/engine/World.h"

namespace PathCreator {

// The level builder: turns one level of the catalogue into a tree of dot objects
// ("level_{n}" / "layer_{i}" / "path_{j}" / dots) and the records through which play
// reaches them. Each build destroys the previous one first. A level that cannot be built
// (outside the catalogue, not loaded, a path without points or that cannot be sampled, a
// palette short of colour lists) logs one error line naming level, layer and path and
// leaves no level root and an empty lvInfo.
class PathPlacer : public Engine::Component {
public:
    static constexpr Engine::Color kInvisible{1.0f, 1.0f, 1.0f, 0.0f};
    static constexpr Engine::Color kPreviewFill{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr Engine::Color kPreviewOutline{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Engine::Vec3 kBackStepScale{0.2f, 0.2f, 0.0f};
    static constexpr float kFillSpacingFactor = 2.5f;
    static constexpr int kGuideEvery = 6;
    // The most dots one level may place; the pack's largest needs under 2,000.
    static constexpr double kMaxDots = 200000.0;

    // Set by the editor's field-change hook; nothing in the game reads it.
    static Engine::Ref<PathPlacer> Instance;

    Engine::Ref<PathCreator> creator;
    float spacing = 0.1f;
    float resolution = 1.0f;
    float scale = 0.5f;
    Engine::Template pointPrefab;
    Engine::Ref<Engine::Object> levelGo;
    bool checkColor = false;
    std::shared_ptr<const Data::LevelData> levelData;
    std::shared_ptr<const Data::LevelDataInfo> lvDataInfo;
    LevelInfo lvInfo;
    int levelId = 0;
    int layerId = 0;
    int pathId = 0;
    std::string fillStatus;
    bool fill = false;
    std::string autoDrawStatus;
    bool autoDraw = false;
    // The editor's edit mode: builds from the hand-chosen lvDataInfo, not the catalogue.
    bool editMode = false;

    // Runs once for the Layer of every fill layer as it is built; the drawing controller
    // listens to collect them.
    Engine::Signal<Layer&> fillLayerBuilt;

    bool ExistLayer() const;

    // Play time.
    void Load(int level);
    void BackStep(const std::vector<Engine::Ref<Engine::Object>>& list, bool fillColor);

    // Authoring (Load runs LoadLevel, SetData and LoadLayer).
    void LoadLevel();
    void SetData(const PathBase& pathBase, int lId, int pId, bool loadLevel, bool fillLayer);
    void NextLevel();
    void PreviousLevel();
    void LoadLayer();
    void FillColor();
    void NotFillColor();
    void AutoDraw();
    void NotAutoDraw();
    void Reset();
    void ClosePath();
    // The editor's field-change hook.
    void OnValidate();

private:
    // Samples every path into samples_; false (with the error logged) when the level cannot
    // be built.
    bool SampleLevel(const Data::LevelDataInfo& level);
    void PlaceDots(LayerInfo& layerRecord, int lId, int pId, const Engine::Vec2* positions,
                   size_t count);
    Engine::Color GuideColor() const;
    std::string LevelName() const;
    // Layer lId's region image, decoded from its runs once per build; none without one.
    std::shared_ptr<const Engine::RegionMask> RegionOf(int lId);

    std::vector<Engine::Vec2> samples_;  // every path's positions, one after another
    std::vector<size_t> pathStarts_;     // where each path's positions start, plus the end
    // The built level's region images by layer; its dots share them.
    std::vector<std::shared_ptr<const Engine::RegionMask>> regions_;
};

}  // namespace PathCreator
