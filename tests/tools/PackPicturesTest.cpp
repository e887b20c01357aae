/*
 * Renders a small pack of levels as contact sheets and as a bar plot, then reads the PNG files
 * back to check their sizes and pixels. SmallPack imports the levels first, into a folder named by
 * each test, and both commands take that levels folder as input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/render/Png.h"
#include "tools/Command.h"
#include "tools/ImportSvgCommand.h"

namespace {

namespace fs = std::filesystem;

// Five copies of the face fixture as a small pack in the test's own folder.
fs::path SmallPack(const std::string& name) {
    const fs::path dir = fs::path(INKDOTS_OUTPUT_DIR) / name;
    fs::remove_all(dir);
    const std::string face = std::string(INKDOTS_TEST_FIXTURES) + "/svg/face.svg";
    std::ostringstream out, err;
    Tools::Context context{out, err, ""};
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns a path.
    EXPECT_EQ(Tools::ImportSvgCommand(
                  {face, face, face, face, face, "--out", (dir / "levels").string()}, context),
              Tools::kOk)
        << err.str();
    return dir;
}

TEST(PackPictures, SheetPagesHoldTheirShareOfLevels) {
    const fs::path dir = SmallPack("sheet-pages");
    std::ostringstream out, err;
    Tools::Context context{out, err, ""};
    const std::string sheet = (dir / "sheet.png").string();
    ASSERT_EQ(Tools::Run({"sheet", (dir / "levels").string(), "--out", sheet, "--per-page", "2",
                          "--tile", "40", "--columns", "2"},
                         context),
              Tools::kOk)
        << err.str();
    EXPECT_NE(
        out.str().find("5 levels of " + (dir / "levels").string() + " drawn into 3 pages, " +
                       (dir / "sheet-1.png").string() + " to " + (dir / "sheet-3.png").string()),
        std::string::npos)
        << out.str();
    // With several pages, numbered names replace the plain one, so sheet.png itself must not
    // appear. Five levels at 2 per page give pages of 2, 2 and 1.
    EXPECT_FALSE(fs::exists(sheet));
    const Engine::Image full = Engine::ReadPngFile((dir / "sheet-1.png").string());
    const Engine::Image last = Engine::ReadPngFile((dir / "sheet-3.png").string());
    // Each level takes 2 * 40 + 6 = 86 pixels across. Two of them with three gaps of 6 make 190,
    // and the last page, with one level and two gaps, shrinks to 98.
    EXPECT_EQ(full.width, 2 * (2 * 40 + 6) + 3 * 6);
    EXPECT_EQ(full.height, 40 + 18 + 2 * 6);
    EXPECT_EQ(last.width, (2 * 40 + 6) + 2 * 6);  // one level on the last page
    EXPECT_FALSE(fs::exists(dir / "sheet-4.png"));
}

TEST(PackPictures, PlotDrawsABarPerLevelAndRefusesBadSizes) {
    const fs::path dir = SmallPack("plot");
    std::ostringstream out, err;
    Tools::Context context{out, err, ""};
    const std::string plot = (dir / "plot.png").string();
    ASSERT_EQ(Tools::Run({"plot", (dir / "levels").string(), "--out", plot, "--width", "400",
                          "--height", "200"},
                         context),
              Tools::kOk)
        << err.str();
    const Engine::Image image = Engine::ReadPngFile(plot);
    ASSERT_EQ(image.width, 400);
    ASSERT_EQ(image.height, 200);
    // Just above the baseline, the middle of each of the five bars is coloured, not paper.
    const int left = 44, plotW = 400 - 44 - 16, baseline = 200 - 36 - 2;
    for (int i = 0; i < 5; ++i) {
        // The plot area is 340 wide, so each bar has a slot of 68 and its middle lies 34 in: x
        // runs from 78 for the first bar to 350 for the last.
        const uint8_t* p = image.At(left + i * plotW / 5 + plotW / 10, baseline);
        EXPECT_FALSE(p[0] == 255 && p[1] == 255 && p[2] == 255) << "bar " << i;
    }
    // One width is a number outside the accepted range and the other is no number; both must get
    // the same message and the bad-arguments code.
    for (const char* width : {"100", "wide"}) {
        std::ostringstream quiet, bad;
        Tools::Context refused{quiet, bad, ""};
        EXPECT_EQ(Tools::Run({"plot", (dir / "levels").string(), "--out", plot, "--width", width},
                             refused),
                  Tools::kBadArguments);
        EXPECT_NE(bad.str().find("--width and --height take whole numbers"), std::string::npos);
    }
}

}  // namespace
