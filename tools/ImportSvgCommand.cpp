/*
 * Converts a batch of SVG pictures into scored levels with icons, then writes the catalogue that
 * puts them in play order. ReadOptions collects the pictures from the arguments and the list and
 * titles them; ImportSvgCommand gives each a slug no earlier level of the run has taken and passes
 * it to ImportOne. A picture that fails is reported and left out while the batch goes on. The
 * catalogue is written last and lists only pictures whose files were written.
 */
#include "tools/ImportSvgCommand.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "level/data/JsonText.h"
#include "level/data/LevelFile.h"
#include "platform/art.h"
#include "platform/render/Png.h"
#include "tools/pack/CatalogueOrder.h"
#include "tools/pack/Difficulty.h"
#include "tools/svg/Document.h"
#include "tools/svg/LevelText.h"
#include "tools/svg/PictureImporter.h"

namespace Tools {

const char* const kImportSvgUsage =
    "  import-svg SVG... --out DIR [--list TSV --svg-dir DIR] [--names JSON] [--icon-prefix P]\n"
    "             [--icon-size PX] [--keep-order CATALOGUE]\n"
    "      turn line-art SVG pictures into levels DIR/NAME.json with their pictures\n"
    "      DIR/NAME.png, each scored for difficulty, and write DIR/catalogue.json in play\n"
    "      order; --list reads the columns \"name\" and \"source_id\" of a TSV file, naming\n"
    "      SVG_DIR/ID.svg, and the optional \"group\" and \"subgroup\" (the subject, which\n"
    "      changes from level to level), \"left_out\" (a reason: the row is skipped) and\n"
    "      \"title\" (the name as shown, over the annotation's; \"Mount Fuji\"); the\n"
    "      icon names in the levels start with P (default levels/, content-relative); --names\n"
    "      reads each picture's name from the \"annotation\" of its \"hexcode\" in a JSON\n"
    "      array (OpenMoji's data/openmoji.json); --keep-order keeps the levels a catalogue\n"
    "      already lists in its order (saved progress goes by level number), new ones after\n";

namespace {

namespace fs = std::filesystem;

struct Options {
    std::vector<Picture> pictures;
    // Rows skipped because of their "left_out" cell. The summary counts them apart from the
    // pictures that failed to convert.
    int listedAsLeftOut = 0;
    std::string out;
    std::string iconPrefix = "levels/";
    int iconSize = 256;
    std::vector<std::string> keptOrder;  // level files of a catalogue already played
};

// Empty cells in the middle are kept, but one after a final tab is not: "a", tab, tab, "b" gives
// three cells, while "a", tab gives one. ReadList has to allow for rows shorter than the header.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    for (std::string cell; std::getline(s, cell, '\t');) cells.push_back(cell);
    return cells;
}

}  // namespace

// "Crescent moon" -> "crescent-moon".
std::string Slug(const std::string& name) {
    // Each run of other characters becomes one hyphen, with none left at either end: "St. John's"
    // gives "st-john-s". No slash or dot gets through, so a slug joined to the output folder names
    // a file directly inside it.
    std::string out;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!out.empty() && out.back() != '-')
            out += '-';
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    // A name without a single usable character still needs a file name.
    return out.empty() ? "level" : out;
}

