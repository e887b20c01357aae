#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "level/data/LevelFile.h"
#include "level/palette/HtmlColor.h"
#include "level/palette/Oklab.h"
#include "tools/ImportSvgCommand.h"
#include "tools/svg/Coverage.h"
#include "tools/svg/Document.h"
#include "tools/svg/Hatch.h"
#include "tools/svg/LevelText.h"
#include "tools/svg/Palette.h"
#include "tools/svg/PictureImporter.h"

namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(INKDOTS_TEST_FIXTURES) + "/svg";

// Whether a colour list offers `hex` (the region's own colour stands at a random place).
bool Offers(const Data::ColorCode& code, const std::string& hex) {
    // The comparison is between texts, so `hex` has to be spelled as ToHex spells it: the callers
    // pass six upper-case digits without '#'.
    return std::any_of(code.colors.begin(), code.colors.end(),
                       [&](const Engine::Color& c) { return Data::HtmlColor::ToHex(c) == hex; });
}

bool HasWarning(const Svg::ImportResult& r, const std::string& part) {
    // Matches a substring, so a caller can leave out whatever surrounds the part it cares about.
    return std::any_of(r.warnings.begin(), r.warnings.end(),
                       [&](const std::string& w) { return w.find(part) != std::string::npos; });
}

// face.svg: a yellow disc in a black ring, a white eye with a black pupil, a blue patch
// hidden under a red mouth, an orange speck and a stroke too short to space dots on.
TEST(SvgImporter, PictureBecomesLayersOfEachKind) {
    const Svg::ImportResult r = Svg::ImportPicture(Svg::ReadDocument(kFixtures + "/face.svg"));
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
    const auto& layers = r.level.dataInfos;
    ASSERT_EQ(layers.size(), 5u);
    auto kind = [&](size_t i) {
        const auto& p = layers[i].paths.back();
        return std::string(p.autoDraw ? "auto" : "") + (p.fillColor ? "fill" : "line");
    };
    EXPECT_EQ(kind(0), "line");      // the traced outlines
    EXPECT_EQ(kind(1), "autoline");  // the pupil, revealed black
    EXPECT_EQ(kind(2), "fill");      // yellow
    EXPECT_EQ(kind(3), "fill");      // red
    EXPECT_EQ(kind(4), "autofill");  // the white eye, revealed white
    ASSERT_EQ(r.level.colorInfo.levelColors.size(), 2u);
    EXPECT_TRUE(Offers(r.level.colorInfo.levelColors[0], "FCEA2B"));
    EXPECT_TRUE(Offers(r.level.colorInfo.levelColors[1], "D22F27"));

    // Coloured layers carry their exact shape, the traced ones none: the yellow covers the
    // face's middle, not the paper past the ring; the white layer covers its own dots.
    EXPECT_FALSE(layers[0].region);
    EXPECT_FALSE(layers[1].region);
    ASSERT_TRUE(layers[2].region);
    ASSERT_TRUE(layers[4].region);
    const auto yellow = layers[2].region->Decode(), fourth = layers[4].region->Decode();
    EXPECT_EQ(yellow->Sample(0.0f, -0.5f), 255u);
    EXPECT_EQ(yellow->Sample(0.0f, 3.25f), 0u);
    EXPECT_EQ(yellow->Sample(3.2f, 3.2f), 0u);
    for (const auto& path : layers[4].paths)
        for (const auto& p : path.PointList())
            EXPECT_GT(fourth->Sample(p.x, p.y), 0u) << p.x << "," << p.y;

    // The ring (stroke width 2 on radius 24) fills 6.5 world units, centred, y up.
    const auto& ring = layers[0].paths[0];
    EXPECT_TRUE(ring.isClosed);
    EXPECT_EQ(ring.NumPoints() % 3, 0);
    float maxX = 0, maxY = 0;
    for (const auto& p : ring.PointList()) maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    EXPECT_NEAR(maxX, 3.25f * 24 / 25, 0.01f);
    EXPECT_NEAR(maxY, 3.25f * 24 / 25, 0.01f);
    // The short stroke stays as one dot; the pupil's dots keep inside its radius.
    ASSERT_EQ(layers[0].paths.size(), 2u);
    EXPECT_EQ(layers[0].paths[1].NumPoints(), 1);
    const float scale = 6.5f / 50, pupilX = (28 - 36) * scale, pupilY = (36 - 32) * scale;
    for (const auto& path : layers[1].paths)
        for (const auto& p : path.CalculateEvenlySpacedPoints(0.1f, 1.0f))
            EXPECT_LE(std::hypot(p.x - pupilX, p.y - pupilY), 2 * scale - 0.09f);

    EXPECT_TRUE(HasWarning(r, "<path> #1 in group \"line\": stroke of length 0.026 is too short"));
    EXPECT_TRUE(HasWarning(r, "<circle> #2 in group \"color\": region of area 0.002 is too small"));
    EXPECT_TRUE(HasWarning(r, "<rect> #1 in group \"color\": region is hidden almost entirely"));
    EXPECT_EQ(r.warnings.size(), 3u);
    EXPECT_GT(r.fillDots, 200);
}

