#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The files of `folder` whose names end in `extension` (".json"), sorted by name, so
// content loads in the same order on every machine. nullopt (with the reason logged under
// `who`) when the folder cannot be read.
std::optional<std::vector<std::filesystem::path>> FilesInFolder(const std::string& folder,
                                                                std::string_view extension,
                                                                std::string_view who);

}  // namespace Engine
