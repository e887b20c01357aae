#pragma once

// The file form of a layer's region (see content/levels/FORMAT.md): the coverage image as
// rows of runs, so a level file carries the exact shape its fill dots are clipped to.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "level/data/Region.h"

namespace Data::RegionJson {

// Largest side accepted, in texels: keeps a damaged file from asking for a huge image.
constexpr int kMaxSide = 4096;

// Reads a "region" member; on a fault returns none and sets `error` to what is wrong.
std::shared_ptr<const Region> Read(const nlohmann::ordered_json& j, std::string& error);
// Runs of texels with coverage of at least half.
nlohmann::ordered_json Write(const Region& region);

}  // namespace Data::RegionJson
