// level check / level tree.
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>

#include "level/builder/PathPlacer.h"
#include "level/data/JsonText.h"
#include "level/data/LevelFile.h"
#include "level/pool/DotTemplate.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "tools/Command.h"
#include "tools/pack/Difficulty.h"

namespace Tools {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLevelUsage =
    "usage: inkdots-author level check [FILE...] [--dir DIR]\n"
    "       inkdots-author level tree N [--dir DIR]\n";

// The builder's defaults, which the dot counts are given at.
constexpr float kSpacing = 0.1f;
constexpr float kResolution = 1.0f;

// Adds a bare "s", so it suits regular words only: 0 gives "0 dots", 1 gives "1 dot", 2 gives "2
// dots".
std::string Plural(size_t n, const char* word) {
    return Engine::Str(n, " ", word, n == 1 ? "" : "s");
}

// The auto-draw flag wins: a path with both flags set is called "auto-draw", not "fill".
const char* Kind(bool fillColor, bool autoDraw) {
    if (autoDraw) return "auto-draw";
    return fillColor ? "fill" : "outline";
}

// Prints one level's layers; sampling failures become faults.
void Summarise(const Data::LevelDataInfo& level, const std::string& name,
               std::vector<Data::LevelFault>& faults, std::ostream& out) {
    // The layer lines are held back because the heading above them needs the total dot count, and
    // because a level with a sampling fault must print nothing here.
    std::string lines;
    size_t total = 0;
    std::vector<Engine::Vec2> scratch;
    std::string error;
    // The list is shared with the files checked earlier, so only growth past this size marks a
    // fault of this level.
    const size_t before = faults.size();
    for (size_t i = 0; i < level.dataInfos.size(); ++i) {
        const auto& paths = level.dataInfos[i].paths;
        bool fill = false, autoDraw = false;
        size_t dots = 0;
        for (size_t j = 0; j < paths.size(); ++j) {
            // Each path overwrites both flags, so the layer's label comes from its last path; a
            // layer with no paths is called "outline".
            fill = paths[j].fillColor;
            autoDraw = paths[j].autoDraw;
            scratch.clear();
            const float spacing =
                fill ? kSpacing * PathCreator::PathPlacer::kFillSpacingFactor : kSpacing;
            // A path that can't be sampled is recorded by layer and path index, both from 0, and
            // the loop goes on, so one run reports every such path of the level.
            if (!paths[j].CalculateEvenlySpacedPoints(spacing, kResolution, scratch, &error))
                faults.push_back({name, static_cast<int>(i), static_cast<int>(j), error});
            dots += scratch.size();
        }
        total += dots;
        lines += Engine::Str("  layer ", i, ": ", Kind(fill, autoDraw), ", ",
                             Plural(paths.size(), "path"), ", ", Plural(dots, "dot"), "\n");
    }
    // The faults stand in for the summary; the caller prints them at the end of the run.
    if (faults.size() > before) return;
    const Pack::LevelMeasure m = Pack::MeasureLevel(level);
    const float score = Pack::DifficultyScore(m);
    lines += Engine::Str("  difficulty ", Engine::ToText(score), ": ",
                         Plural(static_cast<size_t>(m.outlineDots), "outline dot"), ", ",
                         Plural(static_cast<size_t>(m.fillRegions), "region"), " (smallest ",
                         Plural(static_cast<size_t>(m.smallestRegionDots), "dot"), "), ",
                         Plural(static_cast<size_t>(m.pathJumps), "jump"));
    // The comparison is exact, so any difference from the freshly computed score is shown. A level
    // that stores no difficulty gets no note.
    if (level.difficulty && *level.difficulty != score)
        lines += Engine::Str("; the file says ", Engine::ToText(*level.difficulty));
    // Ends the difficulty line, which was left open for the note about the file's own score.
    lines += "\n";
    if (level.picture) {
        size_t strokes = 0, painted = 0;
        for (const auto& shape : level.picture->shapes) {
            // The two counts are independent: a shape with a stroke and a fill layer of 0 or more
            // adds to both, and one with neither adds to none. Three shapes may thus read "3
            // shapes (2 stroked, 2 in the player's colours)".
            strokes += shape.stroke ? 1 : 0;
            painted += shape.fillLayer >= 0 ? 1 : 0;
        }
        lines += Engine::Str("  picture: ", Plural(level.picture->shapes.size(), "shape"), " (",
                             strokes, " stroked, ", painted, " in the player's colours)",
                             level.picture->source.empty() ? "" : ", from ", level.picture->source,
                             "\n");
    }
    out << name << ": ok, " << Plural(level.dataInfos.size(), "layer") << ", "
        << Plural(total, "dot") << ", palette of "
        << Plural(level.colorInfo.levelColors.size(), "colour list") << "\n"
        << lines;
}

// Tells a catalogue from a level by the presence of the "levels" member alone; what the member
// holds is left for the catalogue's reader to judge.
bool IsCatalogue(const nlohmann::ordered_json& document) {
    return document.is_object() && document.contains("levels");
}

// The state of one check run. Files and catalogues all lead to Level, and their faults gather in
// one list that Check prints and turns into the exit code.
struct Checker {
    // A null `level` is kept too: it marks a file that failed to load, so that meeting it again
    // neither reloads it nor repeats its faults.
    struct Seen {
        std::shared_ptr<Data::LevelDataInfo> level;
        bool summarised = false;
    };
    Context& context;
    std::map<std::string, Seen> seen;  // each file is read and reported once
    std::vector<Data::LevelFault> faults;

