#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "tools/pack/CatalogueOrder.h"

namespace {

using Pack::CatalogueEntry;

CatalogueEntry Entry(int n, float difficulty, int regions, int outlineDots, std::string group,
                     std::string subgroup) {
    return {"level" + std::to_string(n) + ".json",
            {outlineDots, regions, 30, 0},
            difficulty,
            std::move(group),
            std::move(subgroup)};
}

// A pack shaped like the real one: many easy single-region pictures of few subjects, long
// outlines among the easy ones, and subjects bunched by difficulty.
std::vector<CatalogueEntry> Pack120() {
    std::vector<CatalogueEntry> pack;
    const char* groups[] = {"animals", "animals", "food", "food", "objects", "travel"};
    const char* subgroups[] = {"mammal", "bird", "fruit", "sweet", "tool", "vehicle"};
    for (int n = 0; n < 120; ++n) {
        const int regions = n < 40 ? 1 + n % 2 : 1 + n % 7;
        const int dots = n % 5 == 0 ? 600 : 150 + 3 * n;
        const int subject = (n / 4) % 6;  // runs of four of one subject
        pack.push_back(
            Entry(n, 2.0f + n * 0.1f, regions, dots, groups[subject], subgroups[subject]));
    }
    return pack;
}

std::vector<CatalogueEntry> InOrder(const std::vector<CatalogueEntry>& pack) {
    std::vector<CatalogueEntry> out;
    for (size_t i : Pack::OrderCatalogue(pack)) out.push_back(pack[i]);
    return out;
}

TEST(CatalogueOrder, EveryLevelOnceAndTheSameOrderFromAnyInput) {
    std::vector<CatalogueEntry> pack = Pack120();
    std::vector<size_t> order = Pack::OrderCatalogue(pack);
    std::vector<size_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < sorted.size(); ++i) ASSERT_EQ(sorted[i], i);

    std::vector<std::string> files;
    for (const auto& e : InOrder(pack)) files.push_back(e.file);
    std::shuffle(pack.begin(), pack.end(), std::mt19937(7));
    std::vector<std::string> again;
    for (const auto& e : InOrder(pack)) again.push_back(e.file);
    EXPECT_EQ(again, files);
}

TEST(CatalogueOrder, FirstTenTeachOneTwoThreeRegionsOnShortOutlines) {
    const std::vector<CatalogueEntry> played = InOrder(Pack120());
    ASSERT_GE(played.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(played[i].measure.fillRegions, Pack::kTeachingRegions[i]) << "level " << i + 1;
        EXPECT_LE(played[i].measure.outlineDots, Pack::kLongOutlineDots) << "level " << i + 1;
        if (i) {
            EXPECT_NE(played[i].subgroup, played[i - 1].subgroup) << "level " << i + 1;
        }
    }
}

TEST(CatalogueOrder, LaterLevelsRiseGentlyAndChangeSubject) {
    const std::vector<CatalogueEntry> played = InOrder(Pack120());
    int singles = 0;
    // The last few may be all that is left of one subject.
    for (size_t i = 10; i + 4 < played.size(); ++i) {
        const CatalogueEntry& e = played[i];
        const CatalogueEntry& last = played[i - 1];
        EXPECT_NE(e.subgroup, last.subgroup) << "level " << i + 1;
        if (i >= 13) {
            EXPECT_FALSE(e.group == last.group && e.group == played[i - 2].group &&
                         e.group == played[i - 3].group)
                << "four of " << e.group << " up to level " << i + 1;
        }
        singles = e.measure.fillRegions == 1 ? singles + 1 : 0;
        EXPECT_LE(singles, Pack::kMaxSingleRegionRun) << "level " << i + 1;
        // The fixture's scores stand 0.1 apart: no step reaches past the 24 levels ahead.
        if (i > 10) {
            EXPECT_LE(e.difficulty - last.difficulty, 2.45f) << "level " << i + 1;
        }
    }
    EXPECT_GT(played.back().difficulty, 12.0f);
}

