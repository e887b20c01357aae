#pragma once

// The file form of a level's vector picture (the "picture" member, see
// content/levels/FORMAT.md).
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "level/data/VectorPicture.h"

namespace Data::PictureJson {

// Limits that keep a damaged file from asking for much memory.
constexpr size_t kMaxShapes = 4096;
constexpr size_t kMaxPoints = 400000;

// Reads a "picture" member; `fillLayers` is the level's number of fill layers, which every
// shape's "layer" must stay below. On a fault returns none and sets `error`.
std::shared_ptr<const VectorPicture> Read(const nlohmann::ordered_json& j, int fillLayers,
                                          std::string& error);
nlohmann::ordered_json Write(const VectorPicture& picture);

}  // namespace Data::PictureJson
