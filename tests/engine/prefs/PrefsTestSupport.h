/*
 * Helpers for the preference tests: a self-removing temporary folder, a recorder that takes over
 * the log sink, and whole-file reads and writes in binary. The two classes undo their effect in
 * their destructors, so a test that returns early on a failed assertion still cleans up.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace PrefsTest {

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "inkdots-prefs-XXXXXX").string();
        // mkdtemp replaces the X's inside `pattern` itself, so the string holds the real folder
        // name afterwards. On failure the path stays empty, and the destructor then removes
        // nothing.
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        // With an error code remove_all reports failure without throwing a filesystem error, which
        // must not leave a destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Collects the log lines written while it lives.
class LogCapture {
public:
    struct Line {
        Engine::LogLevel level;
        std::string text;
    };

    LogCapture() {
        // The sink captures `this`, which is why copying is deleted and why the destructor must
        // put the old sink back. Captures that overlap have to end in reverse order, or a sink
        // pointing at a dead object would be reinstalled.
        previous_ = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view text) {
            lines_.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { Engine::Log::SetSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Of(Engine::LogLevel level) const {
        std::vector<Line> out;
        for (const Line& line : lines_)
            if (line.level == level) out.push_back(line);
        return out;
    }
    const std::vector<Line>& Lines() const { return lines_; }
    // Every line, for failure messages.
    std::string Text() const {
        std::string out;
        for (const Line& line : lines_) out += line.text + "\n";
        return out;
    }
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Engine::Log::Sink previous_;
};

inline std::string ReadBytes(const std::string& path) {
    // Binary mode and stream buffer iterators keep newlines, spaces and zero bytes as they are, so
    // results can be compared byte for byte.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace PrefsTest
