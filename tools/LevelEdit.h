#pragma once

// Reading a level file for an edit and writing it back: the document keeps every member
// (and their order) that the edit does not touch.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "level/data/LevelData.h"
#include "tools/Command.h"

namespace Tools {

struct LevelEdit {
    std::string path;
    nlohmann::ordered_json document;
    std::shared_ptr<Data::LevelDataInfo> level;

    // Reads and checks the file; prints its faults and returns false when it is bad.
    bool Open(const std::string& file, Context& context);
    // Checks `level` as it now stands, then replaces the file (temporary file, rename).
    bool Save(Context& context);
};

}  // namespace Tools