// The candidate list: a header line naming the columns "name" and "source_id"
// ("openmoji:1F41F" names 1F41F.svg in `svgDir`). False with `error` set on a bad list.
bool ReadList(const std::string& list, const std::string& svgDir, std::vector<Picture>& out,
              std::string& error, int* leftOut) {
    // Pictures are appended to `out`, after those already there. When a bad row ends the reading,
    // the rows before it stay in `out`, so a caller must not use it after false.
    std::ifstream in(list);
    if (!in) {
        error = list + ": cannot read the list";
        return false;
    }
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = SplitTabs(line);
    // One past the last header cell marks a column that the header does not name.
    const size_t none = header.size();
    size_t nameCol = none, idCol = none, groupCol = none, subgroupCol = none, leftOutCol = none,
           titleCol = none;
    // Columns are found by name, so they may stand in any order and unknown ones are ignored. If a
    // name appears twice, the later column counts.
    for (size_t i = 0; i < header.size(); ++i) {
        if (header[i] == "name") nameCol = i;
        if (header[i] == "source_id") idCol = i;
        if (header[i] == "group") groupCol = i;
        if (header[i] == "subgroup") subgroupCol = i;
        if (header[i] == "left_out") leftOutCol = i;
        if (header[i] == "title") titleCol = i;
    }
    if (nameCol == header.size() || idCol == header.size()) {
        error = list + ": line 1 must name the columns \"name\" and \"source_id\"";
        return false;
    }
    for (int number = 2; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        const std::vector<std::string> cells = SplitTabs(line);
        // Trailing empty cells may be cut off; missing optional cells read as empty.
        auto cell = [&](size_t col) { return col < cells.size() ? cells[col] : std::string(); };
        const std::string where = list + ": line " + std::to_string(number);
        // Only the two required columns must be there. With "name" at index 0 and "source_id" at
        // index 3, a row needs at least four cells.
        if (cells.size() <= std::max(nameCol, idCol)) {
            error = where + ": too few columns";
            return false;
        }
        std::string id = cells[idCol];
        // Only the part up to the first colon is cut off; an id without a colon is used whole.
        if (const size_t colon = id.find(':'); colon != std::string::npos)
            id = id.substr(colon + 1);
        // The id becomes a file name inside `svgDir`, and a slash or ".." could lead out of that
        // folder.
        if (id.empty() || id.find('/') != std::string::npos || id.find("..") != std::string::npos) {
            error = where + ": bad source_id \"" + cells[idCol] + "\"";
            return false;
        }
        std::string name = cells[nameCol];
        if (name.empty()) {
            error = where + ": empty name";
            return false;
        }
        // This comes after the checks of id and name, so even a skipped row must be well formed.
        // `leftOut` may be null when the caller does not want the count.
        if (!cell(leftOutCol).empty()) {
            if (leftOut) ++*leftOut;
            continue;
        }
        // Indexing is allowed because an empty name was refused above. Only the first byte is
        // changed.
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        // A title in the list is the name as players read it ("Mount Fuji"), where the art's
        // annotation has it in lower case; it wins over the annotation.
        const std::string title = cell(titleCol);
        // The last value records that the title came from the list; ReadNames looks at it to leave
        // such a title alone.
        out.push_back({name, (fs::path(svgDir) / (id + ".svg")).string(), id, title, cell(groupCol),
                       cell(subgroupCol), !title.empty()});
    }
    return true;
}

