/*
 * Feeds drawings to Photo::ImportDrawing as bytes in memory and checks both outcomes: a playable
 * level, or a refusal with its reason. SVG input is assembled as text by small string helpers,
 * while PNG and JPEG input is encoded from the synthetic page of DrawnPage::Draw and in some cases
 * damaged afterwards. The larger tests put a table of cases through one loop and print the case's
 * name on failure. Each test builds its own input, so they share no state and need no order.
 */
#include "tools/image/Drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/Png.h"
#include "tests/tools/image/DrawnPage.h"
#include "tests/tools/image/EncodeJpeg.h"

namespace {

// The string is built from an iterator range, so zero bytes inside a PNG or JPEG are kept; a C
// string would end at the first one.
std::string Bytes(const std::vector<uint8_t>& v) {
    return {v.begin(), v.end()};
}

// Both arguments go in unescaped: `attributes` lands inside the opening tag and `body` between the
// tags, so each must already be valid SVG text.
std::string Svg(const std::string& attributes, const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" )" + attributes + ">" + body + "</svg>";
}

// Line art as found outside the pack: a circle and a square with a diagonal, in black.
std::string LineArt(const std::string& stroke) {
    // `stroke` is pasted in as raw attributes, which lets a case choose a plain stroke, a style or
    // a width. The shapes close three regions: the disc, and the two triangles into which the
    // diagonal cuts the square. They span x 10 to 90 and y 32 to 68, so a case with another view
    // box has to scale them to fit.
    return R"(<circle cx="28" cy="50" r="18" fill="none" )" + stroke + R"(/>)" +
           R"(<path d="M55 32 H90 V68 H55 Z M55 32 L90 68" fill="none" )" + stroke + "/>";
}

TEST(Drawing, ForeignSvgsBecomePlayableLevels) {
    const struct {
        const char* what;
        std::string svg;
        // A lower bound, as the loop compares with EXPECT_GE; an import may find more regions than
        // this.
        int regions;
    } cases[] = {
        {"strokes and no fills", Svg(R"(viewBox="0 0 100 100")", LineArt(R"(stroke="#000")")), 3},
        {"near-black strokes in a style, units on the width",
         Svg(R"(viewBox="0 0 100 100")",
             LineArt(R"(style="stroke: #222222; stroke-width: 2pt; fill: none")")),
         3},
        {"a thick stroke",
         Svg(R"(viewBox="0 0 100 100")", LineArt(R"(stroke="black" stroke-width="6")")), 3},
        {"groups, transforms, a clip path, text and definitions",
         Svg(R"(viewBox="0 0 200 200")",
             R"(<defs><clipPath id="c"><rect width="10" height="10"/></clipPath></defs>)"
             R"(<title>t</title><text x="1" y="1">hello</text>)"
             R"x(<g transform="scale(2)" clip-path="url(#c)" opacity="0.5">)x" +
                 LineArt(R"(stroke="currentColor")") + "</g>"),
         3},
        {"a huge view box",
         Svg(R"(viewBox="0 0 100000 100000")",
             R"x(<g transform="scale(1000)">)x" + LineArt(R"(stroke="#000")") + "</g>"),
         3},
        {"a tiny view box",
         Svg(R"(viewBox="0 0 0.01 0.01")", R"x(<g transform="scale(0.0001)" stroke-width="1">)x" +
                                               LineArt(R"(stroke="#000")") + "</g>"),
         3},
        {"small closed shapes, each a region however small",
         Svg(R"(viewBox="0 0 100 20")",
             R"(<g fill="none" stroke="#000" stroke-width="0.6">)"
             R"(<circle cx="8" cy="10" r="4"/><circle cx="24" cy="10" r="4"/>)"
             R"(<circle cx="40" cy="10" r="4"/><circle cx="56" cy="10" r="4"/>)"
             R"(<circle cx="72" cy="10" r="4"/><circle cx="88" cy="10" r="4"/></g>)"),
         6},
        {"a clean icon with fills",
         Svg(R"(viewBox="0 0 72 72")",
             R"(<circle cx="36" cy="36" r="28" fill="#F1B31C"/>)"
             R"(<circle cx="36" cy="36" r="28" fill="none" stroke="#000" stroke-width="2"/>)"),
         1},
    };
    for (const auto& c : cases) {
        const Photo::DrawingResult r = Photo::ImportDrawing(c.svg, "foreign.svg", 0.0);
        // ASSERT ends the whole test at the first refused drawing, so the cases after it don't
        // run.
        ASSERT_TRUE(r.ok) << c.what << ": " << r.why;
        EXPECT_GE(r.regions, c.regions) << c.what;
        EXPECT_GT(r.outlineDots, 20) << c.what;
        // Has to be an ASSERT, because the next check dereferences the level.
        ASSERT_TRUE(r.level) << c.what;
        EXPECT_EQ(r.level->colorInfo.levelColors.size(), static_cast<size_t>(r.regions)) << c.what;
    }
}

TEST(Drawing, HiddenPartsAreLeftOut) {
    // Only the hidden square would close regions: with it left out, the open line has none.
    const std::string svg = Svg(
        R"(viewBox="0 0 100 100")",
        R"(<path d="M10 10 L90 90" stroke="#000" fill="none"/>)"
        R"(<g style="display:none"><rect x="20" y="20" width="60" height="60" stroke="#000" fill="none"/></g>)");
    // The visible line runs from corner to corner and encloses nothing, so a refusal for want of
    // closed regions shows that the square inside the display:none group was not counted.
    const Photo::DrawingResult r = Photo::ImportDrawing(svg, "hidden.svg", 0.0);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.why, "No closed regions found.");
    EXPECT_EQ(r.refusal.reason, Svg::Reason::NoClosedRegions);
}

TEST(Drawing, APhotoOfADrawingIsTracedAndTheSliderMergesRegions) {
    // At 640 x 480 a drawing unit is 480 / 100 = 4.8 pixels, which makes the lines about 6.7
    // pixels wide.
    const std::string png = Bytes(Engine::EncodePng(DrawnPage::Draw(640, 480)));
    const Photo::DrawingResult plain = Photo::ImportDrawing(png, "my_cat\x1b[2J.png", 0.0);
    ASSERT_TRUE(plain.ok) << plain.why;
    EXPECT_TRUE(plain.traced);
    // Exact here, unlike the SVG cases: the disc and the two halves of the square. A speck of
    // noise taken for a region, or a gap in a line, would change the count.
    EXPECT_EQ(plain.regions, 3);
    // The underscore and the escape byte each become a space and the extension is dropped, so no
    // control character reaches the title.
    EXPECT_EQ(plain.title, "my cat [2J");
    const Photo::DrawingResult simple = Photo::ImportDrawing(png, "cat.png", 1.0);
    ASSERT_TRUE(simple.ok) << simple.why;
    // Allows a tenth more dots than the plain import, in whole numbers: 305 plain dots would give
    // a limit of 305 + 30 = 335.
    EXPECT_LE(simple.outlineDots, plain.outlineDots + plain.outlineDots / 10);
}

// Every hostile file gets one printable sentence and no level.
TEST(Drawing, HostileFilesAreRefusedWithASentence) {
    const std::vector<uint8_t> png = Engine::EncodePng(DrawnPage::Draw(200, 150));
    // A PNG claiming 30000 x 30000 pixels with its data a few bytes: refused from the header.
    std::vector<uint8_t> bomb = png;
    // In a PNG the width starts at byte 16 and the height at byte 20, each four bytes, big-endian.
    // The upper two are already zero for 200 and 150, so writing 0x75 0x30 gives 0x7530 = 30000.
    // The header's checksum is left stale, yet the refusal must name the size.
    for (int i : {16, 20})
        bomb[static_cast<size_t>(i) + 2] = 0x75, bomb[static_cast<size_t>(i) + 3] = 0x30;
    // A JPEG cut in half: libjpeg would make up the rest.
    std::vector<uint8_t> jpeg = DrawnPage::EncodeJpeg(DrawnPage::Draw(200, 150), 75);
    jpeg.resize(jpeg.size() / 2);
    // A path of a million points in 4 MB, and a file over the SVG limit.
    std::string manyPoints =
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 9 9"><path stroke="#000" d="M0 0)";
    // Each step adds four characters, so the text stays under the 8 MB limit and the refusal has
    // to come from the number of points. No separators are needed, since the next command letter
    // ends a number.
    for (int i = 0; i < 1'000'000; ++i) manyPoints += i % 2 ? "l1 0" : "l0 1";
    manyPoints += R"("/></svg>)";
    // The filler alone is as long as the limit, so the surrounding markup takes the file past it.
    std::string huge =
        Svg(R"(viewBox="0 0 9 9")", "<!--" + std::string(Photo::kMaxSvgBytes, 'x') + "-->");
    std::string shapes;
    for (int i = 0; i < 700; ++i) shapes += R"(<circle cx="5" cy="5" r="3" stroke="#000"/>)";
    const struct {
        const char* what;
        std::string bytes;
        // A fragment that the sentence must contain, not the whole of it.
        std::string says;
        Svg::Reason reason;
    } cases[] = {
        {"truncated PNG", Bytes({png.begin(), png.begin() + static_cast<long>(png.size() / 2)}),
         "damaged or cut short", Svg::Reason::Damaged},
        {"truncated JPEG", Bytes(jpeg), "cut short", Svg::Reason::Damaged},
        {"PNG bomb", Bytes(bomb), "30000 x 30000 pixels, over the limit",
         Svg::Reason::TooManyPixels},
        {"million-point path", manyPoints, "too many points", Svg::Reason::TooManyPoints},
        {"enormous SVG", huge, "larger than 8 MB", Svg::Reason::SvgTooLarge},
        {"too many shapes", Svg(R"(viewBox="0 0 9 9")", shapes), "too many shapes",
         Svg::Reason::TooManyShapes},
        {"bad XML", "<svg><path d=", "cannot be read", Svg::Reason::Damaged},
        {"bad path data", Svg(R"(viewBox="0 0 9 9")", R"(<path d="M0 0 Q"/>)"), "cannot be read",
         Svg::Reason::Damaged},
        {"nothing drawn", Svg(R"(viewBox="0 0 9 9")", ""), "draws nothing",
         Svg::Reason::DrawsNothing},
        {"empty", "", "empty", Svg::Reason::FileEmpty},
        {"not a picture", "hello\n\x01\x02", "not a PNG or JPEG", Svg::Reason::NotAPicture},
    };
    for (const auto& c : cases) {
        // Every case carries an .svg name, even the PNG and JPEG ones, so their expected reasons
        // depend on the content being recognised from its bytes.
        const Photo::DrawingResult r = Photo::ImportDrawing(c.bytes, "hostile.svg", 0.0);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.level) << c.what;
        EXPECT_NE(r.why.find(c.says), std::string::npos) << c.what << ": " << r.why;
        EXPECT_EQ(r.why.back(), '.') << c.what << ": " << r.why;
        // Only printable ASCII passes, which also rules out line breaks. A byte of 0x80 or more
        // fails either way: as a negative number where char is signed, by the upper bound where it
        // is not.
        for (const char ch : r.why) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << c.what << ": " << r.why;
        // The player's sentence: its reason, with every number its term shows.
        EXPECT_EQ(r.refusal.reason, c.reason) << c.what << ": " << r.why;
        // Names are gathered in the order `values` yields them and later compared with a sorted
        // list, so `values` has to iterate in name order.
        std::vector<std::string> names;
        for (const auto& [name, value] : r.refusal.values) {
            names.push_back(name);
            EXPECT_NE(r.why.find(value), std::string::npos) << c.what << ": " << name;
        }
        for (const Svg::ReasonInfo& info : Svg::Reasons())
            if (info.reason == c.reason) {
                // Full equality catches a value that was left out as well as one the reason does
                // not declare.
                std::vector<std::string> wanted = info.values;
                std::sort(wanted.begin(), wanted.end());
                EXPECT_EQ(names, wanted) << c.what;
            }
    }
}

}  // namespace
