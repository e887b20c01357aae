#pragma once

#include <string>
#include <vector>

#include "tools/Command.h"

namespace Tools {

// `import-svg SVG... --out DIR [--list TSV --svg-dir DIR] [--icon-prefix P] [--icon-size N]`:
// converts each picture into DIR/<name>.json with its reference picture DIR/<name>.png and
// writes DIR/catalogue.json listing the converted levels in input order. A picture that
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
