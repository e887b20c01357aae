#include "level/data/Region.h"

#include <gtest/gtest.h>

#include <string>

#include "level/data/RegionJson.h"

namespace {

using Data::Region;

Engine::RegionMask Soft() {
    // Row 0: a run cut by a texel just under half; row 1 empty; row 2 ends at the edge.
    Engine::RegionMask m;
    m.origin = {-1.0f, 0.5f};
    m.cell = 0.25f;
    m.width = 5;
    m.height = 3;
    m.alpha = {255, 128, 127, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 90, 255};
    return m;
}

TEST(Region, DecodesToTheMaskCutAtHalfCoverage) {
    const auto decoded = Region::Of(Soft())->Decode();
    EXPECT_EQ(decoded->origin.x, -1.0f);
    EXPECT_EQ(decoded->origin.y, 0.5f);
    EXPECT_EQ(decoded->cell, 0.25f);
    ASSERT_EQ(decoded->width, 5);
    ASSERT_EQ(decoded->height, 3);
    const std::vector<uint8_t> want{255, 255, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255};
    EXPECT_EQ(decoded->alpha, want);
}

TEST(Region, FileFormRoundTrips) {
    // A row listed twice, its second run between the first's: the union is inside, and
    // writing it again gives a file that reads back the same.
    const auto j = nlohmann::ordered_json::parse(
        R"({"origin": [0, 0], "cell": 1, "size": [6, 4],
            "runs": [[3, 0, 2, 4, 6], [3, 2, 3], [0, 5, 6]]})");
    std::string error;
    const auto region = Data::RegionJson::Read(j, error);
    ASSERT_TRUE(region) << error;
    const auto decoded = region->Decode();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(decoded->At(i, 3), i == 3 ? 0 : 255) << i;
    EXPECT_EQ(decoded->At(5, 0), 255);
    EXPECT_EQ(decoded->At(4, 0), 0);
    EXPECT_EQ(decoded->At(0, 1), 0);

    const auto again = Data::RegionJson::Read(Data::RegionJson::Write(*region), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->Decode()->alpha, decoded->alpha);
    const auto fromMask =
        Data::RegionJson::Read(Data::RegionJson::Write(*Region::Of(*decoded)), error);
    ASSERT_TRUE(fromMask) << error;
    EXPECT_EQ(fromMask->Decode()->alpha, decoded->alpha);
}

}  // namespace
