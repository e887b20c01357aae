/*
 * Dispatches a command line through one table that pairs each command's name with its usage text
 * and function. Run looks up the first argument there, hands the rest to the function found and
 * returns its exit code. PrintUsage walks the same table, so one entry makes a command both
 * callable and documented. The import commands then split what they get with Arguments::Read,
 * whose error field must be looked at before its other results.
 */
#include <charconv>
#include <ostream>

#include "tools/Command.h"
#include "tools/ImportImageCommand.h"
#include "tools/ImportSvgCommand.h"

namespace Tools {

// Built on the first call and shared by reference afterwards. The order of the entries is the
// order in which the usage lists them.
const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"level",
         "  level check [FILE...] [--dir DIR]\n"
         "      check level files (default: the catalogue in DIR and every level it lists) and\n"
         "      print each level's layers with their kind and dot counts at the default spacing\n"
         "  level tree N [--dir DIR]\n"
         "      build level N (counted from 1) of the catalogue and print its object tree\n",
         &LevelCommand},
        {"path",
         "  path close|open|auto FILE LAYER PATH\n"
         "      close or open path PATH of layer LAYER (both from 0) in a level file, or turn\n"
         "      on its automatic control points and re-place them all; the file is replaced\n"
         "      atomically\n",
         &PathCommand},
        {"palette",
         "  palette convert DATA_DIR [--asset FILE]\n"
         "      read DATA_DIR/Data/ColorData.json into the palette asset FILE\n"
         "  palette export [--asset FILE] [--out FILE]\n"
         "      turn the asset's records into palettes of three-colour lists (--out - for\n"
         "      standard output)\n"
         "  palette apply PALETTE_INDEX LEVEL_FILE [--palettes FILE]\n"
         "      put exported palette PALETTE_INDEX (from 0) into a level file\n",
         &PaletteCommand},
        {"import-svg", kImportSvgUsage, &ImportSvgCommand},
        {"import-image", kImportImageUsage, &ImportImageCommand},
        {"sheet", kSheetUsage, &SheetCommand},
        {"plot", kPlotUsage, &PlotCommand},
        {"render", kRenderUsage, &RenderCommand},
        {"picture-check", kPictureCheckUsage, &PictureCheckCommand},
    };
    return commands;
}

void PrintUsage(std::ostream& out) {
    out << "usage: inkdots-author COMMAND ...\n\n";
    // Nothing is put between the blocks, so each usage text has to bring its own indentation and
    // final newline.
    for (const Command& c : Commands()) out << c.usage;
    out << "\n  DIR defaults to the game's content/levels, the palette files to\n"
           "  content/levels/palettes/colordata.json and palettes.json.\n"
           "exit status: 0 done, 1 a file is bad, 2 wrong arguments\n";
}

// Stops at the first mistake and returns what was gathered so far with `error` set. With "out"
// known, `a.png --out d` gives one positional, a.png, and the option out = d.
Arguments Arguments::Read(const std::vector<std::string>& args,
                          const std::vector<std::string>& known) {
    Arguments a;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A bare "--" and anything with a single dash, such as "-", count as positionals.
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            const std::string name = arg.substr(2);
            bool isKnown = false;
            for (const std::string& k : known) isKnown = isKnown || k == name;
            if (!isKnown) {
                a.error = "unknown option " + arg;
                return a;
            }
            if (i + 1 >= args.size()) {
                a.error = "option " + arg + " needs a value";
                return a;
            }
            // The next argument is taken as the value whatever it looks like, and the increment
            // keeps it from being read again. An option given twice keeps its last value.
            a.options[name] = args[++i];
        } else {
            a.positional.push_back(arg);
        }
    }
    return a;
}

// The fallback stands in only for an absent option; one given as an empty string returns that
// empty string.
std::string Arguments::Option(const std::string& name, const std::string& fallback) const {
    const auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
}

bool ReadIndex(const std::string& text, int min, int max, int& value) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The error code catches empty text and numbers too large for an int; the end pointer catches
    // leftovers, as in "12px". Both bounds are inclusive, and `value` keeps its old content on
    // failure.
    if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
    value = v;
    return true;
}

int Run(const std::vector<std::string>& args, Context& context) {
    if (args.empty()) {
        PrintUsage(context.err);
        return kBadArguments;
    }
    // Help that was asked for goes to the normal output with status 0; a missing or unknown
    // command prints the same text to the error stream with status 2.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintUsage(context.out);
        return kOk;
    }
    for (const Command& c : Commands()) {
        if (args[0] != c.name) continue;
        // `inkdots-author COMMAND ... --help` asks for that command's usage, whatever else it
        // holds.
        for (size_t i = 1; i < args.size(); ++i)
            if (args[i] == "--help" || args[i] == "-h") {
                context.out << "usage:\n" << c.usage;
                return kOk;
            }
        // The command's own name is dropped, so its arguments start at index 0.
        return c.run(std::vector<std::string>(args.begin() + 1, args.end()), context);
    }
    context.err << "inkdots-author: unknown command '" << args[0] << "'\n";
    PrintUsage(context.err);
    return kBadArguments;
}

}  // namespace Tools
