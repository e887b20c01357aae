#include "platform/engine/Log.h"

#include <charconv>
#include <cstdio>
#include <mutex>
#include <string_view>
#include <utility>

#include "platform/engine/FloatChars.h"

namespace Engine {
namespace {

void StderrSink(LogLevel level, std::string_view line) {
    const char* tag = level == LogLevel::Info      ? "info"
                      : level == LogLevel::Warning ? "warning"
                                                   : "error";
    // The view needn't end in a zero byte, so its length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
}

// Lines may come from worker threads (a fetch, a render worker): one lock around the switch
// and the sink keeps lines whole and the sink swap safe.
struct Logger {
    std::mutex lock;
    bool enabled = true;
    Log::Sink sink = StderrSink;
};

Logger& TheLogger() {
    // Built on first use, which makes logging possible during the start-up of other static
    // objects.
    static Logger logger;
    return logger;
}

template <class T>
std::string Chars(T value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), value);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// The shortest digits that read back to the same value, written out without an exponent:
// 500000, not 5e+05, and 15000000000 rather than the float's exact 15000000512.
template <class T>
std::string Decimal(T value) {
    char buf[64];
    auto [end, ec] = FloatToChars(buf, buf + sizeof(buf), value, std::chars_format::scientific);
    if (ec != std::errc()) return "?";
    const std::string_view text(buf, static_cast<size_t>(end - buf));
    const size_t e = text.find('e');
    if (e == std::string_view::npos) return std::string(text);  // inf, nan
    std::string out;
    std::string_view mantissa = text.substr(0, e);
    if (mantissa.front() == '-') {
        out += '-';
        mantissa.remove_prefix(1);
    }
    std::string digits;
    for (const char c : mantissa)
        if (c != '.') digits += c;
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    // digits d0 d1 d2 ... stand for d0.d1d2... * 10^exponent
    const int point = exponent + 1;  // digits before the decimal point
    const int count = static_cast<int>(digits.size());
    if (point <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-point), '0');
        out += digits;
    } else if (point >= count) {
        out += digits;
        out.append(static_cast<size_t>(point - count), '0');
    } else {
        out += digits.substr(0, static_cast<size_t>(point));
        out += '.';
        out += digits.substr(static_cast<size_t>(point));
    }
    return out;
}

// The length of the well-formed UTF-8 sequence at the start of `text` (no overlong forms, no
// surrogates, nothing past U+10FFFF), 0 if there is none; its code point in `code`.
size_t Utf8Length(std::string_view text, char32_t& code) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    char32_t min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, min = 0x80, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view line) {
    // Lines carry text from outside the game: escaped here, once for every caller, so no
    // remote value, file or service answer can forge a line or reach the terminal raw.
    const std::string safe = Escaped(line);
    Logger& logger = TheLogger();
    std::lock_guard hold(logger.lock);
    if (logger.enabled && logger.sink) logger.sink(level, safe);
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
    Logger& logger = TheLogger();
    std::lock_guard hold(logger.lock);
    logger.enabled = enabled;
}
bool Enabled() {
    Logger& logger = TheLogger();
    std::lock_guard hold(logger.lock);
    return logger.enabled;
}
Sink SetSink(Sink sink) {
    if (!sink) sink = StderrSink;
    Logger& logger = TheLogger();
    std::lock_guard hold(logger.lock);
    return std::exchange(logger.sink, std::move(sink));
}

}  // namespace Log

std::string ToText(bool value) {
    return value ? "True" : "False";
}
std::string ToText(float value) {
    return Decimal(value);
}
std::string ToText(double value) {
    return Decimal(value);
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

std::string Escaped(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    const auto escape = [&](const char* prefix, unsigned value) {
        out += prefix;
        out += hex[(value >> 4) & 15];
        out += hex[value & 15];
    };
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '\n')
                out += "\\n";
            else if (c == '\r')
                out += "\\r";
            else if (c == '\t')
                out += "\\t";
            else if (c == '\\')
                out += "\\\\";
            else if (c < 0x20 || c == 0x7F)
                escape("\\x", c);
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        char32_t code = 0;
        const size_t length = Utf8Length(text.substr(i), code);
        if (length == 0) {
            escape("\\x", c);
            ++i;
        } else if (code <= 0x9F) {
            escape("\\u00", static_cast<unsigned>(code));  // C1 controls: 0x9B opens a CSI
            i += length;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

}  // namespace Engine
