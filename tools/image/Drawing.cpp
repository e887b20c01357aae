/*
 * Turns a picture file into a level that has been checked by reading it back, or into a refusal
 * with a reason and a sentence for the screen. An SVG is imported directly when no simplifying is
 * asked for; if that fails, or simplifying is wanted, it is drawn to a grey image and traced.
 * Other files are decoded to grey and traced too, and both traced routes meet in one second
 * import. The result is written as level text and parsed again before it is accepted. A time
 * budget is checked between stages, before a stage's own failure is looked at.
 */
#include "tools/image/Drawing.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "level/builder/PathPlacer.h"
#include "level/data/LevelFile.h"
#include "level/picture/PictureRender.h"
#include "platform/files.h"
#include "tools/image/LineArt.h"
#include "tools/image/Picture.h"
#include "tools/svg/Document.h"
#include "tools/svg/LevelText.h"
#include "tools/svg/PictureImporter.h"

namespace Photo {

namespace {

// Searches just the first 4096 bytes; a file whose "<svg" comes later is handed to the image
// decoder.
bool LooksLikeSvg(std::string_view bytes) {
    const std::string_view head = bytes.substr(0, std::min<size_t>(bytes.size(), 4096));
    return head.find("<svg") != std::string_view::npos;
}

// The sentence is shown on screen and may quote the file: printable, and not a page long.
DrawingResult Refuse(Svg::Refusal refusal, const std::string& why) {
    // Each byte outside printable ASCII becomes a space, so a multi-byte character turns into
    // several. The text stops at 160 characters and "..." marks the cut. The result's ok is not
    // set here, and only a finished import sets it.
    DrawingResult r;
    r.refusal = std::move(refusal);
    for (const char c : why) {
        const auto u = static_cast<unsigned char>(c);
        r.why += (u >= 0x20 && u < 0x7f) ? c : ' ';
        if (r.why.size() >= 160) {
            r.why += "...";
            break;
        }
    }
    return r;
}
DrawingResult Refuse(Svg::Reason reason, const std::string& why,
                     std::map<std::string, std::string> values = {}) {
    return Refuse(Svg::Refusal{reason, std::move(values)}, why);
}

// The sentence of a stage's own error, which starts lower case and has no full stop.
std::string Sentence(std::string why) {
    if (why.empty()) return why;
    why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
    return why + ".";
}

// An error of the readers, which opens with the picture's name, as the rest of a sentence.
std::string Unnamed(const std::string& what, const std::string& name) {
    // rfind from position 0 is a test for a prefix. With the name "Cat", "Cat: bad path" becomes
    // "bad path", which the caller puts into its own sentence; text without the prefix passes
    // unchanged.
    return what.rfind(name + ": ", 0) == 0 ? what.substr(name.size() + 2) : what;
}

// The document drawn black on paper, as a photo of it would show, for the tracer.
Grey DrawForTracing(const Svg::Document& document, const Svg::Placement& place) {
    Data::VectorPicture picture;
    picture.minX = static_cast<float>(place.minX), picture.maxX = static_cast<float>(place.maxX);
    picture.minY = static_cast<float>(place.minY), picture.maxY = static_cast<float>(place.maxY);
    for (const Svg::Shape& source : document.shapes) {
        // A copy, since the points are moved into world units and the caller's document has to
        // stay as it was.
        std::vector<Svg::SubPath> subs = source.subpaths;
        for (Svg::SubPath& sub : subs) sub.Transform(place.toWorld);
        // A source shape gives up to two shapes here, the fill first and the stroke over it, as
        // SVG paints them.
        auto add = [&](Svg::Rgb colour, bool stroke) {
            Data::VectorPicture::Shape& shape = picture.shapes.emplace_back();
            shape.stroke = stroke;
            // Stroke widths are in document units and must grow by the same scale as the points.
            shape.width = static_cast<float>(source.strokeWidth * place.scale);
            shape.rule = source.fillRule == Svg::FillRule::EvenOdd
                             ? Data::VectorPicture::Rule::EvenOdd
                             : Data::VectorPicture::Rule::NonZero;
            shape.colour = {colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f};
            for (const Svg::SubPath& sub : subs) {
                if (sub.points.empty()) continue;
                Data::VectorPicture::Contour& c = shape.contours.emplace_back();
                // A fill closes its outline even where the path leaves it open; a stroke keeps its
                // open ends.
                c.closed = sub.closed || !stroke;
                for (const Svg::Point& p : sub.points)
                    c.points.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
            }
        };
        if (source.fill) add(*source.fill, false);
        if (source.stroke) add(*source.stroke, true);
    }
    const Engine::Image image = Picture::Render(picture, kTraceSide, {});
    Grey grey;
    grey.width = image.width;
    grey.height = image.height;
    grey.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < grey.pixels.size(); ++i) {
        const uint8_t* p = image.pixels.data() + i * 4;
        // The weights add up to 256, so the shift divides by their sum: white stays 255, black 0,
        // and pure red becomes 255 * 54 / 256 = 53. The alpha byte is not read.
        grey.pixels[i] = static_cast<uint8_t>((p[0] * 54 + p[1] * 183 + p[2] * 19) >> 8);
    }
    return grey;
}

// Mixes the title in byte by byte, so the same title always gives the same seed. Unsigned
// arithmetic wraps by definition, and the cast keeps bytes above 0x7f from turning negative.
unsigned Seed(const std::string& title) {
    unsigned seed = 2166136261u;
    for (const char c : title) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    return seed;
}

}  // namespace

