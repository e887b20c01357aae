#pragma once

#include <string>
#include <vector>

#include "tools/Command.h"

namespace Tools {

// `import-image PICTURE --out DIR [--simplify S]`: a PNG or JPEG of a line drawing becomes
// DIR/<name>.json. A picture that gives no playable level is refused with one sentence and
// nothing is written. Returns the exit code.
int ImportImageCommand(const std::vector<std::string>& args, Context& context);

extern const char* const kImportImageUsage;

}  // namespace Tools
