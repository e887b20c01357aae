/*
 * Follows a picture of a drawing to a playable level, both through the import-image command and
 * through the stages beneath it: decoding, separating ink from paper, cleaning, and tracing closed
 * regions. The command tests write pictures to disk and judge the result by exit code, messages
 * and the levels folder. The stage tests build small pixel grids by hand, so the expected counts
 * can be worked out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/Png.h"
#include "tests/support/AuthorToolRun.h"
#include "tests/tools/image/DrawnPage.h"
#include "tests/tools/image/EncodeJpeg.h"
#include "tools/Command.h"
#include "tools/image/LineArt.h"
#include "tools/image/Picture.h"

namespace {

namespace fs = std::filesystem;

struct Tool : TestSupport::AuthorToolRun {
    explicit Tool(const std::string& name) : AuthorToolRun("import-image", name) {}
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = dir + "/" + name;
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the path is handed to a command. Binary mode keeps newline bytes from being
        // translated on Windows.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // An empty levels folder counts as nothing written, so the command may create the folder
    // before it refuses a picture.
    bool Wrote() const { return fs::exists(dir + "/levels") && !fs::is_empty(dir + "/levels"); }
};

using DrawnPage::EncodeJpeg;

TEST(ImportImage, PhotoOfDrawingBecomesCheckedLevel) {
    Tool tool("photo");
    const Engine::Image page = DrawnPage::Draw(640, 480);
    const std::pair<std::string, std::vector<uint8_t>> pictures[] = {
        {"drawing.png", Engine::EncodePng(page)}, {"phone.jpg", EncodeJpeg(page, 60)}};
    for (const auto& [name, bytes] : pictures) {
        const std::string path = tool.Write(name, bytes);
        ASSERT_EQ(tool.Run({"import-image", path, "--out", tool.dir + "/levels"}), 0)
            << tool.err.str();
        // The circle and the square's two halves.
        EXPECT_NE(tool.out.str().find(": 3 regions"), std::string::npos) << tool.out.str();
        // The level takes its name from the picture's: phone.jpg becomes levels/phone.json. Both
        // pictures share one output folder and need different stems.
        const std::string level = tool.dir + "/levels/" + fs::path(name).stem().string() + ".json";
        ASSERT_TRUE(fs::exists(level)) << name;
        // The imported file must also pass the tool's own level check.
        EXPECT_EQ(tool.Run({"level", "check", level}), 0) << tool.err.str() << tool.out.str();
    }
}

TEST(ImportImage, TraceFindsTheEnclosedPaperUnderUnevenLight) {
    const Engine::Image image = DrawnPage::Draw(400, 300, 3);
    const std::vector<uint8_t> png = Engine::EncodePng(image);
    const Photo::Grey grey = Photo::Decode(png.data(), png.size(), "drawing.png");
    // The dim corner's paper is darker than the lit corner's ink would be at a fixed cut.
    const Photo::Ink ink = Photo::Threshold(grey);
    // The two samples lie five pixels in from opposite corners of the 400 x 300 page, and both
    // must read as paper.
    EXPECT_FALSE(ink.At(395, 295));
    EXPECT_FALSE(ink.At(5, 5));
    const Photo::Traced traced = Photo::TraceLineArt(grey, {});
    EXPECT_EQ(traced.error, "");
    EXPECT_EQ(traced.regions, 3);
}

TEST(ImportImage, AStrokeWiderThanTheLightWindowStaysWholeInk) {
    // A black bar a third of the picture wide: its middle is as dark as its surroundings.
    Photo::Grey grey{600, 400, std::vector<uint8_t>(600 * 400, 235)};
    for (int y = 50; y < 350; ++y)
        for (int x = 200; x < 400; ++x) grey.pixels[static_cast<size_t>(y) * 600 + x] = 20;
    const Photo::Ink ink = Photo::Threshold(grey);
    // The first point is about 100 pixels from the nearest edge of the bar, the second is just
    // inside its top left corner, and the third is plain paper.
    EXPECT_TRUE(ink.At(300, 200));
    EXPECT_TRUE(ink.At(205, 60));
    EXPECT_FALSE(ink.At(100, 200));
}

TEST(ImportImage, SpecksAndTinyRegionsGo) {
    Photo::Ink ink{20, 20, std::vector<bool>(400, false)};
    // Pixels are stored row by row, so (x, y) is at y * width + x.
    ink.dark[5 * 20 + 5] = true;  // a speck
    // A ring enclosing 2x2 pixels of paper.
    for (int y = 10; y < 14; ++y)
        for (int x = 10; x < 14; ++x)
            ink.dark[y * 20 + x] = y == 10 || y == 13 || x == 10 || x == 13;
    // The result is the number of specks removed. The ring has 16 - 4 = 12 dark pixels and stays.
    EXPECT_EQ(Photo::RemoveSpecks(ink, 2), 1);
    EXPECT_FALSE(ink.At(5, 5));
    // This returns the regions that remain, not those merged. The enclosed 4 pixels survive a
    // limit of 4 and are filled at 5, leaving 0; the paper outside the ring is not counted.
    EXPECT_EQ(Photo::MergeSmallRegions(ink, 4), 1);
    EXPECT_EQ(Photo::MergeSmallRegions(ink, 5), 0);
    EXPECT_TRUE(ink.At(11, 11));
}

// Each hostile or unplayable picture gets one sentence naming the file, and nothing is written.
TEST(ImportImage, RefusesBadPicturesAndWritesNothing) {
    Tool tool("hostile");
    const std::vector<uint8_t> good = Engine::EncodePng(DrawnPage::Draw(200, 150));
    std::vector<uint8_t> bomb = Engine::EncodePng(Engine::Image(4, 4));
    // The width starts at byte 16, after the 8-byte signature and the chunk's 4-byte length and
    // 4-byte type; the height follows at 20. Both are big-endian. The chunk's checksum is not
    // updated, so the size has to be refused ahead of any checksum complaint.
    for (int i : {16, 20}) {  // IHDR width and height: 100000 = 0x000186A0
        bomb[i] = 0x00, bomb[i + 1] = 0x01, bomb[i + 2] = 0x86, bomb[i + 3] = 0xA0;
    }
    Engine::Image blankPage(300, 200);
    // Every fourth byte is alpha and stays opaque. The others vary from 220 to 232, a light grain
    // with no line in it.
    for (size_t i = 0; i < blankPage.pixels.size(); ++i)
        blankPage.pixels[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : 220 + (i * 7919) % 13);
    Engine::Image marks(1000, 1000);  // a frame round thousands of dots
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1000; ++x) {
            uint8_t* p = marks.At(x, y);
            // Integer division makes this a band six pixels thick, 18 to 23 pixels from the
            // nearest edge.
            const bool frame = std::min({x, y, 999 - x, 999 - y}) / 6 == 3;
            // Squares of 5 x 5 repeat every 10 pixels, with gaps that keep them separate marks.
            const bool dot = std::min({x, y, 999 - x, 999 - y}) > 40 && x % 10 < 5 && y % 10 < 5;
            p[0] = p[1] = p[2] = frame || dot ? 0 : 255;
            p[3] = 255;
        }
    Engine::Image tiny(400, 400);  // a fine grid of lines: hundreds of cells
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            // Lines two pixels wide every 12 leave cells of 10 x 10 pixels.
            const uint8_t v = (x % 12 < 2 || y % 12 < 2) ? 0 : 255;
            uint8_t* p = tiny.At(x, y);
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    const struct {
        std::string name;
        std::vector<uint8_t> bytes;
        std::string says;
    } cases[] = {
        {"truncated.png",
         {good.begin(), good.begin() + static_cast<long>(good.size() / 2)},
         "damaged or cut short"},
        {"bomb.png", bomb, "100000 x 100000 pixels, over the limit"},
        {"blank.png", Engine::EncodePng(blankPage), "no closed regions found"},
        {"grid.png", Engine::EncodePng(tiny), "too many tiny regions"},
        {"marks.png", Engine::EncodePng(marks), "too many separate marks"},
        {"text.jpg", {'h', 'e', 'l', 'l', 'o'}, "not a PNG or JPEG"},
        {"cut.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F'}, "JPEG ends before"},
    };
    for (const auto& c : cases) {
        const std::string path = tool.Write(c.name, c.bytes);
        EXPECT_EQ(tool.Run({"import-image", path, "--out", tool.dir + "/levels"}), 1) << c.name;
        const std::string err = tool.err.str();
        EXPECT_NE(err.find(path), std::string::npos) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        // Exactly one newline means one message for each refused picture.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // The cases share the levels folder, so a file written by one would fail those after it
        // too.
        EXPECT_FALSE(tool.Wrote()) << c.name;
    }
    // These are mistakes in the arguments, so the result is 2, unlike the 1 for a bad picture.
    EXPECT_EQ(tool.Run({"import-image", "x.png", "--out", tool.dir, "--simplify", "2"}), 2);
    EXPECT_EQ(tool.Run({"import-image", "--out", tool.dir}), 2);
}

// More simplify: no more curves than less, and the level is still whole.
TEST(ImportImage, SimplifyNeverAddsCurves) {
    const std::vector<uint8_t> png = Engine::EncodePng(DrawnPage::Draw(400, 300, 5));
    const Photo::Grey grey = Photo::Decode(png.data(), png.size(), "drawing.png");
    // Traces the same decoded picture at a given simplify value and adds up the curves of every
    // subpath. The region check runs on each call, so simplifying cannot pass by losing a region.
    auto segments = [&](double s) {
        const Photo::Traced t = Photo::TraceLineArt(grey, {s});
        EXPECT_EQ(t.regions, 3) << s;
        int n = 0;
        for (const auto& shape : t.document.shapes)
            for (const auto& sub : shape.subpaths) n += sub.NumSegments();
        return n;
    };
    // Equal counts are accepted: a drawing may have nothing left to simplify.
    EXPECT_LE(segments(1.0), segments(0.0));
}

}  // namespace
