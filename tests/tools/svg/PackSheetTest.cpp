#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "level/data/LevelFile.h"
#include "platform/render/Png.h"
#include "tools/ImportSvgCommand.h"
#include "tools/pack/CatalogueOrder.h"
#include "tools/pack/Difficulty.h"

namespace {

namespace fs = std::filesystem;

const std::string kPack = std::string(INKDOTS_CONTENT_DIR) + "/levels";

// The committed level pack loads whole, and its contact sheet is drawn for people to look
// at: INKDOTS_OUTPUT_DIR/pack-sheet.png.
TEST(LevelPack, EveryLevelLoadsAndTheSheetIsDrawn) {
    std::vector<Data::LevelFault> faults;
    const Data::LevelData pack = Data::LevelCatalogue::Load(kPack, 0, &faults);
    for (const Data::LevelFault& f : faults) ADD_FAILURE() << f.Line();
    EXPECT_GE(pack.lvDataList.size(), 300u);
    for (const auto& level : pack.lvDataList) {
        ASSERT_TRUE(level);
        EXPECT_TRUE(fs::exists(fs::path(INKDOTS_CONTENT_DIR) / level->icon)) << level->icon;
        EXPECT_LE(Data::LevelFile::CountFillLayers(*level), 12) << level->source;
    }

    fs::create_directories(INKDOTS_OUTPUT_DIR);
    const std::string sheet = std::string(INKDOTS_OUTPUT_DIR) + "/pack-sheet.png";
    std::ostringstream out, err;
    Tools::Context context{out, err, INKDOTS_CONTENT_DIR};
    ASSERT_EQ(
        Tools::SheetCommand({kPack, "--out", sheet, "--tile", "120", "--columns", "8"}, context),
        Tools::kOk)
        << err.str();
    const Engine::Image image = Engine::ReadPngFile(sheet);
    const int rows = (static_cast<int>(pack.lvDataList.size()) + 7) / 8;
    EXPECT_EQ(image.width, 8 * (2 * 120 + 6) + 9 * 6);
    EXPECT_EQ(image.height, rows * (120 + 18) + (rows + 1) * 6);  // a label under each cell
}

// Every level carries the score of what it holds, the first ten teach at most one, two and
// then three regions on short outlines, and the pack gets harder as it goes.
TEST(LevelPack, ScoredAndInPlayOrder) {
    const Data::LevelData pack = Data::LevelCatalogue::Load(kPack, 0);
    ASSERT_GE(pack.lvDataList.size(), 100u);
    std::vector<float> scores;
    for (size_t i = 0; i < pack.lvDataList.size(); ++i) {
        const auto& level = pack.lvDataList[i];
        ASSERT_TRUE(level);
        const Pack::LevelMeasure m = Pack::MeasureLevel(*level);
        ASSERT_TRUE(level->difficulty) << level->source;
        EXPECT_FLOAT_EQ(*level->difficulty, Pack::DifficultyScore(m)) << level->source;
        scores.push_back(*level->difficulty);
        if (i < 10) {
            // Kept when the pack is converted again: a teaching level that lost a region
            // trades places with a later one that teaches its slot.
            EXPECT_EQ(m.fillRegions, Pack::kTeachingRegions[i]) << level->source;
            EXPECT_LE(m.outlineDots, Pack::kLongOutlineDots) << level->source;
        }
    }
    auto mean = [&](size_t from, size_t count) {
        float sum = 0.0f;
        for (size_t i = from; i < from + count; ++i) sum += scores[i];
        return sum / static_cast<float>(count);
    };
    const size_t fifth = scores.size() / 5;
    for (size_t k = 1; k < 5; ++k)
        EXPECT_GT(mean(k * fifth, fifth), mean((k - 1) * fifth, fifth)) << "fifth " << k + 1;
}

}  // namespace
