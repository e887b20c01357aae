#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/core/Singleton.h"
#include "level/builder/Layer.h"
#include "level/builder/LevelInfo.h"
#include "level/builder/PathPlacer.h"
#include "level/data/LevelData.h"
#include "level/pool/PoolObject.h"
#include "platform/audio.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween.h"
#include "play/PlayStage.h"
#include "play/color/Pen.h"
#include "play/record/DrawRecorder.h"

namespace Controller {

// Runs the play of one level: has the builder make the dots, then turns a held finger into
// pen movement, dot by dot, first along every outline in black, then through each fill layer
// in the colour picked for it. Completion zooms the camera, saves the snapshot and, later,
// announces the win. One per game scene. It knows no panel: it announces what happens
// through its signals, and the scene's author connects the panels, sounds and services.
//
// While the finger is held, dots are taken twice over: once per frame and once per tick of
// the drawing timer. A press is read after the frame's drawing tick, so its first dot comes
// on the next frame or timer tick.
class GameController : public Core::Singleton<GameController> {
public:
    static constexpr float kWinDelay = 1.5f;  // seconds from the last dot to the panel
    // The share of the square snapshot the finished picture's larger side fills.
    static constexpr float kSnapshotFill = 0.85f;
    static constexpr Engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Engine::Color kHighlight{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr Engine::Color kPickCleared{1.0f, 1.0f, 1.0f, 0.0f};
    static constexpr Engine::Color kUndoCleared{0.5f, 0.5f, 0.5f, 0.0f};
    static constexpr Engine::Color kHidden{1.0f, 1.0f, 1.0f, 0.0f};

    bool fastTest = false;  // test switch, read by nothing
    bool win = false;
    bool canFillColor = false;
    bool isTapping = false;
    bool ignoreMouse = false;
    bool pp = false;  // the current fill layer pulses grey, waiting for a colour
    Engine::Ref<PathCreator::PathPlacer> placer;
    std::vector<Engine::Template> penPrefab;  // entry n: pen n of the shop
    Engine::Ref<Item::Pen> currentPen;
    Engine::Vec3 borderSize{0.5f, 0.5f, 0.5f};
    Engine::Vec3 colorSize{0.6f, 0.6f, 0.6f};
    Engine::Ref<Engine::ParticleSystem> fx;  // optional
    Engine::Ref<Engine::AudioSource> drawingSound;
    Stat stat = Stat::Draw;
    Engine::Ref<Engine::Camera> cam;
    Engine::Ref<Engine::TweenOrthoSize> camTween;
    int totalLevel = 0;
    Engine::Color fillColor;
    std::vector<Engine::Ref<PathCreator::Layer>> layers;  // fill layers, as the builder builds
    float drawTime = 0.02f;
    float colorTime = 0.02f;

    // What happens in play, in the order it happens. Levels are level numbers (from 1).
    Engine::Signal<Stage> stageChanged;
    Engine::Signal<int> levelLoading;       // before the level is built
    Engine::Signal<int> levelLoaded;        // built and in play
    Engine::Signal<> layerDone;             // the outline or a fill layer is finished
    Engine::Signal<int, int> colourNeeded;  // level, colour list: a fill layer waits for it
    Engine::Signal<> colourDropped;         // undo back to the outline: no colour is wanted
    Engine::Signal<int> completed;          // the last layer is done; saved at once
    Engine::Signal<int> won;                // kWinDelay later: the completion panel's turn
    // True just before the snapshot is taken, false right after: what is no part of the
    // picture as drawn steps out of the view.
    Engine::Signal<bool> snapshotting;
    Engine::Signal<> comingSoon;  // nothing is left that can be played

    void Awake() override;
    void Start() override;
    void Update() override;

    void LoadLevel();
    // Plays a level of the player's own from now on, in place of the pack's saved level:
    // `level` is built under `id` (a player level id), which keys its snapshot and finish
    // record and is what the signals announce.
    void PlayOwnLevel(int id, std::shared_ptr<Data::LevelDataInfo> level);
    bool PlaysOwnLevel() const { return _ownId > 0; }
    void CheckList(bool backStep);
    void Draw();
    void StopDraw();
    void PickColor(Engine::Color color);
    void PingPong(Pooling::PoolObject& p, Engine::Vec3 size, Engine::Color color, bool show);
    void Win();
    // One-step undo; nothing unless a level is in play.
    void BackStep();
    // Shows the pen at rest on the next dot to draw, where a hold will start (hidden when
    // none is left), or hides it; for the idle help, which stands in for it while it shows.
    void ShowIdlePen(bool shown);

    // The number of levels that can be played: totalLevel, or fewer when the catalogue is
    // shorter.
    int PlayableLimit() const;
    // The saved level within 1 .. PlayableLimit() + 1 (past the last: coming soon); the
    // stored value is left as it is.
    int SavedLevel() const;
    // A level is built and not yet complete.
    bool InPlay() const;
    // Where the play stands, from the flags as they are now (a key may have moved the press).
    Stage CurrentStage() const;
    PlayView View() const { return {CurrentStage(), isTapping, DotsLeft()}; }
    int CurrentLevel() const { return _level; }
    size_t DotsLeft() const { return _pointList.size() - _head; }
    // Regions (fill layers in play order) and how many of them are painted, first to last.
    const std::vector<std::shared_ptr<PathCreator::LayerInfo>>& FillLayers() const {
        return _colorList;
    }
    size_t PaintedRegions() const;
    // The colour region `region` was painted in (valid below PaintedRegions()).
    Engine::Color RegionColor(size_t region) const { return _recorder.ColorOf(region); }
    // Up to `count` of the dots still to draw, next first.
    std::vector<Engine::Ref<Engine::Object>> NextDots(size_t count) const;
    float RepeatTime() const { return _repeatTime; }
    // How the level in play went so far: undos taken and game seconds since it was built (to
    // its completion once complete).
    LevelRun Run() const;

private:
    // Every change of `win`, `stat`, `canFillColor` and `isTapping` the controller makes.
    void Apply(PlayEvent event);
    // Announces the stage if it moved since the last announcement.
    void Announce();
    void Step();
    void RestartDrawTimer(float period);
    void Complete();
    void EnterComingSoon();
    void OnZoomFinished();
    // Points `camera` at the built picture so it fills kSnapshotFill of a square view;
    // false (camera untouched) when the level has no dots.
    bool FramePicture(Engine::Camera& camera) const;
    void OnFillLayerBuilt(PathCreator::Layer& layer);
    void AppendDots(const PathCreator::LayerInfo& layer);
    void SetAutoDrawLook(bool reveal);
    void SetPenVisible(bool visible);
    void RestPen();
    bool PointListEmpty() const { return _head >= _pointList.size(); }

    using LayerList = std::vector<std::shared_ptr<PathCreator::LayerInfo>>;

    // Whether the level to play is within reach: the own level, or the saved one in the pack.
    bool LevelInReach() const { return _ownId > 0 || SavedLevel() <= PlayableLimit(); }

    int _level = 0;
    int _ownId = 0;
    std::shared_ptr<const Data::LevelData> _own;  // the own level as a catalogue of one
    bool _comingSoon = false;
    Stage _announced = Stage::None;
    bool _reducedMotion = false;  // the player's setting, read with each level
    float _repeatTime = 0.0f;
    int _step = 0;
    int _colorId = 0;
    LayerList _drawList;
    LayerList _colorList;
    LayerList _autoDrawList;
    // Dots still to draw are those from _head on; drawing takes from the front without
    // moving the rest.
    std::vector<Engine::Ref<Engine::Object>> _pointList;
    size_t _head = 0;
    int _undos = 0;
    double _startTime = 0.0;
    double _endTime = -1.0;  // below 0 while the level is in play
    // What the finish record of the level in play will hold.
    Data::DrawRecorder _recorder;
};

}  // namespace Controller
