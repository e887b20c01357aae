/*
 * Unpacks the files a manifest names into an ordinary folder. CopyPackedFiles reads the manifest
 * through SDL, then checks, reads and writes one listed file at a time. It stops at the first
 * failure, and files finished before that stay in place.
 */
#include "backends/sdl/PackagedFiles.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

namespace Backend {

namespace {

bool ReadPacked(const std::string& path, std::vector<char>& out, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        error = path + ": cannot open: " + SDL_GetError();
        return false;
    }
    out.clear();
    char buffer[16384];
    size_t n = 0;
    while ((n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0)
        out.insert(out.end(), buffer, buffer + n);
    SDL_RWclose(rw);
    return true;
}

// Compares whole path parts, so "a/../b" is refused while "a..b" passes. An empty path counts as
// climbing too.
bool Climbs(const std::string& relative) {
    if (relative.empty() || relative.front() == '/') return true;
    for (const auto& part : std::filesystem::path(relative))
        if (part == "..") return true;
    return false;
}

}  // namespace

std::string PrivateStorageFolder() {
#if defined(__ANDROID__)
    if (const char* path = SDL_AndroidGetInternalStoragePath()) return path;
#endif
    return {};
}

bool CopyPackedFiles(const std::string& from, const std::string& manifest, const std::string& to,
                     std::string& error) {
    // With `from` empty the paths must stay relative; a bare "/" in front would make them
    // absolute.
    const std::string prefix = from.empty() ? std::string() : from + "/";
    std::vector<char> bytes;
    if (!ReadPacked(prefix + manifest, bytes, error)) return false;
    // The stream takes its own copy of the manifest, because `bytes` is overwritten by each listed
    // file below.
    std::istringstream lines(std::string(bytes.begin(), bytes.end()));
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Accepts manifests with CRLF line ends, where getline leaves the '\r' on the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (Climbs(line)) {
            error = manifest + ":" + std::to_string(number) + ": \"" + line +
                    "\" leaves the packed folder";
            return false;
        }
        if (!ReadPacked(prefix + line, bytes, error)) return false;
        const std::filesystem::path target = std::filesystem::path(to) / line;
        std::error_code made;
        // The error code only keeps this call from throwing; a folder that could not be made shows
        // up when fopen fails.
        std::filesystem::create_directories(target.parent_path(), made);
        const std::string temp = target.string() + ".part";
        std::FILE* out = std::fopen(temp.c_str(), "wb");
        const bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        // Buffered data may reach the disk only on closing, so a failed fclose counts as a failed
        // write.
        if (out && std::fclose(out) != 0) out = nullptr;
        // The rename comes last, once the whole file is written and closed, so the final name
        // never holds a partial copy.
        if (!out || !written || std::rename(temp.c_str(), target.string().c_str()) != 0) {
            std::remove(temp.c_str());
            error = target.string() + ": cannot write";
            return false;
        }
    }
    return true;
}

}  // namespace Backend