namespace {

// Names pictures by the art's annotation; a picture without one keeps its listed name.
bool ReadNames(const std::string& file, std::vector<Picture>& pictures, std::string& error) {
    std::ifstream in(file);
    nlohmann::json names;
    try {
        // Thrown so that an unreadable file, broken JSON and a wrong outermost value share one
        // handler, which puts the file name in front.
        if (!in) throw std::runtime_error("cannot read it");
        names = nlohmann::json::parse(in);
        if (!names.is_array()) throw std::runtime_error("it must hold a JSON array");
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return false;
    }
    // Entries without both strings, or with an empty annotation, are passed over rather than
    // refused. For a code that appears twice the later annotation wins.
    std::map<std::string, std::string> byCode;
    for (const auto& entry : names) {
        if (!entry.is_object()) continue;
        const auto code = entry.find("hexcode"), text = entry.find("annotation");
        if (code != entry.end() && text != entry.end() && code->is_string() && text->is_string() &&
            !text->get<std::string>().empty())
            byCode[code->get<std::string>()] = text->get<std::string>();
    }
    for (Picture& picture : pictures) {
        // The match is exact, including upper and lower case. The id is the listed source id
        // without its prefix, or the file's stem for a picture given as an argument.
        const auto it = byCode.find(picture.id);
        if (it == byCode.end() || picture.titleListed) continue;
        picture.title = it->second;
        // The annotation cannot be empty here, since empty ones never entered the map.
        picture.title[0] =
            static_cast<char>(std::toupper(static_cast<unsigned char>(picture.title[0])));
    }
    return true;
}

// Fills `o` and returns true, or returns false with `error` set. The order matters: the names are
// read after the arguments and the list, because ReadNames can only title pictures that are
// already gathered.
bool ReadOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    const Arguments a = Arguments::Read(
        args, {"out", "list", "svg-dir", "names", "icon-prefix", "icon-size", "keep-order"});
    if (!a.error.empty()) {
        error = a.error;
        return false;
    }
    o.out = a.Option("out", "");
    o.iconPrefix = a.Option("icon-prefix", o.iconPrefix);
    // The "256" here, not the member's initial value, decides the size when the option is absent,
    // so the two have to be changed together.
    if (!ReadIndex(a.Option("icon-size", "256"), 16, 2048, o.iconSize)) {
        error = "--icon-size must be a whole number of pixels from 16 to 2048";
        return false;
    }
    // A picture given directly uses its file's stem as both name and id, so sun.svg can still be
    // matched in the names file. Its title stays empty until then.
    for (const std::string& svg : a.positional)
        o.pictures.push_back(
            {fs::path(svg).stem().string(), svg, fs::path(svg).stem().string(), {}, {}, {}, false});
    const std::string list = a.Option("list", "");
    if (!list.empty() &&
        !ReadList(list, a.Option("svg-dir", "."), o.pictures, error, &o.listedAsLeftOut))
        return false;
    const std::string names = a.Option("names", "");
    if (!names.empty() && !ReadNames(names, o.pictures, error)) return false;
    // Read before any picture is converted, so a faulty catalogue stops the run at once instead of
    // after the whole batch.
    if (const std::string kept = a.Option("keep-order", ""); !kept.empty()) {
        std::vector<Data::LevelFault> faults;
        o.keptOrder = Data::LevelCatalogue::ReadList(kept, faults);
        if (!faults.empty()) {
            error = "--keep-order: " + faults.front().Line();
            return false;
        }
    }
    // Checked last because the pictures may come from the list. A list whose rows are all left out
    // also ends here, with "no pictures given".
    if (o.out.empty())
        error = "no --out folder";
    else if (o.pictures.empty())
        error = "no pictures given";
    return error.empty();
}

// A progress bar on a terminal; nothing when the output is a file or a pipe.
class Progress {
public:
    // isatty needs a file descriptor, which a stream does not offer, so the stream is first
    // compared with std::cout by address. With another stream, such as a string stream, no bar is
    // drawn.
    Progress(std::ostream& out, int total)
        : out_(out), total_(total), tty_(&out == &std::cout && isatty(STDOUT_FILENO) != 0) {}
    void Show(int done, const std::string& what) {
        if (!tty_) return;
        constexpr int kWidth = 30;
        // Whole-number division: 1 of 4 gives 30 / 4 = 7 marks and 23 blanks. An empty batch shows
        // a full bar instead of dividing by zero. `done` must lie between 0 and the total, or one
        // of the two widths below would be negative.
        const int filled = total_ ? done * kWidth / total_ : kWidth;
        // Goes back to the start of the line and erases it, so each bar replaces the last. No
        // newline follows, hence the explicit flush.
        out_ << "\r\033[K[" << std::string(static_cast<size_t>(filled), '#')
             << std::string(static_cast<size_t>(kWidth - filled), ' ') << "] " << done << "/"
             << total_ << " " << what << std::flush;
    }
    // Clears the bar so that a report line starts on a clean line.
    void Clear() {
        if (tty_) out_ << "\r\033[K" << std::flush;
    }

private:
    // Held by reference, so the stream must outlive the bar.
    std::ostream& out_;
    int total_;
    bool tty_;
};

