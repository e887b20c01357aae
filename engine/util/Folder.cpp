/*
 * Lists a folder's entries by extension using the error-code calls of std::filesystem, so an
 * unreadable folder gives nullopt, not an exception. The extension must include its dot and match
 * in case.
 */
#include "engine/util/Folder.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace Engine {

std::optional<std::vector<std::filesystem::path>> FilesInFolder(const std::string& folder,
                                                                std::string_view extension,
                                                                std::string_view who) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == extension) files.push_back(it->path());
    // A failure partway through also lands here, and the partial list is discarded.
    if (ec) {
        Log::Error(Str(who, ": cannot read the folder ", folder, ": ", ec.message()));
        return std::nullopt;
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace Engine
