#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// The engine's one logger. Everything the game prints goes through it, so one switch
// silences the whole run. Safe to call from any thread; a sink must not log itself. A sink
// gets each line as Escaped gives it: one line, without control characters.
namespace Log {
void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
void Write(LogLevel level, std::string_view line);

void SetEnabled(bool enabled);
bool Enabled();

// Replaces where lines go (stderr by default); tests capture with it. Returns the old sink.
using Sink = std::function<void(LogLevel, std::string_view)>;
Sink SetSink(Sink sink);
}  // namespace Log

// Text forms used in log lines: booleans as True/False, floats in plain decimal with the
// shortest digits that read back to the same value (500000, not 5e+05).
std::string ToText(bool value);
std::string ToText(float value);
std::string ToText(double value);
std::string ToText(int value);
std::string ToText(long value);
std::string ToText(long long value);
std::string ToText(unsigned value);
std::string ToText(unsigned long value);
std::string ToText(unsigned long long value);
inline std::string ToText(std::string_view value) {
    return std::string(value);
}
inline std::string ToText(const char* value) {
    return value;
}
inline std::string ToText(const std::string& value) {
    return value;
}

// Text from outside the game (remote values, file contents, callback fields) as it may go into
// a log line: newline, CR and tab as \n \r \t, the backslash doubled, other control
// characters (C0, DEL, C1) and bytes that are not UTF-8 as \xHH or \u00HH; printable UTF-8
// is kept. A server can then neither forge lines nor send terminal escapes. Every log line
// goes through it; so does outside text the game prints to a terminal itself.
std::string Escaped(std::string_view text);

// Concatenates the text forms of its arguments: Str("level ", 3, " done ", true).
template <class... Args>
std::string Str(const Args&... args) {
    std::string out;
    (out += ... += ToText(args));
    return out;
}

}  // namespace Engine