TEST(SvgImporter, FillDotsSitOnTheLatticeInsideTheirRegion) {
    const Svg::ImportResult r = Svg::ImportPicture(Svg::ReadDocument(kFixtures + "/face.svg"));
    ASSERT_TRUE(r.ok);
    const float scale = 6.5f / 50;
    int dots = 0;
    for (const auto& path : r.level.dataInfos[3].paths) {  // the red mouth
        EXPECT_FALSE(path.isClosed);
        for (const auto& p : path.CalculateEvenlySpacedPoints(0.25f, 1.0f)) {
            ++dots;
            // std::remainder gives the signed distance to the nearest multiple, so a dot at 0.249
            // yields -0.001 and passes, where fmod would yield 0.249.
            EXPECT_NEAR(std::remainder(p.x, 0.25f), 0.0f, 0.002f);
            EXPECT_NEAR(std::remainder(p.y, 0.25f), 0.0f, 0.002f);
            // Inside the 14 x 6 rectangle centred at (36, 52), less a fill dot's reach.
            EXPECT_LE(std::abs(p.x), 7 * scale);
            // The mouth's centre is at y = -16 * 0.13 = -2.08 and its half height is 0.39, so dots
            // must fall between -2.47 and -1.69. The lattice rows in that range are -2.25, -2 and
            // -1.75.
            EXPECT_LE(std::abs(p.y - (36 - 52) * scale), 3 * scale);
        }
    }
    EXPECT_GE(dots, 6);
}

// Colour painted over the line work draws above it; a thin coloured line is painted along its
// centre line instead of being hatched.
TEST(SvgImporter, ColourOverTheLineWorkComesFirst) {
    const char* svg = R"x(<svg viewBox="0 0 20 20"><g id="color">
        <circle cx="10" cy="10" r="8" fill="#fcea2b"/></g>
      <g id="line"><circle cx="10" cy="10" r="8" fill="none" stroke="#000" stroke-width="0.5"/>
        <line x1="4" y1="10" x2="16" y2="10" stroke="#000" stroke-width="0.5"/></g>
      <g id="color-foreground"><line x1="4" y1="10" x2="16" y2="10" stroke="#ea5a47" stroke-width="0.4"/></g>
      </svg>)x";
    const Svg::ImportResult r = Svg::ImportPicture(Svg::ParseDocument(svg, "t.svg"));
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
    const auto& layers = r.level.dataInfos;
    ASSERT_EQ(layers.size(), 3u);
    ASSERT_EQ(layers[0].paths.size(), 1u);
    const auto& line = layers[0].paths[0];
    // fillColor without autoDraw marks a line the player paints. Its four points are a single
    // cubic segment, so the stroke was kept whole instead of being cut into hatch rows.
    EXPECT_TRUE(line.fillColor);
    EXPECT_FALSE(line.autoDraw);
    EXPECT_EQ(line.NumPoints(), 4);
    // The stroke lies at y = 10, the middle of a 20-unit view box, which is world y 0.
    EXPECT_NEAR(line[0].y, 0.0f, 1e-3f);
    EXPECT_NEAR(line[3].y, 0.0f, 1e-3f);
    EXPECT_FALSE(layers[1].paths[0].fillColor);  // the outline
    EXPECT_TRUE(layers[2].paths[0].fillColor);   // the disc
    ASSERT_EQ(r.level.colorInfo.levelColors.size(), 2u);
    EXPECT_TRUE(Offers(r.level.colorInfo.levelColors[0], "EA5A47"));
    EXPECT_TRUE(Offers(r.level.colorInfo.levelColors[1], "FCEA2B"));
}