    // The key is the canonical path, so "levels/a.json" and "levels/../levels/a.json" share one
    // entry. If the path can't be resolved, its text as given is the key.
    void Level(const std::string& path, bool summarise) {
        std::error_code ec;
        const fs::path canonical = fs::weakly_canonical(path, ec);
        const std::string key = ec ? path : canonical.string();
        auto [it, fresh] = seen.try_emplace(key);
        if (fresh) it->second.level = Data::LevelFile::Load(path, faults);
        // Loading and summarising are tracked apart: a level first met quietly through a catalogue
        // still gets its summary when it is later named on the command line, without a second
        // load.
        if (summarise && it->second.level && !it->second.summarised) {
            it->second.summarised = true;
            Summarise(*it->second.level, path, faults, context.out);
        }
    }

    // Entries are taken relative to the catalogue's own folder, not the working directory. A bare
    // file name has an empty parent path, which becomes ".".
    void Catalogue(const std::string& path, bool quietLevels) {
        const size_t before = faults.size();
        const std::vector<std::string> entries = Data::LevelCatalogue::ReadList(path, faults);
        const std::string dir = fs::path(path).parent_path().string();
        for (const std::string& entry : entries)
            if (!entry.empty()) Level((dir.empty() ? "." : dir) + "/" + entry, !quietLevels);
        // Needs no new fault from the list itself or from the levels loaded through it.
        if (faults.size() == before)
            context.out << path << ": ok, " << Plural(entries.size(), "level") << "\n";
    }

    void File(const std::string& path) {
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            context.out << path << ": skipped (a folder)\n";
            return;
        }
        // The match is case-sensitive: "a.JSON" is skipped.
        if (fs::path(path).extension() != ".json") {
            context.out << path << ": skipped (not a .json file)\n";
            return;
        }
        std::string text;
        try {
            text = Data::JsonText::ReadFile(path, Data::LevelFile::kMaxFileBytes);
        } catch (const std::exception&) {
            Level(path, true);  // reports the file as unreadable
            return;
        }
        nlohmann::ordered_json document;
        // Faults found here are dropped on purpose. Text that isn't valid JSON falls through to
        // Level, which reads the file again and records the faults, so keeping these would report
        // them twice.
        std::vector<Data::LevelFault> ignored;
        if (Data::LevelFile::ReadDocument(text, path, document, ignored) && IsCatalogue(document))
            Catalogue(path, true);
        else
            Level(path, true);
    }
};

// The word "check" is itself the first positional. Alone, it means the default catalogue with a
// summary of each level; otherwise the file names start at index 1.
int Check(const Arguments& a, Context& context) {
    Checker checker{context, {}, {}};
    if (a.positional.size() == 1) {
        checker.Catalogue(
            a.Option("dir", context.contentDir + "/levels") + "/" + Data::LevelCatalogue::kFileName,
            false);
    } else {
        for (size_t i = 1; i < a.positional.size(); ++i) checker.File(a.positional[i]);
    }
    // Faults are printed after all the summaries, on the error stream, and a single one is enough
    // for kBadFile.
    for (const Data::LevelFault& fault : checker.faults) context.err << fault.Line() << "\n";
    return checker.faults.empty() ? kOk : kBadFile;
}

