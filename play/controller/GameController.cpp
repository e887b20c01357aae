/*
 * Turns a held press into finished dots, one list at a time: first the dots of all outline layers
 * together, then those of each fill layer in turn. LoadLevel resets the state, builds the level
 * and sorts its layers; after that Step and the draw timer both call Draw, which moves _head
 * through _pointList. When the list runs out, StopDraw closes the layer and has CheckList load the
 * next one, or ends the level in Complete, which leads to the record and the snapshot. The stage
 * is worked out from a few flags, which Apply changes before it announces the result.
 */
#include "play/controller/GameController.h"

#include <algorithm>
#include <limits>

#include "frame/data/GameData.h"
#include "frame/data/PlayOptions.h"
#include "level/pool/PoolManager.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Widget.h"
#include "play/GameUtils.h"

namespace Controller {

namespace {
constexpr const char* kDrawTimer = "Draw";
constexpr const char* kWinTimer = "Win";
}  // namespace

void GameController::Awake() {
    Core::Singleton<GameController>::Awake();
    // A duplicate controller stops here, so it does not collect layers from the builder as well.
    if (IsDuplicate()) return;
    if (PathCreator::PathPlacer* builder = placer.Get())
        builder->fillLayerBuilt.Add(this, &GameController::OnFillLayerBuilt);
}

void GameController::Start() {
    if (!Data::GameData::OpenApp()) Data::GameData::SetOpenApp(true);
    LoadLevel();
}

// The lower count wins: totalLevel 50 with 48 levels in the catalogue gives 48. A negative
// totalLevel is raised to 0 before the cast, which would otherwise make it a huge number. Without
// a builder or its data the limit is 0, and no saved level is in reach.
int GameController::PlayableLimit() const {
    const PathCreator::PathPlacer* builder = placer.Get();
    if (!builder || !builder->levelData) return 0;
    const size_t catalogue = builder->levelData->lvDataList.size();
    return static_cast<int>(
        std::min<size_t>(static_cast<size_t>(std::max(totalLevel, 0)), catalogue));
}

// The upper bound is one past the limit so that a finished pack can be told apart: with a limit of
// 48, a stored 60 becomes 49, which LevelInReach() turns down. It also keeps the bounds in order
// when the limit is 0, as clamp needs.
int GameController::SavedLevel() const {
    // A forged or stale value never reaches a level past the pack, nor one below the first.
    return std::clamp(Data::GameData::Level(), 1, PlayableLimit() + 1);
}

bool GameController::InPlay() const {
    return !win && placer && placer->levelGo && LevelInReach();
}

Stage GameController::CurrentStage() const {
    // Has to come before the InPlay() test, which is false for a completed level too.
    if (win) return Stage::Complete;
    if (_comingSoon) return Stage::ComingSoon;
    if (!InPlay()) return Stage::None;
    if (stat == Stat::Draw) return isTapping ? Stage::Drawing : Stage::Outline;
    if (!canFillColor) return Stage::AwaitingColour;
    return isTapping ? Stage::Painting : Stage::ColourChosen;
}

void GameController::Apply(PlayEvent event) {
    switch (event) {
        case PlayEvent::Load:
            // `isTapping` keeps its value: the press belongs to the input, not the level.
            win = false;
            canFillColor = false;
            stat = Stat::Draw;
            _comingSoon = false;
            break;
        case PlayEvent::Press:
            isTapping = true;
            break;
        case PlayEvent::Release:
            isTapping = false;
            break;
        case PlayEvent::FillLayer:
            stat = Stat::FillColor;
            // Draw() paints nothing in a fill layer until this is true again, so the colour of the
            // last layer cannot run on into the next.
            canFillColor = false;
            break;
        case PlayEvent::Pick:
            canFillColor = true;
            break;
        case PlayEvent::Undo:
            canFillColor = false;
            break;
        case PlayEvent::UndoToOutline:
            canFillColor = false;
            stat = Stat::Draw;
            break;
        case PlayEvent::Complete:
            win = true;
            break;
        case PlayEvent::ComingSoon:
            _comingSoon = true;
            break;
    }
    Announce();
}

void GameController::Announce() {
    const Stage now = CurrentStage();
    if (now == _announced) return;
    _announced = now;
    stageChanged(now);
}

void GameController::OnFillLayerBuilt(PathCreator::Layer& layer) {
    layers.emplace_back(layer);
}

void GameController::RestartDrawTimer(float period) {
    // Dots are taken once per tick, so a second timer left running would speed up the drawing.
    CancelInvoke(kDrawTimer);
    _repeatTime = period;
    InvokeRepeating(kDrawTimer, 0.0f, period, [this] { Draw(); });
}

void GameController::EnterComingSoon() {
    if (PathCreator::PathPlacer* builder = placer.Get()) {
        if (Engine::Object* root = builder->levelGo.Get()) GetWorld().Destroy(*root);
        builder->levelGo.Reset();
    }
    // Nothing of a level is left to draw or undo.
    _drawList.clear();
    _colorList.clear();
    _autoDrawList.clear();
    _pointList.clear();
    // DotsLeft() subtracts _head from the list size in unsigned numbers, so a cleared list needs
    // _head back at 0.
    _head = 0;
    Apply(PlayEvent::ComingSoon);
    comingSoon();
}

void GameController::LoadLevel() {
    // A completion still counting down belongs to the level being left.
    CancelInvoke(kWinTimer);
    const int saved = _ownId > 0 ? _ownId : SavedLevel();
    if (!LevelInReach()) {
        EnterComingSoon();
        return;
    }
    if (Pooling::PoolManager* pool = Pooling::PoolManager::Instance()) pool->Release();
    RestartDrawTimer(drawTime);
    if (Engine::TweenOrthoSize* zoom = camTween.Get()) {
        zoom->ResetToBeginning();
        zoom->SetEnabled(false);
        zoom->onFinished.Add(this, &GameController::OnZoomFinished);
    }

    Apply(PlayEvent::Load);
    _reducedMotion = Data::PlayOptions::ReducedMotion();
    _step = 0;
    _colorId = 0;
    layers = {};
    _drawList = {};
    _colorList = {};
    _autoDrawList = {};
    _pointList = {};
    _head = 0;

    if (Item::Pen* old = currentPen.Get()) {
        old->GetObject().SetActive(false);
        GetWorld().Destroy(old->GetObject());
    }
    currentPen.Reset();
    int penId = Data::GameData::Pen();
    if (penId < 0 || static_cast<size_t>(penId) >= penPrefab.size() ||
        !penPrefab[static_cast<size_t>(penId)]) {
        Engine::Log::Error(
            Engine::Str("GameController: no template for pen ", penId, "; drawing with pen 0"));
        penId = 0;
    }
    // Pen 0 can be missing too. The level then plays without a pen, which is why currentPen is
    // tested before it is used.
    if (!penPrefab.empty() && penPrefab[static_cast<size_t>(penId)]) {
        Engine::Object& pen = GetWorld().Instantiate(penPrefab[static_cast<size_t>(penId)]);
        currentPen = pen.GetInChildren<Item::Pen>(true);
        if (!currentPen) Engine::Log::Error("GameController: the pen template has no Pen");
    }

    // Goes out before _level is set, so listeners get the new number while CurrentLevel() still
    // gives the old one.
    levelLoading(saved);

    _level = saved;
    PathCreator::PathPlacer* builder = placer.Get();
    if (!builder) {
        Engine::Log::Error("GameController: no level builder");
        return;
    }
    builder->checkColor = false;
    if (_own) builder->levelData = _own;
    // An own level sits alone in its catalogue, so the builder is asked for level 1, while _level
    // keeps the id for the signals, the record and the snapshot.
    builder->Load(_own ? 1 : _level);
    if (!builder->levelGo) {
        // The builder has logged why; the level cannot be played.
        EnterComingSoon();
        return;
    }
    // autoDraw is tested first, so an automatic layer with a fill colour does not become a region
    // to paint. The lists keep the builder's order, and a layer's index in _colorList is its
    // region number.
    for (const auto& layer : builder->lvInfo.layers) {
        if (layer->autoDraw)
            _autoDrawList.push_back(layer);
        else if (layer->fillColor)
            _colorList.push_back(layer);
        else
            _drawList.push_back(layer);
    }
    _recorder.Begin(_level, builder->lvInfo);
    _undos = 0;
    _startTime = GetWorld().GetTime().time;
    _endTime = -1.0;
    CheckList(false);
    RestPen();
    Engine::Log::Error("Load Level");
    // Load was applied before the builder made levelGo, so the stage may have moved since without
    // an event.
    Announce();
    levelLoaded(_level);
}

// Only stores the level; the next LoadLevel() builds it.
void GameController::PlayOwnLevel(int id, std::shared_ptr<Data::LevelDataInfo> level) {
    auto own = std::make_shared<Data::LevelData>();
    own->lvDataList.push_back(std::move(level));
    _own = std::move(own);
    _ownId = id;
}

void GameController::AppendDots(const PathCreator::LayerInfo& layer) {
    for (const PathCreator::PathInfo& path : layer.pathInfo)
        _pointList.insert(_pointList.end(), path.pointList.begin(), path.pointList.end());
}

// Without backStep a list with dots left is kept; with it the list is rebuilt from the first dot,
// so an undo starts the layer over. Outline layers are loaded as one run, fill layers singly by
// _step, and a _step outside _colorList leaves the list empty.
void GameController::CheckList(bool backStep) {
    if (!PointListEmpty() && !backStep) return;
    _pointList.clear();
    _head = 0;
    if (stat == Stat::FillColor) {
        if (_step >= 0 && static_cast<size_t>(_step) < _colorList.size())
            AppendDots(*_colorList[static_cast<size_t>(_step)]);
    } else {
        for (const auto& layer : _drawList) AppendDots(*layer);
    }
}

void GameController::Update() {
    Step();
    // The press may have moved by a key, and the level by a tap on a panel.
    Announce();
}

void GameController::Step() {
    Engine::World& world = GetWorld();
    if (!LevelInReach()) return;
    ignoreMouse = Engine::Widgets::IsPointerOverWidget(world);
    if (ignoreMouse) {
        // A finger lifted over a widget still ends the press: otherwise a mouse moved back
        // onto the picture would draw with no button held, and the drawing sound would loop.
        if (isTapping && world.GetInput().GetPointerUp()) {
            Apply(PlayEvent::Release);
            if (Engine::AudioSource* sound = drawingSound.Get()) sound->SetEnabled(false);
            SetPenVisible(false);
        }
        // A layer that the timer finishes while the pointer is over a widget is not closed here.
        // Its list stays empty, so the first step with the pointer off the widget closes it.
        return;
    }
    if (win) return;
    if (!placer || !placer->levelGo) return;
    Draw();
    const Engine::Input& input = world.GetInput();
    // A press that went down this frame drew nothing yet.
    const bool held = isTapping;
    if (input.GetPointerDown()) Apply(PlayEvent::Press);
    // An empty list ends the hold even with the finger down, so the next layer needs a new press.
    if (input.GetPointerUp() || PointListEmpty()) {
        // A release that ended no hold leaves the idle pen where it rests: the tap on a button
        // that started this level, in one frame or two (its button gone before this step).
        Apply(PlayEvent::Release);
        if (held || PointListEmpty()) StopDraw();
    }
}

void GameController::ShowIdlePen(bool shown) {
    if (shown)
        RestPen();
    else
        SetPenVisible(false);
}

void GameController::SetPenVisible(bool visible) {
    if (Item::Pen* pen = currentPen.Get()) pen->GetObject().SetActive(visible);
}

void GameController::RestPen() {
    Item::Pen* pen = currentPen.Get();
    if (!pen) return;
    const Engine::Object* dot = PointListEmpty() ? nullptr : _pointList[_head].Get();
    pen->GetObject().SetActive(dot != nullptr);
    if (dot) pen->GetObject().SetWorldPosition(dot->WorldPosition());
}

void GameController::Draw() {
    // The draw timer keeps ticking between holds and while a colour is awaited; this test is what
    // makes those ticks do nothing.
    if (!isTapping || PointListEmpty() || (stat == Stat::FillColor && !canFillColor)) return;
    if (Engine::AudioSource* sound = drawingSound.Get()) {
        sound->SetEnabled(true);
        if (!sound->IsPlaying() && Data::GameData::Sound()) sound->Play();
    }
    SetPenVisible(true);
    if (Engine::Object* dot = _pointList[_head].Get()) {
        if (stat == Stat::Draw)
            Core::GameUtils::SetScaleAndColor(*dot, borderSize, kBlack);
        else
            Core::GameUtils::SetScaleAndColor(*dot, colorSize, fillColor);
        if (Item::Pen* pen = currentPen.Get())
            pen->GetObject().SetWorldPosition(dot->WorldPosition());
        _recorder.Drawn(*dot);
    }
    // Moves on even when the dot is gone, or the layer could not be finished.
    ++_head;
}

size_t GameController::PaintedRegions() const {
    if (win) return _colorList.size();
    if (stat != Stat::FillColor || _step < 0) return 0;
    // _step is the layer in work and so also the number of layers finished: at _step 2, regions 0
    // and 1 count and a half-painted region 2 does not.
    return std::min(static_cast<size_t>(_step), _colorList.size());
}

std::vector<Engine::Ref<Engine::Object>> GameController::NextDots(size_t count) const {
    const size_t end = std::min(_pointList.size(), _head + count);
    if (_head >= end) return {};
    return {_pointList.begin() + static_cast<std::ptrdiff_t>(_head),
            _pointList.begin() + static_cast<std::ptrdiff_t>(end)};
}

void GameController::StopDraw() {
    if (Engine::AudioSource* sound = drawingSound.Get()) sound->SetEnabled(false);
    SetPenVisible(false);
    // A release in mid-layer ends here, and _head keeps the place for the next press.
    if (!PointListEmpty()) return;

    layerDone();
    if (stat == Stat::FillColor) {
        // The colour is recorded before _step moves, because PaintedRegions() then counts this
        // region and RegionColor() must know it.
        if (_step >= 0) _recorder.Painted(static_cast<size_t>(_step), fillColor);
        ++_step;
        ++_colorId;
    }
    // With three fill layers _step goes 0, 1, 2 and reaches 3 after the last. A level without fill
    // layers completes right after its outline.
    if (_step >= static_cast<int>(_colorList.size())) {
        Complete();
        return;
    }
    // FillLayer has to be applied first: CheckList() goes by stat and would otherwise load the
    // outline again.
    Apply(PlayEvent::FillLayer);
    CheckList(false);
    if (!pp) {
        pp = true;
        for (size_t i = _head; i < _pointList.size(); ++i)
            if (Engine::Object* dot = _pointList[i].Get())
                if (auto* p = dot->Get<Pooling::PoolObject>())
                    PingPong(*p, colorSize, kHighlight, !_reducedMotion);
    }
    SetAutoDrawLook(true);
    colourNeeded(_level, _colorId);
}

// Automatic layers do not enter _pointList; their dots get their look here, all at once. They show
// when the outline is done and go back to alpha 0 when undo returns to it.
void GameController::SetAutoDrawLook(bool reveal) {
    for (const auto& layer : _autoDrawList) {
        Engine::Vec3 size = Engine::Vec3::One();
        Engine::Color color = kHidden;
        if (reveal) {
            size = layer->fillColor ? colorSize : borderSize;
            color = layer->fillColor ? kWhite : kBlack;
        }
        for (const PathCreator::PathInfo& path : layer->pathInfo)
            for (const auto& ref : path.pointList)
                if (Engine::Object* dot = ref.Get())
                    Core::GameUtils::SetScaleAndColor(*dot, size, color);
    }
}

void GameController::Complete() {
    Apply(PlayEvent::Complete);
    // Set before completed goes out, so a listener calling Run() gets the final time.
    _endTime = GetWorld().GetTime().time;
    // Saved now, not when the panel shows 1.5 s later: a game closed in the celebration
    // keeps the finished level, whose snapshot is taken before the panel too.
    completed(_level);
    // With reduced motion the picture is neither zoomed nor showered with confetti.
    Engine::TweenOrthoSize* zoom = _reducedMotion ? nullptr : camTween.Get();
    if (zoom)
        zoom->PlayForward();
    else
        OnZoomFinished();  // no zoom authored: the picture is taken as it stands
    if (Engine::ParticleSystem* particles = fx.Get(); particles && !_reducedMotion)
        particles->Play();
    Invoke(kWinTimer, kWinDelay, [this] { Win(); });
}

void GameController::OnZoomFinished() {
    Engine::Camera* camera = cam.Get();
    if (!camera) {
        Engine::Log::Error(
            Engine::Str("GameController: no snapshot camera; level ", _level, " has no snapshot"));
        return;
    }
    // The snapshot frames the picture itself, whatever its size and place on the screen;
    // the player's view stays as the zoom left it.
    Engine::Object& eye = camera->GetObject();
    const Engine::Vec3 position = eye.WorldPosition();
    const float size = camera->orthographicSize;
    // The snapshot fills its own square, whatever part of the screen the view keeps.
    const Engine::RectF viewport = camera->viewport;
    camera->viewport = {0.0f, 0.0f, 1.0f, 1.0f};
    const bool framed = FramePicture(*camera);
    // The record first, with the view the snapshot is taken from: the library's listeners
    // may read it when the snapshot arrives.
    const Engine::Vec3 view = eye.WorldPosition();
    // A record that cannot be saved is logged and the snapshot is still taken. Only RecordError is
    // caught.
    try {
        _recorder.Finish({view.x, view.y}, camera->orthographicSize).Save();
    } catch (const Data::RecordError& e) {
        Engine::Log::Error(
            Engine::Str("Finish record of level ", _level, " not saved: ", e.what()));
    }
    snapshotting(true);
    Core::GameUtils::TakeScreenshot(*camera, _level, true);
    snapshotting(false);
    // The viewport was changed in any case, the position and size only if there were dots to
    // frame.
    camera->viewport = viewport;
    if (framed) {
        eye.SetWorldPosition(position);
        camera->orthographicSize = size;
    }
}

bool GameController::FramePicture(Engine::Camera& camera) const {
    const PathCreator::PathPlacer* builder = placer.Get();
    if (!builder) return false;
    // The bounds start inverted, so the first dot sets all four, and minX stays above maxX when
    // there is no dot.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = -minX, maxY = -minX;
    for (const auto& layer : builder->lvInfo.layers)
        for (const PathCreator::PathInfo& path : layer->pathInfo)
            for (const auto& ref : path.pointList)
                if (const Engine::Object* dot = ref.Get()) {
                    const Engine::Vec3 p = dot->WorldPosition();
                    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
                }
    if (minX > maxX) return false;
    // Outline dots reach half their size past their centres.
    const float reach = borderSize.x / 2;
    const float side = std::max(maxX - minX, maxY - minY) + 2 * reach;
    Engine::Object& eye = camera.GetObject();
    const Engine::Vec3 at = eye.WorldPosition();
    eye.SetWorldPosition({(minX + maxX) / 2, (minY + maxY) / 2, at.z});
    // Dots spanning 4 by 3 units with borderSize.x 0.5 give a side of 4.5; 4.5 / 0.85 / 2 is about
    // 2.65, half the height of a view of about 5.29 units. The floor of 0.01 keeps the size above
    // zero.
    camera.orthographicSize = std::max(side, 0.01f) / kSnapshotFill / 2;
    return true;
}

void GameController::Win() {
    won(_level);
}

void GameController::PickColor(Engine::Color color) {
    if (pp) {
        pp = false;
        for (size_t i = _head; i < _pointList.size(); ++i)
            if (Engine::Object* dot = _pointList[i].Get())
                if (auto* p = dot->Get<Pooling::PoolObject>())
                    PingPong(*p, colorSize, kPickCleared, false);
    }
    // The timer keeps this pace until BackStep() returns to the outline or a level loads.
    RestartDrawTimer(colorTime);
    fillColor = color;
    Apply(PlayEvent::Pick);
    if (Item::Pen* pen = currentPen.Get()) pen->SetColor(color);
}

LevelRun GameController::Run() const {
    LevelRun run;
    run.undos = _undos;
    const double end = _endTime >= 0.0 ? _endTime : GetWorld().GetTime().time;
    run.seconds = std::max(0.0, end - _startTime);
    // Automatic layers are not counted, as the player draws none of their dots.
    for (const auto& layer : _drawList)
        for (const PathCreator::PathInfo& path : layer->pathInfo)
            run.outlineDots += path.pointList.size();
    for (const auto& layer : _colorList)
        for (const PathCreator::PathInfo& path : layer->pathInfo)
            run.fillDots += path.pointList.size();
    run.regions = _colorList.size();
    return run;
}

void GameController::PingPong(Pooling::PoolObject& p, Engine::Vec3 size, Engine::Color color,
                              bool show) {
    p.GetObject().SetLocalScale(size);
    p.SetColor(color, show);
}

void GameController::BackStep() {
    if (!InPlay()) return;
    ++_undos;
    // The event is chosen before _step is lowered: at _step 0 undo goes back to the outline, at
    // _step 2 to fill layer 1. During the outline stat stays Draw, and the code below starts the
    // outline over.
    Apply(stat == Stat::FillColor && _step <= 0 ? PlayEvent::UndoToOutline : PlayEvent::Undo);
    // Comes before CheckList(true), which replaces _pointList: the pulsing dots belong to the
    // layer being left.
    if (pp) {
        pp = false;
        for (size_t i = _head; i < _pointList.size(); ++i)
            if (Engine::Object* dot = _pointList[i].Get())
                if (auto* p = dot->Get<Pooling::PoolObject>())
                    PingPong(*p, colorSize, kUndoCleared, false);
    }
    if (stat == Stat::FillColor) {
        if (_colorId > 0) --_colorId;
        --_step;
    }
    CheckList(true);
    placer->BackStep(_pointList, stat == Stat::FillColor);
    if (stat == Stat::FillColor) {
        colourNeeded(_level, _colorId);
        return;
    }
    SetAutoDrawLook(false);
    colourDropped();
    if (Item::Pen* pen = currentPen.Get()) pen->SetColor(kBlack);
    RestartDrawTimer(drawTime);
}

}  // namespace Controller