// Line work under colour painted over it would be traced and then vanish under the paint:
// the outline keeps what shows of it, a covered stretch cut out of its path, a covered path
// left out; the rest of the line work is traced as it stands.
TEST(SvgImporter, LineWorkUnderColourIsNotTraced) {
    struct Case {
        const char* name;
        float redTo;  // the red line over the black one runs from x 4 to here
    };
    for (const Case c : {Case{"covered whole", 16.0f}, Case{"covered on its left half", 10.0f}}) {
        SCOPED_TRACE(c.name);
        const std::string svg = std::string(R"x(<svg viewBox="0 0 20 20"><g id="color">
        <circle cx="10" cy="10" r="8" fill="#fcea2b"/></g>
      <g id="line"><circle cx="10" cy="10" r="8" fill="none" stroke="#000" stroke-width="0.5"/>
        <line x1="4" y1="10" x2="16" y2="10" stroke="#000" stroke-width="0.5"/></g>
      <g id="color-foreground"><line x1="4" y1="10" x2=")x") +
                                std::to_string(c.redTo) +
                                R"x(" y2="10" stroke="#ea5a47" stroke-width="0.6"/></g></svg>)x";
        const Svg::ImportResult r = Svg::ImportPicture(Svg::ParseDocument(svg, "t.svg"));
        ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
        const auto& layers = r.level.dataInfos;
        ASSERT_EQ(layers.size(), 3u);
        ASSERT_TRUE(layers[0].region);  // the red line, drawn above the outline
        const auto decoded = layers[0].region->Decode();
        const Engine::RegionMask& red = *decoded;
        int ring = 0, middle = 0;
        for (const auto& path : layers[1].paths) {
            EXPECT_FALSE(path.fillColor);
            std::vector<Engine::Vec2> dots;
            path.CalculateEvenlySpacedPoints(0.1f, 1.0f, dots, nullptr);
            for (const Engine::Vec2 d : dots) {
                EXPECT_EQ(red.Sample(d.x, d.y), 0u) << d.x << ", " << d.y;
                (std::hypot(d.x, d.y) > 2.5f ? ring : middle)++;
            }
        }
        EXPECT_GT(ring, 150);  // the ring is traced whole
        // The world spans 16.5 picture units over 6.5: the black line's uncovered right part.
        const float shown = (16.0f - c.redTo) * 6.5f / 16.5f;
        EXPECT_NEAR(middle, shown / 0.1f, 3.0f);
    }
}

// A stroke that starts on another (the cloud's top left, the star's tip) would put its
// first guide dot beside the other's dot; the later path gives way, the first keeps its end.
TEST(SvgImporter, PathsMeetingEndToSideKeepTheirDotsApart) {
    const char* text = R"(<svg viewBox="0 0 40 40" xmlns="http://www.w3.org/2000/svg">
  <rect x="5" y="5" width="30" height="30" fill="#FCEA2B"/>
  <g id="line">
    <path d="M5 20 H35" fill="none" stroke="#000" stroke-width="1"/>
    <path d="M20 20 V35" fill="none" stroke="#000" stroke-width="1"/>
    <path d="M5 5 H35 V35 H5 Z" fill="none" stroke="#000" stroke-width="1"/>
  </g>
</svg>)";
    const Svg::ImportSettings settings;
    const Svg::ImportResult r = Svg::ImportPicture(Svg::ParseDocument(text, "meet.svg"), settings);
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
    const auto& paths = r.level.dataInfos[0].paths;
    ASSERT_EQ(paths.size(), 3u);
    std::vector<std::vector<Engine::Vec2>> dots;
    for (const auto& p : paths)
        dots.push_back(
            p.CalculateEvenlySpacedPoints(static_cast<float>(settings.outlineSpacing), 1));
    // Each path's first and last dots are compared with all the dots of the other paths, and half
    // the outline spacing is the least distance allowed.
    const float half = static_cast<float>(settings.outlineSpacing) / 2;
    for (size_t i = 0; i < dots.size(); ++i)
        for (const Engine::Vec2 end : {dots[i].front(), dots[i].back()})
            for (size_t k = 0; k < dots.size(); ++k) {
                // A path is not compared with itself, since its own end dot would be at distance
                // 0.
                if (k == i) continue;
                for (const Engine::Vec2 d : dots[k])
                    EXPECT_GE(std::hypot(d.x - end.x, d.y - end.y), half)
                        << "path " << i << " end " << end.x << "," << end.y;
            }
    // Trimming only shortens: the crossbar still spans nearly the whole square.
    float lo = 1e9f, hi = -1e9f;
    for (const auto& path : dots)
        for (const auto& d : path) lo = std::min(lo, d.x), hi = std::max(hi, d.x);
    EXPECT_GT(hi - lo, 6.0f);
}