// Converts one picture, scores it and writes its level and icon; the faults when it cannot.
std::vector<std::string> ImportOne(const Picture& picture, const std::string& slug,
                                   const Options& o, std::vector<std::string>& warnings,
                                   Pack::CatalogueEntry& entry) {
    Svg::ImportResult result;
    try {
        Svg::ImportSettings settings;
        // Each picture its own colour draws, the same at every import.
        settings.seed = 2166136261u;
        // The slug carries the number given to repeated names, so "sun" and "sun-2" do not start
        // from the same text.
        for (const char c : slug)
            settings.seed = (settings.seed ^ static_cast<unsigned char>(c)) * 16777619u;
        result = Svg::ImportPicture(Svg::ReadDocument(picture.svg), settings);
    } catch (const Svg::GeometryError& e) {
        // Some messages already begin with the path; testing for that keeps it from being printed
        // twice.
        return {e.what.rfind(picture.svg, 0) == 0 ? e.what : picture.svg + ": " + e.what};
    }
    // Handed over before the errors are looked at, so the caller can print the warnings of a
    // failed picture too.
    warnings = result.warnings;
    std::vector<std::string> errors;
    for (const std::string& e : result.errors) errors.push_back(picture.svg + ": " + e);
    if (!errors.empty()) return errors;
    // This is the name by which the game finds the icon, not the place it is written to: with the
    // default prefix it is levels/sun.png, while the file goes into the --out folder.
    result.level.icon = o.iconPrefix + slug + ".png";
    if (result.level.picture) {
        auto art = std::make_shared<Data::VectorPicture>(*result.level.picture);
        art->source = fs::path(picture.svg).filename().string();
        result.level.picture = std::move(art);
    }
    // String tables may translate the name under this key.
    result.level.nameKey = "PICTURE_";
    // "crescent-moon" gives PICTURE_CRESCENT_MOON.
    for (const char c : slug)
        result.level.nameKey +=
            c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The title from the list or the annotation comes first; the listed name or file stem fills in
    // when there is none.
    const std::string& title = picture.title.empty() ? picture.name : picture.title;
    // The written text must read back as a sound level; it is scored as read back, since
    // rounded coordinates can move a dot.
    std::vector<Data::LevelFault> faults;
    // `written` is used only after the check that there are no faults.
    const auto written =
        Data::LevelFile::Parse(Svg::LevelText(result.level, title), slug + ".json", faults);
    for (const Data::LevelFault& f : faults) errors.push_back(f.Line());
    if (!errors.empty()) return errors;
    try {
        // A level that cannot be measured is treated like any other bad picture, so it does not
        // end the batch.
        entry.measure = Pack::MeasureLevel(*written);
    } catch (const std::invalid_argument& e) {
        return {picture.svg + ": " + e.what()};
    }
    entry.difficulty = Pack::DifficultyScore(entry.measure);
    result.level.difficulty = entry.difficulty;
    // The text is made a second time because the difficulty is known only after the first text has
    // been read back and measured.
    const std::string text = Svg::LevelText(result.level, title);
    try {
        // The icon is drawn from the SVG itself and written before the level, so when either step
        // fails no level file is written that would name a missing icon.
        const Engine::Image icon = Engine::RasteriseSvgFile(picture.svg, o.iconSize, o.iconSize);
        Engine::WritePngFile((fs::path(o.out) / (slug + ".png")).string(), icon);
        Data::JsonText::WriteFileAtomic((fs::path(o.out) / (slug + ".json")).string(), text);
    } catch (const std::exception& e) {
        // A failed write also counts as an error, which keeps the picture out of the catalogue.
        errors.push_back(e.what());
    }
    return errors;
}

}  // namespace

