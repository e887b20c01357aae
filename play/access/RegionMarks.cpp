/*
 * Keeps one label per painted region and, each frame, sets its text from the region's colour and
 * its position from an anchor dot seen through the camera. The count and colours come from
 * GameController, the row of offered colours from the level data. Labels are made on demand and
 * kept for reuse, so an undo or a new level hides them and drops their anchors.
 */
#include "play/access/RegionMarks.h"

#include <limits>

#include "frame/data/PlayOptions.h"
#include "platform/engine/Input.h"
#include "play/access/NamedColors.h"
#include "play/controller/GameController.h"

namespace Item {

namespace {

// Sum of the channel differences, alpha ignored: (1, 0, 0) against (0.5, 0, 0.25) gives 0.75.
float Gap(Engine::Color a, Engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace

void RegionMarks::Start() {
    // Read once, so a change of the setting shows only after the next Start.
    on_ = Data::PlayOptions::ColorBlindAid();
}

// Averages the positions of the region's dots and returns the dot closest to that mean; null
// without a game, for an index out of range or for a region with no dots.
Engine::Object* RegionMarks::MiddleDot(size_t region) const {
    const Controller::GameController* game = Controller::GameController::Instance.Get();
    if (!game || region >= game->FillLayers().size()) return nullptr;
    std::vector<Engine::Object*> dots;
    for (const auto& path : game->FillLayers()[region]->pathInfo)
        for (const auto& ref : path.pointList)
            if (Engine::Object* dot = ref.Get()) dots.push_back(dot);
    if (dots.empty()) return nullptr;
    Engine::Vec3 sum;
    for (const Engine::Object* dot : dots) sum = sum + dot->WorldPosition();
    const Engine::Vec3 mean = sum * (1.0f / static_cast<float>(dots.size()));
    // The dot nearest the mean lies inside the region, whatever its shape.
    Engine::Object* best = dots.front();
    float bestDistance = std::numeric_limits<float>::max();
    for (Engine::Object* dot : dots) {
        const Engine::Vec3 p = dot->WorldPosition();
        // The squared distance is enough for comparing, and depth is left out.
        const float d = (p.x - mean.x) * (p.x - mean.x) + (p.y - mean.y) * (p.y - mean.y);
        if (d < bestDistance) bestDistance = d, best = dot;
    }
    return best;
}

void RegionMarks::Update() {
    if (!on_ || !markPrefab) return;
    const Controller::GameController* game = Controller::GameController::Instance.Get();
    const Engine::Camera* camera = cam.Get();
    // Stays 0 unless both game and camera exist; the loop below relies on this when it uses them
    // for indexes under `painted`.
    const size_t painted = game && camera ? game->PaintedRegions() : 0;
    const int level = game ? game->CurrentLevel() : 0;
    const Data::LevelDataInfo* info = nullptr;
    // Levels count from 1 and the list from 0: level 1 reads entry 0. Out of range, info stays
    // null.
    if (lvData && level >= 1 && static_cast<size_t>(level) <= lvData->lvDataList.size())
        info = lvData->lvDataList[static_cast<size_t>(level - 1)].get();
    while (marks_.size() < painted) {
        Engine::Object& made = GetWorld().Instantiate(markPrefab, &GetObject());
        marks_.push_back({made.GetInChildren<Engine::Label>(true), {}});
    }
    const Engine::Vec2 screen{static_cast<float>(Engine::kLogicalScreenWidth),
                              static_cast<float>(Engine::kLogicalScreenHeight)};
    for (size_t i = 0; i < marks_.size(); ++i) {
        Engine::Label* label = marks_[i].label.Get();
        if (!label) continue;
        Engine::Object& o = label->GetObject();
        // Regions no longer painted lose their anchor too, so a later repaint looks for its dot
        // afresh.
        if (i >= painted) {
            if (o.ActiveSelf()) o.SetActive(false);
            marks_[i].anchor.Reset();
            continue;
        }
        // A new build leaves the old anchor empty.
        if (!marks_[i].anchor)
            if (Engine::Object* dot = MiddleDot(i)) marks_[i].anchor = *dot;
        const Engine::Object* anchor = marks_[i].anchor.Get();
        if (!anchor) continue;
        if (!o.ActiveSelf()) o.SetActive(true);
        // A copy, as a colour may be appended below.
        std::vector<Engine::Color> row;
        if (info && i < info->colorInfo.levelColors.size())
            row = info->colorInfo.levelColors[i].colors;
        const Engine::Color paintColor = game->RegionColor(i);
        // The row's size stands for "no match yet". An empty row keeps it at 0, so the painted
        // colour itself is appended and becomes entry 0.
        size_t index = row.size();
        float nearest = std::numeric_limits<float>::max();
        for (size_t k = 0; k < row.size(); ++k)
            if (const float g = Gap(row[k], paintColor); g < nearest) nearest = g, index = k;
        if (index == row.size()) {
            row.push_back(paintColor);
            index = row.size() - 1;
        }
        const std::string text = Data::NamedColors::Mark(row, index);
        if (label->Text() != text) label->SetText(text);
        const Engine::Vec2 v = camera->WorldToView(anchor->WorldPosition(), screen);
        // Moves the origin from the top left corner to the centre and turns y upwards: on an 800
        // by 600 screen, (500, 100) becomes (100, 200).
        o.SetLocalPosition({v.x - screen.x / 2, screen.y / 2 - v.y, 0.0f});
    }
}

std::vector<std::string> RegionMarks::Shown() const {
    std::vector<std::string> out;
    for (const Mark& m : marks_)
        if (const Engine::Label* label = m.label.Get(); label && label->GetObject().ActiveSelf())
            out.push_back(label->Text());
    return out;
}

}  // namespace Item