TEST(SvgImporter, PicturesThatCannotBeLevelsSayWhy) {
    const struct {
        const char* svg;
        const char* error;
    } cases[] = {
        {R"x(<svg viewBox="0 0 9 9"/>)x", "the picture draws nothing"},
        {R"x(<svg viewBox="0 0 9 9"><g id="color"><circle cx="4" cy="4" r="3" fill="#f00"/></g></svg>)x",
         "the picture has no black outline strokes to trace"},
        {R"x(<svg viewBox="0 0 9 9"><g id="line"><circle cx="4" cy="4" r="3" fill="none" stroke="#000"/></g></svg>)x",
         "the picture has no colour region to paint"},
        // Its one black line lies wholly under a red line painted over it.
        {R"x(<svg viewBox="0 0 9 9"><g id="line"><path d="M1 4h7" stroke="#000"/></g><g id="color-foreground"><path d="M1 4h7" stroke="#f00" stroke-width="1.4"/></g></svg>)x",
         "every black outline stroke lies under colour painted over it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.svg);
        const Svg::ImportResult r = Svg::ImportPicture(Svg::ParseDocument(c.svg, "t.svg"));
        EXPECT_FALSE(r.ok);
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_EQ(r.errors[0], c.error);
    }
    // Thirteen colours of separate regions are more fill layers than a level holds.
    std::string many = R"x(<svg viewBox="0 0 90 9"><g id="color">)x";
    for (int i = 0; i < 13; ++i)
        many += "<rect x=\"" + std::to_string(i * 6) +
                "\" y=\"0\" width=\"5\" height=\"5\" fill=\"#" + std::to_string(100000 + i * 11) +
                "\"/>";
    many += R"x(</g><g id="line"><path d="M0 0h80" stroke="#000"/></g></svg>)x";
    const Svg::ImportResult r = Svg::ImportPicture(Svg::ParseDocument(many, "t.svg"));
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0], "the picture has 13 colours to paint; a level holds at most 12");
}

TEST(SvgHatch, RowsSweepBackAndForthOnTheLattice) {
    Svg::Mask square(2.0, 0.025);
    Svg::SubPath box;
    // Ten points make three cubic segments for the bottom, right and top sides, with both controls
    // of each placed on its end point so that it stays straight. The left side has no points of
    // its own and comes from closed.
    box.points = {{-0.6, -0.3}, {0.6, -0.3}, {0.6, -0.3}, {0.6, -0.3}, {0.6, 0.3},
                  {0.6, 0.3},   {0.6, 0.3},  {-0.6, 0.3}, {-0.6, 0.3}, {-0.6, 0.3}};
    box.closed = true;
    square.Fill({box}, Svg::FillRule::NonZero);
    const auto lines = Svg::HatchLines(square, 0.25, 0.0);
    ASSERT_EQ(lines.size(), 3u);  // rows at y = 0.25, 0, -0.25, top first
    EXPECT_EQ(lines[0].front(), (Svg::Point{-0.5, 0.25}));
    EXPECT_EQ(lines[0].back(), (Svg::Point{0.5, 0.25}));
    EXPECT_EQ(lines[1].front(), (Svg::Point{0.5, 0.0}));  // the next row runs back
    EXPECT_EQ(lines[2].front(), (Svg::Point{-0.5, -0.25}));
    // Multiples of 0.25 inside the box give columns from -0.5 to 0.5 and rows from -0.25 to 0.25,
    // so 5 * 3 = 15 dots.
    EXPECT_EQ(Svg::HatchDots(lines, 0.25), 15);
}

