#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace TestSupport {

// What can stand under a file's name besides the file: the endless device, a FIFO no one
// writes (a blocking open waits for ever), a file larger than any reader's limit (sparse, so
// it takes no room).
enum class Hostile { EndlessDevice, Fifo, Huge };

inline const char* HostileName(Hostile kind) {
    switch (kind) {
        case Hostile::EndlessDevice:
            return "dev_zero";
        case Hostile::Fifo:
            return "fifo";
        case Hostile::Huge:
            return "huge";
    }
    return "";
}

inline void MakeHostile(const std::filesystem::path& file, Hostile kind) {
    std::filesystem::remove_all(file);
    switch (kind) {
        case Hostile::EndlessDevice:
            std::filesystem::create_symlink("/dev/zero", file);
            break;
        case Hostile::Fifo:
            if (::mkfifo(file.c_str(), 0600) != 0)
                throw std::runtime_error("mkfifo " + file.string());
            break;
        case Hostile::Huge:
            std::ofstream(file, std::ios::binary) << "{\"";
            std::filesystem::resize_file(file, 64ull << 20);
            break;
    }
}

// The start of the reader's line for `file` made `kind`.
inline std::string HostileSays(const std::filesystem::path& file, Hostile kind) {
    return file.string() +
           (kind == Hostile::Huge ? ": 67108864 bytes, over its limit of" : ": not a regular file");
}

constexpr Hostile kHostileKinds[] = {Hostile::EndlessDevice, Hostile::Fifo, Hostile::Huge};

}  // namespace TestSupport
