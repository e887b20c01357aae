#include "app/ThrowawayFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace App {

ThrowawayFolder::ThrowawayFolder(const std::string& prefix) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        (tmp && *tmp ? std::string(tmp) : std::string("/tmp")) + "/" + prefix + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder itself, readable by this user only, under a name nobody held.
    if (!mkdtemp(name.data())) {
        error_ = pattern + ": " + std::strerror(errno);
        return;
    }
    path_ = name.data();
}

ThrowawayFolder::~ThrowawayFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace App
