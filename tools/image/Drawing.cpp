#include "tools/image/Drawing.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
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

// Past this the work is refused rather than handed on: a picture that slow would freeze
// nothing (it runs off the frame loop) but would keep the player waiting for no good level.
constexpr double kBudgetSeconds = 20.0;

bool LooksLikeSvg(std::string_view bytes) {
    const std::string_view head = bytes.substr(0, std::min<size_t>(bytes.size(), 4096));
    return head.find("<svg") != std::string_view::npos;
}

// The sentence is shown on screen and may quote the file: printable, and not a page long.
DrawingResult Refuse(const std::string& why) {
    DrawingResult r;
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

// An error of the readers, which opens with the picture's name, as the rest of a sentence.
std::string Unnamed(const std::string& what, const std::string& name) {
    return what.rfind(name + ": ", 0) == 0 ? what.substr(name.size() + 2) : what;
}

// The document drawn black on paper, as a photo of it would show, for the tracer.
Grey DrawForTracing(const Svg::Document& document, const Svg::Placement& place) {
    Data::VectorPicture picture;
    picture.minX = static_cast<float>(place.minX), picture.maxX = static_cast<float>(place.maxX);
    picture.minY = static_cast<float>(place.minY), picture.maxY = static_cast<float>(place.maxY);
    for (const Svg::Shape& source : document.shapes) {
        std::vector<Svg::SubPath> subs = source.subpaths;
        for (Svg::SubPath& sub : subs) sub.Transform(place.toWorld);
        auto add = [&](Svg::Rgb colour, bool stroke) {
            Data::VectorPicture::Shape& shape = picture.shapes.emplace_back();
            shape.stroke = stroke;
            shape.width = static_cast<float>(source.strokeWidth * place.scale);
            shape.rule = source.fillRule == Svg::FillRule::EvenOdd
                             ? Data::VectorPicture::Rule::EvenOdd
                             : Data::VectorPicture::Rule::NonZero;
            shape.colour = {colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f};
            for (const Svg::SubPath& sub : subs) {
                if (sub.points.empty()) continue;
                Data::VectorPicture::Contour& c = shape.contours.emplace_back();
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
        grey.pixels[i] = static_cast<uint8_t>((p[0] * 54 + p[1] * 183 + p[2] * 19) >> 8);
    }
    return grey;
}

unsigned Seed(const std::string& title) {
    unsigned seed = 2166136261u;
    for (const char c : title) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    return seed;
}

}  // namespace

std::string DrawingTitle(const std::string& fileName) {
    const std::string stem = std::filesystem::path(fileName).stem().string();
    std::string out;
    for (const char c : stem) {
        const auto u = static_cast<unsigned char>(c);
        // ASCII letters, digits and plain punctuation; anything else becomes a space.
        const char kept = (u >= 0x20 && u < 0x7f) ? c : ' ';
        if (kept == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += kept == '_' ? ' ' : kept;
        if (out.size() >= 40) break;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out.empty() ? "My drawing" : out;
}

DrawingResult ImportDrawing(std::string_view bytes, const std::string& fileName, double simplify) {
    const auto start = std::chrono::steady_clock::now();
    auto overBudget = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
               kBudgetSeconds;
    };
    const std::string title = DrawingTitle(fileName);
    const std::string name = title;  // sentences name the picture by its title, not its path
    if (bytes.empty()) return Refuse("The file is empty.");
    simplify = std::clamp(simplify, 0.0, 1.0);

    Svg::ImportSettings settings;
    settings.seed = Seed(title);
    Svg::ImportResult imported;
    DrawingResult out;
    try {
        Svg::Document document;
        Traced traced;
        if (LooksLikeSvg(bytes)) {
            if (bytes.size() > kMaxSvgBytes)
                return Refuse("The picture is larger than " + std::to_string(kMaxSvgBytes >> 20) +
                              " MB.");
            document = Svg::ParseDocument(std::string(bytes), name, Svg::Reading::Lenient);
            size_t points = 0;
            for (const Svg::Shape& s : document.shapes)
                for (const Svg::SubPath& sub : s.subpaths) points += sub.points.size();
            if (points > kMaxSvgPoints)
                return Refuse("The picture has too many points (" + std::to_string(points) +
                              "; at most " + std::to_string(kMaxSvgPoints) + ").");
            if (document.shapes.size() > kMaxSvgShapes)
                return Refuse("The picture has too many shapes (" +
                              std::to_string(document.shapes.size()) + "; at most " +
                              std::to_string(kMaxSvgShapes) + ").");
            // Simplifying asks for the traced form, which merges small regions.
            if (simplify == 0.0) {
                imported = Svg::ImportPicture(document, settings);
            }
            if (!imported.ok) {
                const std::optional<Svg::Placement> place = Svg::PlaceDocument(document, settings);
                if (!place) return Refuse("The picture draws nothing.");
                traced = TraceLineArt(DrawForTracing(document, *place), {simplify});
                out.traced = true;
            }
        } else {
            traced = TraceLineArt(
                Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), name),
                {simplify});
            out.traced = true;
        }
        if (out.traced) {
            if (!traced.error.empty()) {
                std::string why = traced.error;
                // The tool's option is the player's slider.
                if (const size_t at = why.find("--simplify"); at != std::string::npos)
                    why.replace(at, 10, "the simplicity slider");
                why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
                return Refuse(why + ".");
            }
            if (overBudget()) return Refuse("The picture took too long to read.");
            settings.joinThinBands = false;
            imported = Svg::ImportPicture(traced.document, settings);
        }
    } catch (const Svg::GeometryError& e) {
        return Refuse("The picture cannot be read: " + Unnamed(e.what, name) + ".");
    } catch (const PictureError& e) {
        return Refuse("The picture cannot be read: " + Unnamed(e.what(), name) + ".");
    } catch (const std::bad_alloc&) {
        return Refuse("The picture is too large to read.");
    }
    if (!imported.ok) {
        std::string why = imported.errors.empty() ? "it gives no level" : imported.errors.front();
        why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
        return Refuse(why + ".");
    }
    if (overBudget()) return Refuse("The picture took too long to make into a level.");
    // The level is bound like the pack's: one over a bound is refused whole, never cut down.
    if (imported.outlineDots + imported.fillDots > PathCreator::PathPlacer::kMaxDots)
        return Refuse("The picture would make more dots than a level may hold.");
    out.text = Svg::LevelText(imported.level, title);
    if (out.text.size() > Data::LevelFile::kMaxFileBytes)
        return Refuse("The picture would make a level larger than a level file may be.");
    std::vector<Data::LevelFault> faults;
    out.level = Data::LevelFile::Parse(out.text, title, faults);
    if (!out.level || !faults.empty())
        return Refuse(
            "The picture does not make a playable level: " +
            (faults.empty() ? std::string("it cannot be read back") : faults.front().what) + ".");
    out.ok = true;
    out.title = title;
    out.regions = static_cast<int>(imported.level.colorInfo.levelColors.size());
    out.outlineDots = imported.outlineDots;
    out.fillDots = imported.fillDots;
    return out;
}

DrawingResult ImportDrawingFile(const std::string& path, double simplify) {
    std::optional<std::string> bytes;
    try {
        bytes = Platform::ReadFileWithin(path, std::max(kMaxFileBytes, kMaxSvgBytes));
    } catch (const Platform::FileError&) {
        return Refuse("The file cannot be read, or is larger than " +
                      std::to_string(std::max(kMaxFileBytes, kMaxSvgBytes) >> 20) + " MB.");
    }
    if (!bytes) return Refuse("The file is not there.");
    return ImportDrawing(*bytes, std::filesystem::path(path).filename().string(), simplify);
}

}  // namespace Photo