TEST(SvgLevelText, CompactStableAndReadable) {
    EXPECT_EQ(Svg::FormatCoordinate(1.5), "1.5");
    // Rounding to three decimals would leave "-0.000" here; the sign has to go along with the
    // trailing zeros.
    EXPECT_EQ(Svg::FormatCoordinate(-0.0004), "0");
    EXPECT_EQ(Svg::FormatCoordinate(2.0), "2");
    EXPECT_EQ(Svg::FormatCoordinate(-1.23456), "-1.235");
    const Svg::ImportResult r = Svg::ImportPicture(Svg::ReadDocument(kFixtures + "/face.svg"));
    ASSERT_TRUE(r.ok);
    const std::string text = Svg::LevelText(r.level, "Face");
    // Writing the same level twice must give identical text, so importing again does not change
    // files needlessly.
    EXPECT_EQ(text, Svg::LevelText(r.level, "Face"));
    std::vector<Data::LevelFault> faults;
    // The text is read back by the game's own level parser, so a format that only the writer
    // understands would fail here.
    const auto level = Data::LevelFile::Parse(text, "face.json", faults);
    ASSERT_TRUE(level) << (faults.empty() ? "" : faults[0].Line());
    EXPECT_EQ(level->dataInfos.size(), r.level.dataInfos.size());
    // One path per line: every path line holds its whole point list.
    std::istringstream lines(text);
    int pathLines = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"points\"") != std::string::npos) {
            ++pathLines;
            // "]]}" closes the last point, the point list and the path object; finding it on the
            // line that opens "points" shows that the list was not wrapped.
            EXPECT_NE(line.find("]]}"), std::string::npos) << line;
        }
    EXPECT_GT(pathLines, 20);
}

Data::Oklab::Lch LchOf(Svg::Rgb c) {
    return Data::Oklab::ToLch(
        Data::Oklab::FromColor({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f}));
}

TEST(SvgPalette, OffersDifferInHueAndLightnessAndKeepFromNeighbours) {
    // Yellow, light grey, dark grey, navy, the milk's tan, pale skin: greys and the lightest
    // and darkest colours are where a rule runs out of room.
    const std::vector<Svg::Rgb> owns{{0xFC, 0xEA, 0x2B}, {0xD0, 0xCF, 0xCE}, {0x3F, 0x3F, 0x3F},
                                     {0x12, 0x34, 0x56}, {0xA5, 0x79, 0x39}, {0xFA, 0xDC, 0xBC}};
    const std::vector<Svg::Rgb> neighbours{{0, 0, 0}, {0x61, 0xB2, 0xE4}, {0xD2, 0x2F, 0x27}};
    for (unsigned seed = 1; seed <= 20; ++seed)
        for (const Svg::Rgb own : owns) {
            SCOPED_TRACE(own.Hex() + " seed " + std::to_string(seed));
            std::mt19937 random(seed), again(seed);
            auto set = Svg::ColourSet(own, neighbours, random);
            EXPECT_EQ(set, Svg::ColourSet(own, neighbours, again));
            const auto at = std::find(set.begin(), set.end(), own);
            ASSERT_NE(at, set.end());
            std::iter_swap(set.begin(), at);
            const Data::Oklab::Lch a = LchOf(set[1]), b = LchOf(set[2]);
            EXPECT_GE(Data::Oklab::HueGap(a.h, b.h), 60.0) << set[1].Hex() << " " << set[2].Hex();
            EXPECT_GE(std::abs(a.L - b.L), 0.2) << set[1].Hex() << " " << set[2].Hex();
            for (const Svg::Rgb offer : {set[1], set[2]}) {
                const Data::Oklab::Lch c = LchOf(offer);
                EXPECT_GE(c.C, c.L > 0.85 ? 0.04 : 0.07) << offer.Hex() << " is dull";
                const Data::Oklab::Lab o = Data::Oklab::FromLch(c);
                for (const Svg::Rgb n : neighbours) {
                    const Data::Oklab::Lab m = Data::Oklab::FromLch(LchOf(n));
                    EXPECT_GE(std::hypot(o.L - m.L, o.a - m.a, o.b - m.b), 0.08)
                        << offer.Hex() << " beside " << n.Hex();
                }
            }
        }
}

