/*
 * Draws a catalogue's levels into contact sheets or, given a spill list, measures how much of each
 * finished level lies outside its source SVG. SheetCommand reads the options for both jobs and
 * hands over to SpillReport before it checks any sheet option. A sheet is a grid of cells, each
 * with two square tiles side by side above a label; pictures are rendered at twice the tile size
 * and shrunk by Paste. A level that does not load keeps its cell, in red, so the numbering stays
 * that of the catalogue. Spill runs skip what they cannot measure and fail if nothing is left.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <map>
#include <memory>
#include <ostream>

#include "level/data/LevelFile.h"
#include "level/palette/HtmlColor.h"
#include "level/picture/PictureRender.h"
#include "platform/render/Png.h"
#include "platform/text.h"
#include "tools/ImportSvgCommand.h"
#include "tools/pack/Drawing.h"
#include "tools/svg/Document.h"
#include "tools/svg/DotPicture.h"
#include "tools/svg/Geometry.h"
#include "tools/svg/PictureImporter.h"
#include "tools/svg/Spill.h"

namespace Tools {

const char* const kSheetUsage =
    "  sheet DIR --out FILE.png [--first N] [--count N] [--tile PX] [--columns N]\n"
    "        [--per-page N] [--offers on]\n"
    "      draw the catalogue's levels in DIR as the player sees them finished, each beside\n"
    "      its reference picture and over its number and file, into one PNG (from level\n"
    "      --first, --count levels); with --per-page, into pages FILE-1.png, FILE-2.png...\n"
    "      of N levels each; with --offers on, each level's picture from its vectors twice\n"
    "      instead, every region painted with its second offered colour, then its third\n"
    "  sheet DIR --spill-list TSV --svg-dir DIR [--fill-size D] [--masks off]\n"
    "      measure instead: for each level, the percent of its finished picture that lies\n"
    "      outside what its original SVG paints (fill dots D units across, default 0.5;\n"
    "      --masks off leaves the regions' shapes out); prints each, the mean and the worst\n";

namespace {

// For each fill layer, the `which`-th (0 or 1) of its offered colours other than the art's.
std::vector<Engine::Color> OfferedColours(const Data::LevelDataInfo& level, int which) {
    // The colour lists set the number of layers. The art's colour of a layer is read from the
    // shapes, leaving out base shapes and layers beyond the lists; if several shapes share a
    // layer, the last one counts.
    const auto& lists = level.colorInfo.levelColors;
    std::vector<Engine::Color> own(lists.size());
    for (const auto& shape : level.picture->shapes)
        if (shape.fillLayer >= 0 && !shape.base &&
            static_cast<size_t>(shape.fillLayer) < own.size())
            own[static_cast<size_t>(shape.fillLayer)] = shape.colour;
    std::vector<Engine::Color> out;
    for (size_t i = 0; i < lists.size(); ++i) {
        std::vector<Engine::Color> others;
        // Compared as hex text, so colours that differ by less than the hex form can show count as
        // the same.
        for (const Engine::Color& c : lists[i].colors)
            if (!(Data::HtmlColor::ToHex(c) == Data::HtmlColor::ToHex(own[i]))) others.push_back(c);
        // A short list repeats its last other colour. With own, B and C offered, which 0 gives B
        // and 1 gives C; with only own and B both give B; with nothing else offered the layer
        // keeps the art's colour.
        out.push_back(others.empty()
                          ? own[i]
                          : others[std::min(others.size() - 1, static_cast<size_t>(which))]);
    }
    return out;
}

namespace fs = std::filesystem;

// Pastes `from` into `to` at (x, y), scaled to `side` pixels by box filtering.
void Paste(const Engine::Image& from, Engine::Image& to, int x, int y, int side) {
    // An empty image leaves the tile as the caller painted it.
    if (from.Empty()) return;
    for (int ty = 0; ty < side; ++ty)
        for (int tx = 0; tx < side; ++tx) {
            // The source pixels under one tile pixel, never fewer than one, so that an enlarged
            // picture has no empty box to divide by. A 320 pixel source on a 160 pixel tile gives
            // pixel 5 the columns 10 and 11; a 100 pixel source gives pixel 2 the range 1 to
            // max(2, 1) = 2. Width and height scale separately, so a source that is not square is
            // stretched.
            const int sx0 = tx * from.width / side,
                      sx1 = std::max(sx0 + 1, (tx + 1) * from.width / side);
            const int sy0 = ty * from.height / side,
                      sy1 = std::max(sy0 + 1, (ty + 1) * from.height / side);
            float sum[4] = {0, 0, 0, 0};
            int n = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx, ++n)
                    for (int k = 0; k < 4; ++k) sum[k] += from.At(sx, sy)[k];
            uint8_t* p = to.At(x + tx, y + ty);
            // Colour and alpha are averaged apart and then blended over white. A mean of 100 at
            // half alpha gives 50 + 127.5, stored as 178.
            const float a = sum[3] / n / 255.0f;  // onto the white tile
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<uint8_t>(std::lround(sum[k] / n * a + 255 * (1 - a)));
            p[3] = 255;
        }
}

// The strip under each cell that names the level.
constexpr int kLabelHeight = 18;

// "sheet.png", page 2 -> "sheet-2.png".
std::string PagePath(const std::string& out, int page) {
    const fs::path p(out);
    return (p.parent_path() /
            (p.stem().string() + "-" + std::to_string(page) + p.extension().string()))
        .string();
}

}  // namespace

// The spill of every level of `dir` against the pictures of the list it was imported from.
int SpillReport(const Arguments& a, Context& context) {
    // Inside Tools the plain name Picture is this list entry, with a name and an SVG path. The
    // renderer's namespace of the same name has to be written ::Picture, as SheetCommand does.
    std::vector<Picture> pictures;
    std::string error;
    // The first error wins: later checks run only while error is empty, and all of them end in the
    // one report below.
    if (a.positional.size() != 1) error = "give one level folder";
    if (error.empty())
        ReadList(a.Option("spill-list", ""), a.Option("svg-dir", "."), pictures, error);
    Svg::SpillLooks looks;
    const std::string masks = a.Option("masks", "on");
    looks.masks = masks == "on";
    if (error.empty() && masks != "on" && masks != "off") error = "--masks takes on or off";
    const std::string size = a.Option("fill-size", "0.5");
    // strtof leaves end at the start when there is no number, and before any trailing text, as in
    // "0.5mm". Writing !(x > 0) also refuses NaN, for which a plain x <= 0 would be false.
    char* end = nullptr;
    looks.fillSize = std::strtof(size.c_str(), &end);
    if (error.empty() &&
        (end == size.c_str() || *end != '\0' || !(looks.fillSize > 0.0f) || looks.fillSize > 2.0f))
        error = "--fill-size takes a dot diameter above 0 and at most 2 units";
    if (!error.empty()) {
        context.err << "inkdots-author: sheet: " << error << "\nusage:\n" << kSheetUsage;
        return kBadArguments;
    }
    std::map<std::string, std::string> svgBySlug;
    // Keyed by the slug of the picture's name, which has to equal the stem of the level's file
    // name for the two to meet. If two names give the same slug, emplace keeps the first.
    for (const Picture& p : pictures) svgBySlug.emplace(Slug(p.name), p.svg);
    const std::string dir = a.positional[0];
    std::vector<Data::LevelFault> faults;
    const std::vector<std::string> files = Data::LevelCatalogue::ReadList(
        (fs::path(dir) / Data::LevelCatalogue::kFileName).string(), faults);
    double sum = 0.0, worst = 0.0;
    std::string worstName;
    int measured = 0;
    for (const std::string& file : files) {
        const std::string slug = fs::path(file).stem().string();
        const auto svg = svgBySlug.find(slug);
        std::vector<Data::LevelFault> levelFaults;
        const auto level = Data::LevelFile::Load((fs::path(dir) / file).string(), levelFaults);
        // Both lookups are tested together and the message tells which failed. The level is
        // skipped and does not enter the mean.
        if (svg == svgBySlug.end() || !level) {
            context.err << "inkdots-author: sheet: " << file << ": "
                        << (level ? "not in the list" : "does not load") << "; not measured\n";
            continue;
        }
        Svg::ImportResult original;
        try {
            // The SVG is imported afresh because the level is judged against the area the original
            // paints, which this result carries. An unreadable SVG costs only its own level.
            original = Svg::ImportPicture(Svg::ReadDocument(svg->second));
        } catch (const Svg::GeometryError& e) {
            context.err << "inkdots-author: sheet: " << e.what << "\n";
            continue;
        }
        // Without a painted area there is nothing to measure against, so the level is not counted
        // either.
        if (!original.painted) continue;
        const double spill = Svg::SpillPercent(*level, *original.painted, looks);
        context.out << slug << "\t" << std::fixed << std::setprecision(2) << spill << "\n";
        sum += spill;
        ++measured;
        // The comma keeps both assignments under the one if, so the name always belongs to the
        // figure.
        if (spill > worst) worst = spill, worstName = slug;
    }
    // Also keeps the mean below from dividing by zero.
    if (measured == 0) {
        context.err << "inkdots-author: sheet: no level of " << dir << " could be measured\n";
        return kBadFile;
    }
    context.out << "spill over " << measured << " levels: mean " << std::fixed
                << std::setprecision(2) << sum / measured << "%, worst " << worst << "% ("
                << worstName << ")\n";
    return kOk;
}

// Lays out the chosen levels page by page, writing each page before the next begins. Faults in
// single levels or icons do not stop the drawing; a page that cannot be written does, and pages
// already written stay on disk.
int SheetCommand(const std::vector<std::string>& args, Context& context) {
    const Arguments a =
        Arguments::Read(args, {"out", "first", "count", "tile", "columns", "per-page", "spill-list",
                               "svg-dir", "fill-size", "masks", "offers"});
    // The spill report runs only if the arguments were read without error; otherwise the error is
    // reported below.
    if (a.error.empty() && !a.Option("spill-list", "").empty()) return SpillReport(a, context);
    const bool offers = a.Option("offers", "off") == "on";
    int first = 1, count = 0, tile = 160, columns = 6, perPage = 0;
    std::string error = a.error;
    if (error.empty() && a.positional.size() != 1) error = "give one level folder";
    if (error.empty() && a.Option("out", "").empty()) error = "no --out file";
    // A count of 0 means all levels from first on, and a per-page of 0 means a single sheet under
    // the plain --out name.
    if (error.empty() && (!ReadIndex(a.Option("first", "1"), 1, 100000, first) ||
                          !ReadIndex(a.Option("count", "0"), 0, 100000, count) ||
                          !ReadIndex(a.Option("tile", "160"), 32, 1024, tile) ||
                          !ReadIndex(a.Option("columns", "6"), 1, 64, columns) ||
                          !ReadIndex(a.Option("per-page", "0"), 0, 100000, perPage)))
        error =
            "--first, --count, --tile, --columns and --per-page take whole numbers "
            "(tile 32 to 1024 pixels, columns 1 to 64)";
    if (!error.empty()) {
        context.err << "inkdots-author: sheet: " << error << "\nusage:\n" << kSheetUsage;
        return kBadArguments;
    }
    const std::string dir = a.positional[0], out = a.Option("out", "");
    // A trailing slash leaves the path without a file name, and its parent would then be the level
    // folder itself. Dropping it turns "content/levels/" into "content/levels", whose parent
    // "content" is where the icons are looked up.
    fs::path base = fs::path(dir).lexically_normal();
    if (!base.has_filename()) base = base.parent_path();
    std::vector<Data::LevelFault> faults;
    const Data::LevelData data = Data::LevelCatalogue::Load(dir, 0, &faults);
    const int total = static_cast<int>(data.lvDataList.size());
    // Clamped so that a first past the end shows nothing instead of counting below zero. With 30
    // levels, --first 25 and --count 10, from is 24 and shown is min(10, 6) = 6.
    const int from = std::min(first - 1, total);
    const int shown = count > 0 ? std::min(count, total - from) : total - from;
    if (shown <= 0) {
        context.err << "inkdots-author: sheet: " << dir << " lists no level to show\n";
        return kBadFile;
    }
    // Read for the file names alone, which go into the labels. Faults found here join those of the
    // load and count towards the exit code.
    const std::vector<std::string> files = Data::LevelCatalogue::ReadList(
        (fs::path(dir) / Data::LevelCatalogue::kFileName).string(), faults);
    const std::unique_ptr<Engine::TextRenderer> fonts = Engine::MakeFontRenderer();
    Engine::TextRenderer* text = fonts.get();
    const int gap = 6;
    // At the default tile of 160 a cell is 326 by 178 pixels, label strip included.
    const int cellW = 2 * tile + gap, cellH = tile + kLabelHeight;
    const int pageSize = perPage > 0 ? perPage : shown;
    const Pack::Rgb grey = {200, 200, 200}, white = {255, 255, 255}, red = {230, 60, 60},
                    ink = {50, 50, 60};
    for (int pageFirst = 0, page = 1; pageFirst < shown; pageFirst += pageSize, ++page) {
        const int onPage = std::min(pageSize, shown - pageFirst);
        // A page with fewer levels than columns is made narrower, and the row count is rounded up.
        // 14 levels in 6 columns take (14 + 5) / 6 = 3 rows, and with default tiles the sheet is 6
        // * 326 + 7 * 6 = 1998 pixels wide.
        const int cols = std::min(columns, onPage);
        const int rows = (onPage + cols - 1) / cols;
        Engine::Image sheet(cols * cellW + (cols + 1) * gap, rows * cellH + (rows + 1) * gap);
        Pack::FillBox(sheet, 0, 0, sheet.width, sheet.height, grey);
        for (int k = 0; k < onPage; ++k) {
            const int n = pageFirst + k;
            const int x = gap + (k % cols) * (cellW + gap), y = gap + (k / cols) * (cellH + gap);
            const size_t index = static_cast<size_t>(from + n);
            const auto& level = data.lvDataList[index];
            Pack::FillBox(sheet, x, y, cellW, cellH, level ? white : red);
            // The number is the level's place in the catalogue counted from 1, so it runs on
            // across pages and can be given back as --first.
            std::string label = std::to_string(from + n + 1);
            if (index < files.size()) label += "  " + fs::path(files[index]).stem().string();
            Pack::DrawLabel(sheet, text, label, 13, x + 4, y + tile + 1, ink);
            if (!level) continue;
            if (offers) {
                // Offers need the vectors, so a level without them keeps its white cell and label.
                if (!level->picture) continue;
                for (int offer = 0; offer < 2; ++offer)
                    Paste(
                        ::Picture::Render(*level->picture, tile * 2, OfferedColours(*level, offer)),
                        sheet, x + offer * (tile + gap), y, tile);
                continue;
            }
            // Drawn at twice the tile size so that Paste averages blocks of 2 by 2 pixels, which
            // smooths the edges.
            Paste(Svg::RenderFinishedLevel(*level, tile * 2), sheet, x, y, tile);
            if (level->icon.empty()) continue;
            // The icon name is content-relative; the level folder sits in the content folder.
            for (const fs::path& icon :
                 {base.parent_path() / level->icon, base / fs::path(level->icon).filename()}) {
                // The error_code form does not throw, so a location that cannot be examined is
                // passed over like one that is not there.
                std::error_code missing;
                if (!fs::exists(icon, missing)) continue;
                try {
                    Paste(Engine::ReadPngFile(icon.string()), sheet, x + tile + gap, y, tile);
                } catch (const Engine::PngError& e) {
                    context.err << "inkdots-author: sheet: " << e.what() << "\n";
                }
                // The first location that exists settles the search, even if its PNG could not be
                // read; the right tile then stays white.
                break;
            }
        }
        const std::string path = perPage > 0 ? PagePath(out, page) : out;
        try {
            Engine::WritePngFile(path, sheet);
        } catch (const Engine::PngError& e) {
            context.err << "inkdots-author: sheet: " << e.what() << "\n";
            return kBadFile;
        }
    }
    // Faults of the catalogue were logged as it loaded; their levels show as red tiles.
    context.out << "sheet: " << shown << " level" << (shown == 1 ? "" : "s") << " of " << dir
                << " drawn into ";
    // Rounded up, so 45 levels at 20 a page make 64 / 20 = 3 pages. Zero stands for a sheet that
    // is not paged.
    const int pages = perPage > 0 ? (shown + perPage - 1) / perPage : 0;
    if (pages == 0)
        context.out << out;
    else if (pages == 1)
        context.out << PagePath(out, 1);
    else
        context.out << pages << " pages, " << PagePath(out, 1) << " to " << PagePath(out, pages);
    context.out << "\n";
    // The sheet is written even when the catalogue has faults, and the exit code still reports
    // them.
    return faults.empty() ? kOk : kBadFile;
}

}  // namespace Tools
