#include "platform/engine/Log.h"

#include <charconv>
#include <cstdio>
#include <utility>

namespace Engine {
namespace {

void StderrSink(LogLevel level, std::string_view line) {
    const char* tag = level == LogLevel::Info      ? "info"
                      : level == LogLevel::Warning ? "warning"
                                                   : "error";
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
}

struct Logger {
    bool enabled = true;
    Log::Sink sink = StderrSink;
};

Logger& TheLogger() {
    static Logger logger;
    return logger;
}

template <class T>
std::string Chars(T value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), value);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view line) {
    Logger& logger = TheLogger();
    if (logger.enabled && logger.sink) logger.sink(level, line);
}
void Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}
void Error(std::string_view line) {
    Write(LogLevel::Error, line);
}
void SetEnabled(bool enabled) {
    TheLogger().enabled = enabled;
}
bool Enabled() {
    return TheLogger().enabled;
}
Sink SetSink(Sink sink) {
    if (!sink) sink = StderrSink;
    return std::exchange(TheLogger().sink, std::move(sink));
}

}  // namespace Log

std::string ToText(bool value) {
    return value ? "True" : "False";
}
std::string ToText(float value) {
    return Chars(value);
}
std::string ToText(double value) {
    return Chars(value);
}
std::string ToText(int value) {
    return Chars(value);
}
std::string ToText(long value) {
    return Chars(value);
}
std::string ToText(long long value) {
    return Chars(value);
}
std::string ToText(unsigned value) {
    return Chars(value);
}
std::string ToText(unsigned long value) {
    return Chars(value);
}
std::string ToText(unsigned long long value) {
    return Chars(value);
}

}  // namespace Engine