TEST(SvgPalette, OklabRoundTripsAndKeepsToTheGamut) {
    for (const Engine::Color c : {Engine::Color{1, 0, 0, 1}, Engine::Color{0.2f, 0.6f, 0.9f, 1},
                                  Engine::Color{0, 0, 0, 1}, Engine::Color{1, 1, 1, 1}}) {
        const Engine::Color back = Data::Oklab::ToColor(Data::Oklab::FromColor(c));
        EXPECT_NEAR(back.r, c.r, 1e-3);
        EXPECT_NEAR(back.g, c.g, 1e-3);
        EXPECT_NEAR(back.b, c.b, 1e-3);
    }
    // Far beyond sRGB: chroma gives way, lightness stays.
    const Engine::Color vivid = Data::Oklab::ToColor(Data::Oklab::FromLch({0.7, 0.4, 250}));
    EXPECT_NEAR(Data::Oklab::FromColor(vivid).L, 0.7, 0.01);
    // A shade carries the band's difference: the art's own pair comes back exactly.
    const Engine::Color base{0.57f, 0.83f, 0.96f, 1}, band{0.38f, 0.70f, 0.89f, 1};
    const Engine::Color same = Data::Oklab::Shade(base, base, band);
    EXPECT_NEAR(same.r, band.r, 2e-3);
    EXPECT_NEAR(same.b, band.b, 2e-3);
    EXPECT_LT(Data::Oklab::FromColor(Data::Oklab::Shade({0.9f, 0.3f, 0.3f, 1}, base, band)).L,
              Data::Oklab::FromColor({0.9f, 0.3f, 0.3f, 1}).L);
}

TEST(SvgImportCommand, WritesLevelsIconsAndCatalogueAndLeavesOutFailures) {
    const fs::path out = fs::path(INKDOTS_OUTPUT_DIR) / "import-svg";
    // Files from an earlier run would let the existence checks below pass without the command
    // writing anything.
    fs::remove_all(out);
    std::ostringstream stdoutText, stderrText;
    Tools::Context context{stdoutText, stderrText, ""};
    const int code = Tools::ImportSvgCommand(
        {kFixtures + "/face.svg", kFixtures + "/broken.svg", "--out", out.string()}, context);
    // A picture that fails is reported and left out, but the command still succeeds because
    // another one converted.
    EXPECT_EQ(code, Tools::kOk);
    EXPECT_EQ(stdoutText.str(), "import-svg: 1 of 2 pictures converted into " + out.string() +
                                    " (3 warnings); left out: broken\n");
    EXPECT_NE(stderrText.str().find("error: " + kFixtures +
                                    "/broken.svg: <text> #1 in group \"line\": element <text> "
                                    "is not handled\n"),
              std::string::npos)
        << stderrText.str();
    EXPECT_TRUE(fs::exists(out / "face.png"));
    std::vector<std::string> entries;
    std::vector<Data::LevelFault> faults;
    entries = Data::LevelCatalogue::ReadList((out / "catalogue.json").string(), faults);
    // The broken picture must not be listed, or the catalogue would name a level file that was
    // never written.
    EXPECT_EQ(entries, std::vector<std::string>{"face.json"});
    const auto level = Data::LevelFile::Load((out / "face.json").string(), faults);
    ASSERT_TRUE(level);
    // The icon is stored relative to the content folder, under levels/, and not as the path in the
    // output folder.
    EXPECT_EQ(level->icon, "levels/face.png");
    EXPECT_TRUE(faults.empty());

    // Wrong arguments are refused before anything is read.
    std::ostringstream quiet, err;
    Tools::Context bad{quiet, err, ""};
    EXPECT_EQ(Tools::ImportSvgCommand({kFixtures + "/face.svg"}, bad), Tools::kBadArguments);
    // Only the start of the text is compared, which leaves room for more output after the first
    // line.
    EXPECT_EQ(err.str().rfind("inkdots-author: import-svg: no --out folder\n", 0), 0u);
}

}  // namespace
