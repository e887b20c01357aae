#pragma once

// The order the pack is played in: the first levels teach one region, then two, then three,
// all with short outlines; after them levels follow their difficulty score in small steps,
// neighbours differ in subject, and single-region levels do not come in long runs.
#include <string>
#include <vector>

#include "tools/pack/Difficulty.h"

namespace Pack {

struct CatalogueEntry {
    std::string file;  // the level file; breaks ties so that the order is stable
    LevelMeasure measure;
    float difficulty = 0.0f;
    std::string group;     // broad subject ("food-drink"); empty when unknown
    std::string subgroup;  // narrow subject ("food-fruit"); empty when unknown
};

// The region counts of the teaching levels, in order.
inline constexpr int kTeachingRegions[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 3};
// Later levels are picked from the easiest this many left, to find a change of subject.
constexpr size_t kSubjectWindow = 8;
// A level that breaks a run of single regions may come from this many ahead.
constexpr size_t kRegionWindow = 24;
// At most this many levels in a row share a broad subject.
constexpr int kMaxGroupRun = 3;
// After the teaching levels, at most this many single-region levels in a row: easy
// pictures are many, and one region offers nothing to decide.
constexpr int kMaxSingleRegionRun = 2;

// Indices into `entries` in play order; every entry appears once.
std::vector<size_t> OrderCatalogue(const std::vector<CatalogueEntry>& entries);

// A pack already played keeps its order: saved progress and snapshots go by level number.
// The entries named in `kept` (level files, in play order) come first in that order; the
// others follow in `order`. Names of `kept` without an entry are passed over.
std::vector<size_t> KeepOrder(const std::vector<CatalogueEntry>& entries,
                              const std::vector<std::string>& kept,
                              const std::vector<size_t>& order);

// The teaching levels stay what they teach when a kept order no longer does (a level that
// lost a region on conversion): each teaching slot whose level has not the slot's region
// count on a short outline trades places with the first later level that has, preferring one
// of a subject unlike its new neighbours' and a place where the level it sends away starts no
// long run of single regions. An order that already teaches comes back unchanged.
std::vector<size_t> KeepTeaching(const std::vector<CatalogueEntry>& entries,
                                 std::vector<size_t> order);

}  // namespace Pack