// Expects a placer whose Load has succeeded, as `levelGo` is dereferenced at once. Path objects
// and path records are matched by index: `layer.list[j]` belongs to `pathInfo[j]`.
void PrintTree(const PathCreator::PathPlacer& placer, std::ostream& out) {
    const Engine::Object& root = *placer.levelGo;
    out << root.Name() << "\n";
    for (const auto& record : placer.lvInfo.layers) {
        const PathCreator::Layer& layer = *record->layer;
        out << "  " << layer.GetObject().Name() << " (" << Kind(record->fillColor, record->autoDraw)
            << "): " << Plural(record->pathInfo.size(), "path") << "\n";
        for (size_t j = 0; j < record->pathInfo.size(); ++j) {
            const auto& dots = record->pathInfo[j].pointList;
            // A dot counts as shown when it has a sprite with alpha above 0; one that is present
            // but fully transparent counts only in the total.
            size_t visible = 0;
            for (const auto& dot : dots)
                if (const auto* sprite = dot->Get<Engine::SpriteRenderer>();
                    sprite && sprite->color.a > 0.0f)
                    ++visible;
            // The first dot's sorting order is printed for the whole path; "-" stands for a path
            // with no dots, or a first dot without a sprite.
            const auto* first = dots.empty() ? nullptr : dots[0]->Get<Engine::SpriteRenderer>();
            out << "    " << layer.list[j]->Name() << ": " << Plural(dots.size(), "dot") << ", "
                << visible << " shown, sorting order "
                << (first ? Engine::ToText(first->sortingOrder) : std::string("-")) << "\n";
        }
    }
}

int Tree(const Arguments& a, Context& context) {
    int level = 0;
    if (a.positional.size() != 2 || !ReadIndex(a.positional[1], 1, 1 << 30, level)) {
        context.err << "inkdots-author: level tree needs a level number from 1\n" << kLevelUsage;
        return kBadArguments;
    }
    // Errors of loading and building go to the error stream.
    std::ostream& err = context.err;
    // The sink holds a reference to this call's error stream, so the old one has to be put back
    // before returning.
    const Engine::Log::Sink old = Engine::Log::SetSink(
        [&err](Engine::LogLevel, std::string_view line) { err << line << "\n"; });
    // Declared outside the block so that it outlives the world. The block ends before the old sink
    // returns, so anything logged while the world is torn down still reaches the error stream.
    int status = kOk;
    {
        auto catalogue = std::make_shared<Data::LevelData>(
            Data::LevelCatalogue::Load(a.Option("dir", context.contentDir + "/levels"), 0));
        Engine::World world;
        Engine::Object& creatorObject = world.CreateObject("PathCreator");
        auto& creator = creatorObject.Add<PathCreator::PathCreator>();
        Engine::Object& placerObject = world.CreateObject("PathPlacer");
        auto& placer = placerObject.Add<PathCreator::PathPlacer>();
        placer.creator = creator;
        placer.pointPrefab = Pooling::DotTemplate();
        placer.levelData = catalogue;
        // Called last, once the creator, the dot prefab and the catalogue are set. A null
        // `levelGo` afterwards means that no level was built.
        placer.Load(level);
        if (placer.levelGo)
            PrintTree(placer, context.out);
        else
            status = kBadFile;
    }
    Engine::Log::SetSink(old);
    return status;
}

}  // namespace

// The subcommand word stays in the positionals handed on, which is why Check and Tree count their
// own arguments from index 1.
int LevelCommand(const std::vector<std::string>& args, Context& context) {
    const Arguments a = Arguments::Read(args, {"dir"});
    if (!a.error.empty() || a.positional.empty()) {
        context.err << "inkdots-author: "
                    << (a.error.empty() ? "level needs check or tree" : a.error) << "\n"
                    << kLevelUsage;
        return kBadArguments;
    }
    if (a.positional[0] == "check") return Check(a, context);
    if (a.positional[0] == "tree") return Tree(a, context);
    context.err << "inkdots-author: unknown level command '" << a.positional[0] << "'\n"
                << kLevelUsage;
    return kBadArguments;
}

}  // namespace Tools
