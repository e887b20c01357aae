/*
 * Keeps the dots of painted regions dressed in the colour-blind aid's patterns. Each frame Follow
 * compares the game's fill layers with the cached regions_, works out how many dots of each region
 * should be patterned and touches only the difference. PatternOf chooses the pattern, DotPatterns
 * supplies sprite and tint, and Unpattern restores the plain dot. Clear has to run before the dots
 * are reused or photographed, so the controller's events and OnDestroy lead to it.
 */
#include "play/access/RegionPatterns.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/data/PlayOptions.h"
#include "platform/render/SpriteRenderer.h"
#include "play/controller/GameController.h"

namespace Item {

namespace {

// Sum of the channel differences, alpha left out; the same colour gives 0.
float Gap(Engine::Color a, Engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace

void RegionPatterns::Start() {
    on_ = Data::PlayOptions::ColorBlindAid();
    if (!on_) {
        SetEnabled(false);  // nothing to follow: no per-frame visit
        return;
    }
    if (Controller::GameController* game = Controller::GameController::Instance.Get()) {
        // Before the pool hands the old dots to the new build, and before the snapshot.
        game->levelLoading.Add(this, &RegionPatterns::OnLevelLoading);
        game->completed.Add(this, &RegionPatterns::OnCompleted);
    }
}

void RegionPatterns::OnDestroy() {
    // Pooled dots outlive the scene.
    Clear();
}

void RegionPatterns::OnLevelLoading(int /*level*/) {
    Clear();
}

void RegionPatterns::OnCompleted(int /*level*/) {
    Clear();
}

void RegionPatterns::Update() {
    if (on_) Follow();
}

// Levels count from 1 and the list from 0. No game, no data, a level or region out of range, or an
// empty row gives no pattern.
std::optional<Pattern> RegionPatterns::PatternOf(size_t region, Engine::Color color) const {
    const Controller::GameController* game = Controller::GameController::Instance.Get();
    const int level = game ? game->CurrentLevel() : 0;
    if (!lvData || level < 1 || static_cast<size_t>(level) > lvData->lvDataList.size())
        return std::nullopt;
    const auto& lists = lvData->lvDataList[static_cast<size_t>(level - 1)]->colorInfo.levelColors;
    if (region >= lists.size() || lists[region].colors.empty()) return std::nullopt;
    // The swatch that painted it: the offer of that colour (a colour offered twice takes the
    // first place), or the nearest if the paint came another way.
    const std::vector<Engine::Color>& row = lists[region].colors;
    size_t best = 0;
    float nearest = std::numeric_limits<float>::max();
    // Gaps of 0.4, 0 and 0 pick place 1, so the region gets Dots.
    for (size_t k = 0; k < row.size(); ++k)
        if (const float g = Gap(row[k], color); g < nearest) nearest = g, best = k;
    return PatternOfSlot(best);
}

void RegionPatterns::Follow() {
    Controller::GameController* game = Controller::GameController::Instance.Get();
    // OnCompleted has just cleared the patterns; following a won level would put them back.
    if (!game || game->win) return;
    const auto& layers = game->FillLayers();
    bool same = regions_.size() == layers.size();
    // Layers are told apart by address and order, so a rebuilt or replaced layer makes the cache
    // stale.
    for (size_t r = 0; same && r < layers.size(); ++r) same = regions_[r].layer == layers[r].get();
    if (!same) {
        // The old dots must be plain again before their records are overwritten.
        Clear();
        regions_.resize(layers.size());
        for (size_t r = 0; r < layers.size(); ++r) {
            regions_[r].layer = layers[r].get();
            // `patterned` counts from the front of this flat list, so its order has to match the
            // order of painting.
            for (const PathCreator::PathInfo& path : layers[r]->pathInfo)
                regions_[r].dots.insert(regions_[r].dots.end(), path.pointList.begin(),
                                        path.pointList.end());
        }
    }
    const size_t painted = game->PaintedRegions();
    const Controller::Stage stage = game->CurrentStage();
    // While a layer awaits its colour, want stays 0, which strips whatever an undo left patterned.
    const bool painting =
        stage == Controller::Stage::ColourChosen || stage == Controller::Stage::Painting;
    for (size_t r = 0; r < regions_.size(); ++r) {
        Region& region = regions_[r];
        size_t want = 0;
        Engine::Color color;
        if (r < painted) {
            want = region.dots.size();
            color = game->RegionColor(r);
        } else if (r == painted && painting) {
            // With 40 dots and 15 left, the first 25 are wanted. The min keeps the unsigned
            // subtraction from wrapping when more are left than the region holds.
            want = region.dots.size() - std::min(region.dots.size(), game->DotsLeft());
            color = game->fillColor;
        }
        const std::optional<Pattern> pattern = want > 0 ? PatternOf(r, color) : std::nullopt;
        if (!pattern) want = 0;
        // Must come before pattern and color are overwritten below: Unpattern needs the old pair
        // to recognise the tint it gave.
        if (region.patterned > 0 &&
            (!pattern || *pattern != region.pattern || !(color == region.color)))
            Unpattern(region, 0);
        // Undo shrinks the painted run: going from 25 to 10 restores dots 10 to 24.
        if (want < region.patterned) Unpattern(region, want);
        if (!pattern || want <= region.patterned) continue;
        region.pattern = *pattern;
        region.color = color;
        for (size_t k = region.patterned; k < want; ++k) {
            Engine::Object* dot = region.dots[k].Get();
            auto* renderer = dot ? dot->Get<Engine::SpriteRenderer>() : nullptr;
            if (!renderer) continue;
            const float size = dot->WorldScale().x * Engine::DotSprite().WorldSize().x;
            // The sheets are drawn for one dot size, so another size replaces them. Tints depend
            // on colour alone, and dots dressed earlier can still be recognised.
            if (!looks_ || std::abs(looks_->DotSize() - size) > 1e-4f)
                looks_ = std::make_unique<DotPatterns>(size);
            const Engine::Vec3 at = dot->WorldPosition();
            const DotPatterns::Look look = looks_->For(region.pattern, color, at.x, at.y);
            renderer->sprite = look.sprite;
            renderer->color = look.tint;
        }
        region.patterned = want;
    }
}

void RegionPatterns::Unpattern(Region& region, size_t from) {
    // A lifted tint goes back to the paint; a dot undo has cleared keeps its clear colour.
    Engine::Color tint = region.color;
    // The tint does not vary with position, so the origin will do. A dark (0.1, 0.1, 0.4) was
    // lifted to (0.125, 0.125, 0.5).
    if (looks_) tint = looks_->For(region.pattern, region.color, 0.0f, 0.0f).tint;
    for (size_t k = from; k < region.patterned && k < region.dots.size(); ++k) {
        Engine::Object* dot = region.dots[k].Get();
        auto* renderer = dot ? dot->Get<Engine::SpriteRenderer>() : nullptr;
        if (!renderer) continue;
        renderer->sprite = Engine::DotSprite();
        if (renderer->color == tint) renderer->color = region.color;
    }
    // Lowered only after the loop, which uses the old count as its end; the min keeps a larger
    // `from` from raising it.
    region.patterned = std::min(region.patterned, from);
}

// Restores first and forgets after, as regions_ is the record of which dots were changed. Calling
// it again does nothing.
void RegionPatterns::Clear() {
    for (Region& region : regions_) Unpattern(region, 0);
    regions_.clear();
}

// One entry per cached region, empty where no dot is patterned; the list itself is empty after
// Clear.
std::vector<std::optional<Pattern>> RegionPatterns::Shown() const {
    std::vector<std::optional<Pattern>> out;
    for (const Region& region : regions_)
        out.push_back(region.patterned > 0 ? std::optional<Pattern>(region.pattern) : std::nullopt);
    return out;
}

}  // namespace Item