// Single bad pictures do not change the exit code. It is kBadFile when the folder or the catalogue
// cannot be written, or when no picture at all was converted.
int ImportSvgCommand(const std::vector<std::string>& args, Context& context) {
    Options o;
    std::string error;
    if (!ReadOptions(args, o, error)) {
        context.err << "inkdots-author: import-svg: " << error << "\nusage:\n" << kImportSvgUsage;
        return kBadArguments;
    }
    std::error_code made;
    // Made before the loop, since ImportOne writes into the folder as it goes.
    fs::create_directories(o.out, made);
    if (made) {
        context.err << "inkdots-author: import-svg: cannot make " << o.out << ": " << made.message()
                    << "\n";
        return kBadFile;
    }
    Progress progress(context.out, static_cast<int>(o.pictures.size()));
    std::vector<Pack::CatalogueEntry> catalogue;
    std::vector<std::string> leftOut;
    std::set<std::string> slugs;
    size_t warningCount = 0;
    for (size_t i = 0; i < o.pictures.size(); ++i) {
        const Picture& picture = o.pictures[i];
        progress.Show(static_cast<int>(i), picture.name);
        std::string slug = Slug(picture.name);
        // Numbers start at 2, so three pictures named "Sun" become sun, sun-2 and sun-3.
        for (int n = 2; slugs.count(slug); ++n) slug = Slug(picture.name) + "-" + std::to_string(n);
        std::vector<std::string> warnings;
        // The measure and the score are still blank here; ImportOne fills them in.
        Pack::CatalogueEntry entry{slug + ".json", {}, 0.0f, picture.group, picture.subgroup};
        const std::vector<std::string> errors = ImportOne(picture, slug, o, warnings, entry);
        // The bar has to go before anything is reported, because the error stream may share its
        // terminal line.
        progress.Clear();
        for (const std::string& w : warnings) context.err << "warning: " << w << "\n";
        warningCount += warnings.size();
        if (!errors.empty()) {
            for (const std::string& e : errors) context.err << "error: " << e << "\n";
            context.err << "error: " << picture.svg << " (" << picture.name
                        << ") is left out of the pack\n";
            leftOut.push_back(picture.name);
            continue;
        }
        // A slug is taken only on success, so after a failure the next picture of the same name
        // can have it.
        slugs.insert(slug);
        catalogue.push_back(std::move(entry));
    }
    progress.Show(static_cast<int>(o.pictures.size()), "");
    progress.Clear();

    // Works from the inside out: an order is proposed for the new catalogue, the kept list is
    // applied to it, and KeepTeaching has the last word. The result holds indexes into
    // `catalogue`, which itself stays in input order.
    const std::vector<size_t> order = Pack::KeepTeaching(
        catalogue, Pack::KeepOrder(catalogue, o.keptOrder, Pack::OrderCatalogue(catalogue)));
    std::string text = "{\n  \"format\": 1,\n  \"levels\": [\n";
    // The names are slugs with ".json" added, so they hold no quote or backslash that would need
    // escaping. The last one gets no comma, as JSON demands.
    for (size_t i = 0; i < order.size(); ++i)
        text += "    \"" + catalogue[order[i]].file + (i + 1 < order.size() ? "\",\n" : "\"\n");
    text += "  ]\n}\n";
    try {
        Data::JsonText::WriteFileAtomic((fs::path(o.out) / "catalogue.json").string(), text);
    } catch (const std::exception& e) {
        context.err << "inkdots-author: import-svg: " << e.what() << "\n";
        return kBadFile;
    }
    context.out << "import-svg: " << catalogue.size() << " of " << o.pictures.size()
                << " pictures converted into " << o.out << " (" << warningCount << " warning"
                << (warningCount == 1 ? "" : "s") << ")";
    if (o.listedAsLeftOut) context.out << "; " << o.listedAsLeftOut << " listed as left out";
    if (!leftOut.empty()) {
        context.out << "; left out:";
        for (size_t i = 0; i < leftOut.size(); ++i) context.out << (i ? ", " : " ") << leftOut[i];
    }
    context.out << "\n";
    // The catalogue file is written even when it lists nothing; the exit code is what tells a
    // script that the run gave no level.
    return catalogue.empty() ? kBadFile : kOk;
}

}  // namespace Tools
