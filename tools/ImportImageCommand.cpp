/*
 * Turns one photographed or scanned drawing into a level file, in stages that each can refuse the
 * picture: tracing the lines, importing the traced document as a level, and reading the level's
 * text back through the game's own parser. The output folder is touched only after all of these
 * have passed. Wrong arguments give kBadArguments with the usage; a failure in a later stage gives
 * kBadFile with one sentence.
 */
#include "tools/ImportImageCommand.h"

#include <cstdlib>
#include <filesystem>

#include "level/data/JsonText.h"
#include "level/data/LevelFile.h"
#include "tools/ImportSvgCommand.h"
#include "tools/image/LineArt.h"
#include "tools/svg/LevelText.h"
#include "tools/svg/PictureImporter.h"

namespace Tools {

const char* const kImportImageUsage =
    "  import-image PICTURE --out DIR [--simplify S]\n"
    "      turn a PNG or JPEG of a line drawing (a photo or scan of a drawing on paper)\n"
    "      into the level DIR/NAME.json; --simplify from 0 to 1 gives fewer, smoother\n"
    "      curves and merges small regions\n";

namespace {

namespace fs = std::filesystem;

// The whole text must be used up, so "0.5x" fails because strtod stops at the x, and a NaN fails
// both comparisons. `value` is written even when the answer is false.
bool ReadSimplify(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && value >= 0.0 && value <= 1.0;
}

}  // namespace

int ImportImageCommand(const std::vector<std::string>& args, Context& context) {
    const Arguments a = Arguments::Read(args, {"out", "simplify"});
    // Holds the first problem found: each later check runs only while it is still empty, so the
    // user sees one message at a time.
    std::string error = a.error;
    double simplify = 0.0;
    if (error.empty() && a.positional.size() != 1) error = "give exactly one picture";
    if (error.empty() && a.Option("out", "").empty()) error = "no --out folder";
    if (error.empty() && !ReadSimplify(a.Option("simplify", "0"), simplify))
        error = "--simplify must be a number from 0 to 1";
    if (!error.empty()) {
        context.err << "inkdots-author: import-image: " << error << "\nusage:\n"
                    << kImportImageUsage;
        return kBadArguments;
    }
    const std::string& path = a.positional[0];
    const std::string out = a.Option("out", "");
    // Prints the reason and yields the exit code, so that a refusal is a single return statement.
    auto fail = [&](const std::string& why) {
        context.err << "inkdots-author: import-image: " << why << "\n";
        return kBadFile;
    };

    // Tracing can fail in two ways: by a PictureError, whose text is printed as it is, or by an
    // error field in the result, which gets the path put in front.
    Photo::Traced traced;
    try {
        traced = Photo::TraceLineArt(Photo::ReadFile(path), {simplify});
    } catch (const Photo::PictureError& e) {
        return fail(e.what());
    }
    if (!traced.error.empty()) return fail(path + ": " + traced.error);

    // The level's name comes from the file's name, cut to a plain slug, never its contents.
    const std::string slug = Slug(fs::path(path).stem().string());
    Svg::ImportSettings settings;
    // The seed is mixed from the bytes of the slug, so the same file name gives the same seed at
    // every import.
    settings.seed = 2166136261u;
    for (const char c : slug)
        settings.seed = (settings.seed ^ static_cast<unsigned char>(c)) * 16777619u;
    Svg::ImportResult result = Svg::ImportPicture(traced.document, settings);
    if (!result.errors.empty()) return fail(path + ": " + result.errors.front());
    if (result.level.picture) {
        // The picture is copied, changed and put back rather than edited in place. Only the file
        // name is recorded: scans/cat.png leaves cat.png.
        auto art = std::make_shared<Data::VectorPicture>(*result.level.picture);
        art->source = fs::path(path).filename().string();
        result.level.picture = std::move(art);
    }
    // The title keeps the spelling that the slug loses: "My Cat.png" is shown as "My Cat" and
    // written to my-cat.json.
    std::string title = fs::path(path).stem().string();
    if (title.empty()) title = "My drawing";
    const std::string text = Svg::LevelText(result.level, title);
    // The written level must read back within the game's bounds: one that would not is
    // refused whole, never cut down.
    std::vector<Data::LevelFault> faults;
    if (text.size() > Data::LevelFile::kMaxFileBytes)
        return fail(path + ": the level would be larger than a level file may be");
    // The parsed level is not kept; only the faults count, and the text that was checked is the
    // text that gets written.
    Data::LevelFile::Parse(text, slug + ".json", faults);
    if (!faults.empty())
        return fail(path +
                    ": the picture does not make a playable level: " + faults.front().Line());

    // With the error code overload a folder that already exists is no error, and a failure comes
    // back in `made` instead of as an exception.
    std::error_code made;
    fs::create_directories(out, made);
    if (made) return fail("cannot make " + out + ": " + made.message());
    const std::string target = (fs::path(out) / (slug + ".json")).string();
    try {
        Data::JsonText::WriteFileAtomic(target, text);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    // Warnings wait until the level is written, so a refused picture shows only its reason.
    for (const std::string& w : result.warnings) context.err << "warning: " << w << "\n";
    context.out << "import-image: " << target << ": " << traced.regions << " regions, "
                << result.outlineDots << " outline dots, " << result.fillDots << " fill dots\n";
    return kOk;
}

}  // namespace Tools
