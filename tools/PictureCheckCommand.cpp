// `picture-check`: every level's picture drawn from its vectors against librsvg's render of
// its source art, at one size and framing.
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iomanip>
#include <mutex>
#include <ostream>
#include <thread>

#include "level/data/LevelFile.h"
#include "level/palette/HtmlColor.h"
#include "level/picture/PictureRender.h"
#include "platform/render/Png.h"
#include "tools/Command.h"
#include "tools/pack/PictureCompare.h"
#include "tools/svg/Document.h"
#include "tools/svg/PictureImporter.h"
#include "tools/svg/Reference.h"

namespace Tools {

const char* const kPictureCheckUsage =
    "  picture-check DIR --svg-dir SVG_DIR [--size PX] [--jobs N] [--first N] [--count N]\n"
    "      [--keep DIR]\n"
    "      draw each level of DIR's catalogue from its vectors in the art's colours and\n"
    "      compare it with librsvg's render of its source SVG: the dark line work's pixels\n"
    "      must agree at an IoU of 0.95, each fill colour's at 0.97; prints each level, the\n"
    "      distribution and the worst ten; exit 1 when a level falls short; --keep leaves\n"
    "      both renders of each level in DIR\n";

namespace {

namespace fs = std::filesystem;

// kPictureCheckUsage quotes both goals as plain text, so a change to either number needs the same
// change there.
constexpr double kOutlineGoal = 0.95;
constexpr double kFillGoal = 0.97;

// One level's outcome, made by a worker and read again for the summary. A row with a non-empty
// error has no usable score: the summary counts it as not compared and keeps it out of the figures
// and the ranking.
struct Row {
    int level = 0;
    std::string file;
    std::string error;
    Pack::PictureScore score;
    // The fill colour that agrees least, "RRGGBB".
    std::string WorstColour() const {
        // The strict comparison keeps the first of several equally bad fills. A picture without
        // fills has no worst colour and prints "-".
        const Pack::PictureScore::Fill* worst = nullptr;
        for (const auto& f : score.fills)
            if (!worst || f.iou < worst->iou) worst = &f;
        return worst ? Data::HtmlColor::ToHex(worst->colour) : "-";
    }
    // The distance to the nearer failure, negative as soon as either goal is missed. With outline
    // 0.96 and worst fill 0.94 it is min(0.01, -0.03) = -0.03, so outline and fill shortfalls can
    // be ranked on one scale.
    double Margin() const {
        return std::min(score.outline - kOutlineGoal, score.WorstFill() - kFillGoal);
    }
};

// Called from several workers at once, so it takes its input as arguments and returns failures in
// the row's error instead of printing them. Printing is left to the caller, which holds a lock for
// it.
Row CheckOne(int number, const std::string& dir, const std::string& file, const std::string& svgDir,
             int size, const std::string& scratch, bool keep) {
    Row row{number, file, "", {}};
    std::vector<Data::LevelFault> faults;
    const auto level = Data::LevelFile::Load((fs::path(dir) / file).string(), faults, file);
    if (!level) {
        // Just the first fault is kept, so that a level takes one line of the report.
        row.error = faults.empty() ? "does not load" : faults.front().Line();
        return row;
    }
    // The source name is the only link from a level to its SVG under svgDir; without it there is
    // nothing to compare with.
    if (!level->picture || level->picture->source.empty()) {
        row.error = "keeps no vector picture with its source";
        return row;
    }
    const Data::VectorPicture& picture = *level->picture;
    const std::string svg = (fs::path(svgDir) / picture.source).string();
    try {
        // Placing the document again gives the scale and centre that tie its units to the level's
        // world. A document that draws nothing throws here so that it ends in the same handler as
        // the reader's own errors.
        const auto place = Svg::PlaceDocument(Svg::ReadDocument(svg));
        if (!place) throw Svg::GeometryError{svg + ": draws nothing"};
        // The render's world square, back in document units (y down).
        const Picture::Framing f = Picture::Framing::Of(picture);
        // The left edge and then the top edge of the square. World y points up, so the top is
        // centreY + side / 2 and is subtracted. With scale 2, document centre (50, 50), framing
        // centre (0, 0) and side 200, the square starts at (50 - 50, 50 - 50) = (0, 0) and is 100
        // document units wide.
        const double x = place->centre.x + (f.centreX - f.side / 2) / place->scale;
        const double y = place->centre.y - (f.centreY + f.side / 2) / place->scale;
        const Engine::Image reference =
            Svg::RenderWithLibrsvg(svg, x, y, f.side / place->scale, size, scratch, keep);
        // The empty colour list leaves the shapes in the art's own colours, which is what the
        // reference shows.
        const Engine::Image ours = Picture::Render(picture, size, {});
        if (keep)
            Engine::WritePngFile(
                (fs::path(scratch) / (fs::path(picture.source).stem().string() + "-ours.png"))
                    .string(),
                ours);
        // One entry for each shape that belongs to a fill layer, so a colour used by several
        // shapes appears several times. Shapes with a negative fillLayer give no fill colour to
        // score.
        std::vector<Engine::Color> fills;
        for (const auto& s : picture.shapes)
            if (s.fillLayer >= 0) fills.push_back(s.colour);
        row.score = Pack::ComparePictures(ours, reference, fills);
    } catch (const Svg::GeometryError& e) {
        row.error = e.what;
    } catch (const Engine::PngError& e) {
        row.error = e.what();
    }
    return row;
}

// Takes the value nearest to rank q of a sorted copy, without interpolating; the caller's vector
// keeps its order. For four values and q = 0.5 the index is int(0.5 * 3 + 0.5) = 2, the third
// smallest. An empty list gives 0, which is what the summary prints when no level could be
// compared.
double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

}  // namespace

// Checks the arguments, lets the workers compare the chosen levels, then sums up from the rows
// once all workers are done. Bad arguments and a faulty catalogue end the run before any thread
// starts or any directory is made.
int PictureCheckCommand(const std::vector<std::string>& args, Context& context) {
    const Arguments a =
        Arguments::Read(args, {"svg-dir", "size", "jobs", "first", "count", "keep"});
    int size = 0, jobs = 0, first = 0, count = 0;
    // The ReadIndex calls also fill in size, jobs, first and count, so these hold their values
    // only after the whole condition has come out false.
    if (!a.error.empty() || a.positional.size() != 1 || !a.options.count("svg-dir") ||
        !ReadIndex(a.Option("size", "2048"), 16, 8192, size) ||
        !ReadIndex(a.Option("jobs", "4"), 1, 64, jobs) ||
        !ReadIndex(a.Option("first", "1"), 1, 1000000, first) ||
        !ReadIndex(a.Option("count", "1000000"), 1, 1000000, count)) {
        context.err << "error: "
                    << (a.error.empty() ? "picture-check needs DIR and --svg-dir" : a.error) << "\n"
                    << kPictureCheckUsage;
        return kBadArguments;
    }
    const std::string dir = a.positional[0];
    std::vector<Data::LevelFault> faults;
    const std::vector<std::string> files = Data::LevelCatalogue::ReadList(
        (fs::path(dir) / Data::LevelCatalogue::kFileName).string(), faults);
    for (const Data::LevelFault& f : faults) context.err << "error: " << f.Line() << "\n";
    if (!faults.empty()) return kBadFile;

    const bool keep = a.options.count("keep") > 0;
    // The process id keeps two runs at the same time out of each other's directory, which matters
    // because each removes its own whole directory at the end. A directory named with --keep is
    // left in place.
    const fs::path scratch =
        keep ? fs::path(a.Option("keep", ""))
             : fs::temp_directory_path() / ("inkdots-picture-check-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    // A zero-based range that excludes its end. With 30 files, --first 25 and --count 10 it is 24
    // to min(30, 34) = 30, six levels. When --first lies past the end, to is below from, max gives
    // no rows and the workers stop at once.
    const int from = first - 1, to = std::min<int>(static_cast<int>(files.size()), from + count);
    std::vector<Row> rows(static_cast<size_t>(std::max(0, to - from)));
    std::atomic<int> next{from};
    std::mutex print;
    auto work = [&] {
        // The atomic increment hands each index to one worker, so no two workers write the same
        // row. Levels print in the order they finish, while rows stay in catalogue order.
        for (int i = next++; i < to; i = next++) {
            Row row = CheckOne(i + 1, dir, files[static_cast<size_t>(i)], a.Option("svg-dir", ""),
                               size, scratch.string(), keep);
            // Taken after the comparison, so drawing runs in parallel and only the printing waits.
            // It keeps a level's line whole, and row is moved away only once that line is written.
            const std::lock_guard lock(print);
            if (!row.error.empty())
                context.out << "level " << row.level << " " << row.file << ": " << row.error
                            << "\n";
            else
                context.out << "level " << row.level << " " << row.file << ": outline "
                            << std::fixed << std::setprecision(3) << row.score.outline
                            << ", worst fill " << row.score.WorstFill() << " (" << row.WorstColour()
                            << ")\n";
            rows[static_cast<size_t>(i - from)] = std::move(row);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < jobs; ++t) threads.emplace_back(work);
    // The workers refer to locals of this function, so they must end before it goes on. After the
    // joins the rows can be read without the lock and the scratch directory is no longer in use.
    for (std::thread& t : threads) t.join();
    if (!keep) fs::remove_all(scratch);

    std::vector<double> outlines, fills;
    int errors = 0, short_ = 0;
    std::vector<const Row*> scored;
    for (const Row& r : rows) {
        if (!r.error.empty()) {
            ++errors;
            continue;
        }
        outlines.push_back(r.score.outline);
        fills.push_back(r.score.WorstFill());
        if (r.Margin() < 0) ++short_;
        // Points into rows, which must not grow or be reordered from here on.
        scored.push_back(&r);
    }
    context.out << std::fixed << std::setprecision(3) << "\n"
                << scored.size() << " levels compared at " << size << " px, " << errors
                << " not compared\n";
    auto line = [&](const char* what, const std::vector<double>& v) {
        context.out << what << ": min " << Quantile(v, 0) << ", 10% " << Quantile(v, 0.1)
                    << ", median " << Quantile(v, 0.5) << ", max " << Quantile(v, 1) << "\n";
    };
    line("outline IoU", outlines);
    line("worst fill IoU", fills);
    // The smallest margin comes first, so levels below a goal lead the list.
    std::sort(scored.begin(), scored.end(),
              [](const Row* l, const Row* r) { return l->Margin() < r->Margin(); });
    context.out << "worst ten:\n";
    for (size_t k = 0; k < std::min<size_t>(10, scored.size()); ++k) {
        const Row& r = *scored[k];
        context.out << "  level " << r.level << " " << r.file << ": outline " << r.score.outline
                    << ", worst fill " << r.score.WorstFill() << " (" << r.WorstColour() << ")\n";
    }
    context.out << short_ << " levels below the goals (outline " << kOutlineGoal << ", fill "
                << kFillGoal << ")\n";
    // A level that could not be compared fails the run just as one below the goals does.
    return short_ == 0 && errors == 0 ? kOk : kBadFile;
}

}  // namespace Tools
