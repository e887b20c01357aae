#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "engine/audio/GameSounds.h"
#include "level/data/LevelData.h"
#include "platform/engine.h"

namespace App {

inline constexpr const char* kGameScene = "Game";

// One pen of content/pens/pens.json.
struct PenArt {
    int id = 0;
    std::string body;  // atlas sprite names
    std::string tint;
    Engine::Vec2 tip;  // drawing point, fractions of the picture from its lower-left corner
};

// What the game scene reads from content, once per run (the first build).
struct GameAssets {
    std::shared_ptr<const Data::LevelData> catalogue;
    int totalLevel = 0;  // the pack size
    std::vector<PenArt> pens;
    Engine::GameSounds sounds;
    std::vector<std::string> praiseTerms;
};

// The pens of a pens.json; a file that cannot be read gives none (logged).
std::vector<PenArt> ReadPenList(const std::string& file);

// Reads the catalogue, the pen list and makes the sounds. Errors are logged; what failed is
// empty (no levels: the game shows its coming-soon panel).
std::shared_ptr<GameAssets> LoadGameAssets(const std::string& contentDir);

// Builds the drawing scene: camera, level builder, dot pool, sound, drawing controller with
// its pens, and the game screen with palette, praise popup and completion panels.
void BuildGameScene(Engine::World& world, const GameAssets& assets, const Options& options);
// The game screen's widgets (GameSceneUi.cpp).
void BuildGameUi(Engine::World& world, const GameAssets& assets, const Options& options);

// Registers "Game"; the assets load at its first build.
void RegisterGameScene(Engine::World& world, const Options& options);

}  // namespace App
