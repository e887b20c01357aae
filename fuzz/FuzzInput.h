#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"

namespace Fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// For readers that take a file name: the input written to a file of this process.
inline std::string AsFile(const uint8_t* data, size_t size, const std::string& name) {
    const std::string path = "/tmp/inkdots-fuzz-" + std::to_string(::getpid()) + "-" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

// For readers that take a data folder: the input written as `name` in a folder of this
// process; returns the folder.
inline std::string InFolder(const uint8_t* data, size_t size, const std::string& name) {
    const std::string dir = "/tmp/inkdots-fuzz-" + std::to_string(::getpid()) + "-data";
    ::mkdir(dir.c_str(), 0700);
    std::ofstream(dir + "/" + name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return dir;
}

// Error lines are the expected outcome of most inputs; keep the run quiet.
inline void Quiet() {
    static const bool done = [] {
        Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)done;
}

}  // namespace Fuzz
