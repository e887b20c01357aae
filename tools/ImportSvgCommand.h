#pragma once

#include <string>
#include <vector>

#include "tools/Command.h"

namespace Tools {

// One picture to import, from the command line or a candidate list.
struct Picture {
    std::string name;  // shown to people
    std::string svg;
    std::string id;               // the art's own code, for its annotation
    std::string title;            // the art's annotation, when known, or the list's title
    std::string group, subgroup;  // its subject, when the list gives one
    bool titleListed = false;     // the title came from the list: no annotation replaces it
};

// "Crescent moon" -> "crescent-moon": the level's file name.
std::string Slug(const std::string& name);
// The candidate list: a header line naming the columns "name" and "source_id"
// ("openmoji:1F41F" names 1F41F.svg in `svgDir`), and optionally "group" and "subgroup" (the
// picture's subject), "left_out" (why it is not in the pack: such rows are skipped and
// counted in `leftOut`) and "title" (the name shown, where the annotation's case is wrong). False
// with `error` set on a bad list.
bool ReadList(const std::string& list, const std::string& svgDir, std::vector<Picture>& out,
              std::string& error, int* leftOut = nullptr);

// `import-svg SVG... --out DIR [--list TSV --svg-dir DIR] [--icon-prefix P] [--icon-size N]`:
// converts each picture into DIR/<name>.json with its reference picture DIR/<name>.png and
// writes DIR/catalogue.json listing the converted levels in play order (see
// Pack::OrderCatalogue), each level scored for difficulty. A picture that
// fails is reported and left out. `args` are the words after the command name. Returns the
// exit code: 0 when at least one picture was converted (pictures left out are reported),
// 1 when none was, 2 for wrong arguments.
int ImportSvgCommand(const std::vector<std::string>& args, Context& context);

// `sheet DIR --out sheet.png [--first N] [--count N] [--tile PX]`: a contact sheet of the
// catalogue's levels, each finished as the player sees it beside its reference picture.
int SheetCommand(const std::vector<std::string>& args, Context& context);

// The --help lines of the two commands.
extern const char* const kImportSvgUsage;
extern const char* const kSheetUsage;

}  // namespace Tools
