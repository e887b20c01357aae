// plot: the difficulty of every level of a catalogue, as a bar chart for people to look at.
#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "level/data/LevelFile.h"
#include "platform/render/Png.h"
#include "platform/text.h"
#include "tools/Command.h"
#include "tools/pack/Difficulty.h"
#include "tools/pack/Drawing.h"

namespace Tools {

const char* const kPlotUsage =
    "  plot DIR --out FILE.png [--width PX] [--height PX]\n"
    "      draw the difficulty of each level of the catalogue in DIR, in level order, one\n"
    "      bar per level coloured by its number of regions (scored anew where a level has no\n"
    "      difficulty)\n";

namespace {

using Pack::Rgb;

// Bar colours by region count: 1, 2, ... 6 or more.
constexpr Rgb kRegionColors[] = {{255, 214, 102}, {250, 160, 60}, {232, 98, 62},
                                 {196, 52, 98},   {128, 56, 150}, {48, 60, 140}};
constexpr Rgb kInk = {50, 50, 60}, kGrid = {225, 225, 232}, kPaper = {255, 255, 255};

// Clamps before indexing, so the table is never read outside its six entries: 0 regions takes the
// first colour, 3 the third and 9 the last.
Rgb RegionColor(int regions) {
    return kRegionColors[std::clamp(regions, 1, 6) - 1];
}

}  // namespace

// Loads a catalogue, reduces each level to a bar, picks a scale from the tallest one and draws
// grid, bars, ticks and legend into a single PNG. Faulty levels do not stop the drawing, but they
// do change the exit code.
int PlotCommand(const std::vector<std::string>& args, Context& context) {
    const Arguments a = Arguments::Read(args, {"out", "width", "height"});
    int width = 960, height = 360;
    // Holds the first problem found; each later test runs only while it is empty, so one message
    // is printed even when several arguments are wrong.
    std::string error = a.error;
    if (error.empty() && a.positional.size() != 1) error = "give one level folder";
    if (error.empty() && a.Option("out", "").empty()) error = "no --out file";
    if (error.empty() && (!ReadIndex(a.Option("width", "960"), 320, 8192, width) ||
                          !ReadIndex(a.Option("height", "360"), 200, 8192, height)))
        error = "--width and --height take whole numbers of pixels (320 and 200 at least)";
    if (!error.empty()) {
        context.err << "inkdots-author: plot: " << error << "\nusage:\n" << kPlotUsage;
        return kBadArguments;
    }
    std::vector<Data::LevelFault> faults;
    const Data::LevelData data = Data::LevelCatalogue::Load(a.positional[0], 0, &faults);
    struct Bar {
        float difficulty = 0.0f;
        int regions = 0;
        bool bad = false;
    };
    std::vector<Bar> bars;
    for (const auto& level : data.lvDataList) {
        // A level that failed to load still gets a bar, marked bad, so that a bar's position keeps
        // matching the level's number in the catalogue.
        Bar& bar = bars.emplace_back();
        if (!level) {
            bar.bad = true;
            continue;
        }
        bar.regions = Data::LevelFile::CountFillLayers(*level);
        // A difficulty stored in the level wins; measuring and scoring happen only where there is
        // none.
        bar.difficulty = level->difficulty ? *level->difficulty
                                           : Pack::DifficultyScore(Pack::MeasureLevel(*level));
    }
    if (bars.empty()) {
        context.err << "inkdots-author: plot: " << a.positional[0] << " lists no level\n";
        return kBadFile;
    }

    float top = 0.0f;
    for (const Bar& b : bars) top = std::max(top, b.difficulty);
    // Rounds the axis up to a whole number of steps. A top of 23 gives steps of 5 and an axis to
    // 25; a top of 34 gives steps of 10 and an axis to 40. When the top is 0 the axis still
    // reaches 5, so yOf does not divide by zero.
    const int step = top > 30.0f ? 10 : 5;
    const int yMax = std::max(step, static_cast<int>(std::ceil(top / step)) * step);

    const std::unique_ptr<Engine::TextRenderer> fonts = Engine::MakeFontRenderer();
    Engine::TextRenderer* text = fonts.get();
    Engine::Image image(width, height);
    Pack::FillBox(image, 0, 0, width, height, kPaper);
    const int left = 44, right = 16, top0 = 40, bottom = 36;
    const int plotW = width - left - right, plotH = height - top0 - bottom;
    // Pixel rows grow downwards, so the scaled height is taken from the baseline. At the default
    // height of 360, plotH is 284 and the baseline is row 324; on an axis to 25, a difficulty of
    // 10 is 114 pixels tall and starts at row 210.
    auto yOf = [&](float d) {
        return top0 + plotH - static_cast<int>(std::lround(d / yMax * plotH));
    };

    for (int v = 0; v <= yMax; v += step) {
        const int y = yOf(static_cast<float>(v));
        Pack::FillBox(image, left, y, plotW, 1, v ? kGrid : kInk);
        const std::string label = std::to_string(v);
        // The renderer pointer may be null, in which case the label's width counts as 0 and only
        // its position shifts.
        const int w = text ? text->Measure(label, 13).width : 0;
        Pack::DrawLabel(image, text, label, 13, left - 6 - w, y - 9, kInk);
    }
    const int n = static_cast<int>(bars.size());
    for (int i = 0; i < n; ++i) {
        // Both edges come from the same integer formula, so rounding does not add up along the
        // row. With plotW 900 and 7 levels, bar 0 covers 44 to 170 and bar 1 starts at 172, one
        // pixel clear. With very many levels the bar stays at least one pixel wide.
        const int x0 = left + i * plotW / n, x1 = std::max(x0 + 1, left + (i + 1) * plotW / n - 1);
        const Bar& b = bars[static_cast<size_t>(i)];
        if (b.bad) {
            // A level that did not load fills the full plot height in pale red, so it cannot be
            // taken for a level of difficulty 0.
            Pack::FillBox(image, x0, top0, x1 - x0, plotH, {240, 200, 200});
            continue;
        }
        const int y = yOf(b.difficulty);
        Pack::FillBox(image, x0, y, x1 - x0, top0 + plotH - y, RegionColor(b.regions));
    }
    const int tick = n > 200 ? 50 : n > 50 ? 10 : 5;
    for (int level = tick; level <= n; level += tick) {
        // Centres the tick under its bar. With 60 levels over 900 pixels a bar's share is 15, so
        // level 10 is marked at 44 + 135 + 7 = 186.
        const int x = left + (level - 1) * plotW / n + plotW / n / 2;
        Pack::FillBox(image, x, top0 + plotH, 1, 5, kInk);
        const std::string label = std::to_string(level);
        const int w = text ? text->Measure(label, 13).width : 0;
        Pack::DrawLabel(image, text, label, 13, x - w / 2, top0 + plotH + 6, kInk);
    }
    Pack::DrawLabel(image, text, "difficulty by level; bars coloured by regions:", 15, left, 10,
                    kInk);
    // The legend starts where the title ends, so the string measured here must stay the same as
    // the one drawn above.
    int x = left +
            (text ? text->Measure("difficulty by level; bars coloured by regions:", 15).width : 0) +
            12;
    for (int r = 1; r <= 6; ++r) {
        Pack::FillBox(image, x, 14, 12, 12, RegionColor(r));
        x += 16;
        x += Pack::DrawLabel(image, text, r == 6 ? "6+" : std::to_string(r), 13, x, 11, kInk) + 10;
    }
    const std::string caption = "level (" + std::to_string(n) + ")";
    Pack::DrawLabel(image, text, caption, 13,
                    left + plotW - (text ? text->Measure(caption, 13).width : 0),
                    top0 + plotH + 6 + 14, kInk);
    try {
        Engine::WritePngFile(a.Option("out", ""), image);
    } catch (const Engine::PngError& e) {
        context.err << "inkdots-author: plot: " << e.what() << "\n";
        return kBadFile;
    }
    context.out << "plot: " << n << " level" << (n == 1 ? "" : "s") << " of " << a.positional[0]
                << " drawn into " << a.Option("out", "") << "\n";
    // The picture is written even if some levels had faults; the exit code still reports them to a
    // calling script.
    return faults.empty() ? kOk : kBadFile;
}

}  // namespace Tools
