#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Log.h"

namespace TestSupport {

// Collects the log lines written while it lives, then puts the old sink back.
class LogCapture {
public:
    struct Line {
        Engine::LogLevel level;
        std::string text;
    };

    LogCapture() {
        previous_ = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view text) {
            lines_.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { Engine::Log::SetSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    std::vector<Line> Of(Engine::LogLevel level) const {
        std::vector<Line> out;
        for (const Line& line : lines_)
            if (line.level == level) out.push_back(line);
        return out;
    }
    // The texts of one level, or of every level but `level` with `except`.
    std::vector<std::string> Texts(Engine::LogLevel level, bool except = false) const {
        std::vector<std::string> out;
        for (const Line& line : lines_)
            if ((line.level == level) != except) out.push_back(line.text);
        return out;
    }
    size_t Containing(Engine::LogLevel level, std::string_view text, bool except = false) const {
        size_t n = 0;
        for (const Line& line : lines_)
            if ((line.level == level) != except && line.text.find(text) != std::string::npos) ++n;
        return n;
    }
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

}  // namespace TestSupport