TEST(CatalogueOrder, SmallOrOneSubjectPacksStillOrderWhole) {
    // No three-region level, one subject: the teaching slots that cannot be filled are
    // skipped and the rule of subjects gives way.
    std::vector<CatalogueEntry> pack;
    for (int n = 0; n < 6; ++n) pack.push_back(Entry(n, 5.0f - n, 1 + n % 2, 100, "g", "s"));
    const std::vector<CatalogueEntry> played = InOrder(pack);
    ASSERT_EQ(played.size(), 6u);
    EXPECT_EQ(played[0].file, "level4.json");  // the easiest single region
    EXPECT_TRUE(Pack::OrderCatalogue({}).empty());
}

}  // namespace

// A pack already played keeps its levels where they were, whatever their scores now say;
// a new level comes after them, a level gone from the pack leaves no gap.
TEST(CatalogueOrder, KeptOrderHoldsThePlayedLevelsAndAddsNewOnesAfter) {
    std::vector<CatalogueEntry> pack = Pack120();
    std::vector<std::string> played;
    for (const auto& e : InOrder(pack)) played.push_back(e.file);
    // Rescored: the last level played is now the easiest; one level left the pack and a new
    // one joined it.
    for (auto& e : pack)
        if (e.file == played.back()) e.difficulty = 0.0f;
    std::erase_if(pack, [&](const CatalogueEntry& e) { return e.file == played[5]; });
    pack.push_back(Entry(500, 1.0f, 1, 100, "new", "new"));

    std::vector<std::string> files;
    for (size_t i : Pack::KeepOrder(pack, played, Pack::OrderCatalogue(pack)))
        files.push_back(pack[i].file);
    std::vector<std::string> expected = played;
    expected.erase(expected.begin() + 5);
    expected.push_back("level500.json");
    EXPECT_EQ(files, expected);
}

// Teaching levels that lost a region on conversion trade places with later levels that
// teach the slot; the others keep their places, and an order that teaches stays as it is.
TEST(CatalogueOrder, KeptOrderIsMendedWhereATeachingLevelNoLongerTeaches) {
    std::vector<CatalogueEntry> pack = Pack120();
    const std::vector<size_t> played = Pack::OrderCatalogue(pack);
    EXPECT_EQ(Pack::KeepTeaching(pack, played), played);

    // Levels 4 and 8 (two and three regions) each lost one; level 2's outline grew long.
    pack[played[3]].measure.fillRegions = 1;
    pack[played[7]].measure.fillRegions = 2;
    pack[played[1]].measure.outlineDots = 900;
    const std::vector<size_t> mended = Pack::KeepTeaching(pack, played);

    std::vector<size_t> sorted = mended;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < sorted.size(); ++i) ASSERT_EQ(sorted[i], i);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(pack[mended[i]].measure.fillRegions, Pack::kTeachingRegions[i]) << i + 1;
        EXPECT_LE(pack[mended[i]].measure.outlineDots, Pack::kLongOutlineDots) << i + 1;
    }
    size_t moved = 0;
    for (size_t i = 0; i < played.size(); ++i) moved += mended[i] != played[i];
    EXPECT_EQ(moved, 6u);  // three teaching slots and the three levels they traded with
    for (const size_t slot : {1u, 3u, 7u}) {
        const auto to = std::find(mended.begin(), mended.end(), played[slot]);
        EXPECT_GE(to - mended.begin(), 10) << "level " << slot + 1 << " went to the later levels";
    }
    // Converted again, the mended order is kept as it is.
    EXPECT_EQ(Pack::KeepTeaching(pack, mended), mended);

    // With no level left that teaches a slot, the slot keeps what it has.
    std::vector<CatalogueEntry> small;
    for (int n = 0; n < 12; ++n) small.push_back(Entry(n, 1.0f + n, 1, 100, "g", "s"));
    std::vector<size_t> flat(small.size());
    for (size_t i = 0; i < flat.size(); ++i) flat[i] = i;
    EXPECT_EQ(Pack::KeepTeaching(small, flat), flat);
}