// Makes a title from the file name without folder or extension. A name with nothing printable in
// it, such as one wholly in non-Latin letters, falls back to "My drawing".
std::string DrawingTitle(const std::string& fileName) {
    const std::string stem = std::filesystem::path(fileName).stem().string();
    std::string out;
    for (const char c : stem) {
        const auto u = static_cast<unsigned char>(c);
        // ASCII letters, digits and plain punctuation; anything else becomes a space.
        const char kept = (u >= 0x20 && u < 0x7f) ? c : ' ';
        // Drops a space at the front or after another, so "blue  cat.svg" becomes "blue cat".
        if (kept == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += kept == '_' ? ' ' : kept;
        // The cut at 40 characters can fall just after a space, which is why the end is trimmed
        // after the loop.
        if (out.size() >= 40) break;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out.empty() ? "My drawing" : out;
}

// Runs the stages in order and returns at the first refusal. A caller that passes its own budget
// sets the time limit and can cancel; with null the limit is kBudgetSeconds from now.
DrawingResult ImportDrawing(std::string_view bytes, const std::string& fileName, double simplify,
                            const Svg::Budget* given) {
    const Svg::Budget ownBudget = given ? Svg::Budget() : Svg::Budget(kBudgetSeconds);
    const Svg::Budget& budget = given ? *given : ownBudget;
    // Called once the budget is known to be spent. Cancelling is asked about first, so a player
    // who cancels is not told that the picture was too slow.
    auto spent = [&] {
        if (budget.Cancelled()) return Refuse(Svg::Reason::Cancelled, "The import was cancelled.");
        const std::string seconds = std::to_string(std::lround(budget.Seconds()));
        return Refuse(Svg::Reason::TooSlow,
                      "The picture took longer than " + seconds + " s to make into a level.",
                      {{"SECONDS", seconds}});
    };
    const std::string title = DrawingTitle(fileName);
    const std::string name = title;  // sentences name the picture by its title, not its path
    if (bytes.empty()) return Refuse(Svg::Reason::FileEmpty, "The file is empty.");
    // After the clamp a negative value is exactly 0, so the comparison with 0.0 below picks the
    // direct import for it too.
    simplify = std::clamp(simplify, 0.0, 1.0);

    Svg::ImportSettings settings;
    // Seeded from the title, so importing the same file again starts from the same seed.
    settings.seed = Seed(title);
    Svg::ImportResult imported;
    DrawingResult out;
    try {
        Svg::Document document;
        Traced traced;
        if (LooksLikeSvg(bytes)) {
            if (bytes.size() > kMaxSvgBytes) {
                const std::string mb = std::to_string(kMaxSvgBytes >> 20);
                return Refuse(Svg::Reason::SvgTooLarge, "The picture is larger than " + mb + " MB.",
                              {{"MB", mb}});
            }
            document = Svg::ParseDocument(std::string(bytes), name, Svg::Reading::Lenient);
            if (budget.Spent()) return spent();
            // Points and shapes are counted over the whole document before the import and tracing
            // stages, so an oversized drawing is refused before their work begins.
            size_t points = 0;
            for (const Svg::Shape& s : document.shapes)
                for (const Svg::SubPath& sub : s.subpaths) points += sub.points.size();
            if (points > kMaxSvgPoints)
                return Refuse(
                    Svg::Reason::TooManyPoints,
                    "The picture has too many points (" + std::to_string(points) + "; at most " +
                        std::to_string(kMaxSvgPoints) + ").",
                    {{"COUNT", std::to_string(points)}, {"MAX", std::to_string(kMaxSvgPoints)}});
            if (document.shapes.size() > kMaxSvgShapes)
                return Refuse(Svg::Reason::TooManyShapes,
                              "The picture has too many shapes (" +
                                  std::to_string(document.shapes.size()) + "; at most " +
                                  std::to_string(kMaxSvgShapes) + ").",
                              {{"COUNT", std::to_string(document.shapes.size())},
                               {"MAX", std::to_string(kMaxSvgShapes)}});
            // Simplifying asks for the traced form, which merges small regions.
            if (simplify == 0.0) {
                imported = Svg::ImportPicture(document, settings, budget);
                // Must come before the test of imported.ok: an import stopped by the budget would
                // otherwise look like a failed one and start the tracing.
                if (budget.Spent()) return spent();
            }
            // Reached when the direct import failed and also when simplifying skipped it; the
            // second case relies on a fresh ImportResult having ok false.
            if (!imported.ok) {
                // The placement gives the world bounds and scale the drawing is rendered with;
                // without one there is nothing to trace.
                const std::optional<Svg::Placement> place = Svg::PlaceDocument(document, settings);
                if (!place) return Refuse(Svg::Reason::DrawsNothing, "The picture draws nothing.");
                const Grey drawn = DrawForTracing(document, *place);
                if (budget.Spent()) return spent();
                traced = TraceLineArt(drawn, {simplify}, budget);
                out.traced = true;
            }
        } else {
            const Grey grey =
                Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), name);
            if (budget.Spent()) return spent();
            traced = TraceLineArt(grey, {simplify}, budget);
            out.traced = true;
        }
        if (out.traced) {
            if (!traced.error.empty()) {
                // A trace that ran out of time may also report an error, and the time is then the
                // reason to show.
                if (budget.Spent()) return spent();
                std::string why = traced.error;
                // The tool's option is the player's slider.
                if (const size_t at = why.find("--simplify"); at != std::string::npos)
                    why.replace(at, 10, "the simplicity slider");
                return Refuse(traced.refusal, Sentence(why));
            }
            // Changed for traced documents only; a direct SVG import has already run with the
            // default.
            settings.joinThinBands = false;
            imported = Svg::ImportPicture(traced.document, settings, budget);
        }
    } catch (const Svg::GeometryError& e) {
        return Refuse(Svg::Reason::Damaged,
                      "The picture cannot be read: " + Unnamed(e.what, name) + ".");
    } catch (const PictureError& e) {
        return Refuse(e.refusal, "The picture cannot be read: " + Unnamed(e.what(), name) + ".");
    } catch (const std::bad_alloc&) {
        // Running out of memory on a huge picture becomes a refusal instead of ending the program.
        return Refuse(Svg::Reason::TooLargeToRead, "The picture is too large to read.");
    }
    if (budget.Spent()) return spent();
    if (!imported.ok) {
        if (imported.errors.empty())
            return Refuse(Svg::Reason::NotPlayable, "The picture gives no level.");
        // Just the first error is shown, with the refusal the importer gave.
        return Refuse(imported.refusal, Sentence(imported.errors.front()));
    }
    // The level is bound like the pack's: one over a bound is refused whole, never cut down.
    if (const int dots = imported.outlineDots + imported.fillDots;
        dots > PathCreator::PathPlacer::kMaxDots) {
        const std::string count = std::to_string(dots);
        const std::string max = std::to_string(PathCreator::PathPlacer::kMaxDots);
        return Refuse(
            Svg::Reason::TooManyDots,
            "The picture would make " + count + " dots; a level may hold at most " + max + ".",
            {{"COUNT", count}, {"MAX", max}});
    }
    // The level returned is the one parsed from this text, not the importer's own, so what the
    // caller plays is what the saved text will load as. The size is checked before parsing because
    // a level file has the same bound.
    out.text = Svg::LevelText(imported.level, title);
    if (out.text.size() > Data::LevelFile::kMaxFileBytes)
        return Refuse(Svg::Reason::LevelTooLarge,
                      "The picture would make a level larger than a level file may be.");
    std::vector<Data::LevelFault> faults;
    out.level = Data::LevelFile::Parse(out.text, title, faults);
    // Stricter than a plain load: a single fault refuses the drawing even if a level came back.
    if (!out.level || !faults.empty())
        return Refuse(
            Svg::Reason::NotPlayable,
            "The picture does not make a playable level: " +
                (faults.empty() ? std::string("it cannot be read back") : faults.front().what) +
                ".");
    // Set only after the last check, so ok true means that text and level are both filled in and
    // agree.
    out.ok = true;
    out.title = title;
    out.regions = static_cast<int>(imported.level.colorInfo.levelColors.size());
    out.outlineDots = imported.outlineDots;
    out.fillDots = imported.fillDots;
    return out;
}

DrawingResult ImportDrawingFile(const std::string& path, double simplify,
                                const Svg::Budget* budget) {
    std::optional<std::string> bytes;
    try {
        // The kind of file is not known before it is read, so the larger of the two limits applies
        // here; ImportDrawing then holds an SVG to its own. A missing file gives an empty optional
        // and a failed read throws, which keeps the two refusals apart.
        bytes = Platform::ReadFileWithin(path, std::max(kMaxFileBytes, kMaxSvgBytes));
    } catch (const Platform::FileError&) {
        const std::string mb = std::to_string(std::max(kMaxFileBytes, kMaxSvgBytes) >> 20);
        return Refuse(Svg::Reason::FileUnreadable,
                      "The file cannot be read, or is larger than " + mb + " MB.", {{"MB", mb}});
    }
    if (!bytes) return Refuse(Svg::Reason::FileMissing, "The file is not there.");
    // Only the file name is passed on, so no folder gets into the title. The bytes are passed as a
    // view, and the optional that owns them lives until the call returns.
    return ImportDrawing(*bytes, std::filesystem::path(path).filename().string(), simplify, budget);
}

}  // namespace Photo
