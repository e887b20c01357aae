/*
 * Moves JSON text between disk and memory, and turns low-level errors into messages that point at
 * a file or a place in the text. Reading and writing throw when they fail. Pretty walks a JSON
 * value recursively, with Write laying out arrays and objects and WritePlain producing the single
 * values, all appended to one string. No state is kept between calls.
 */
#include "level/data/JsonText.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/engine/FloatChars.h"
#include "platform/files.h"

namespace Data::JsonText {

std::string DescribeParseError(const nlohmann::json::parse_error& error, std::string_view text) {
    // The reader counts bytes from 1 up to and including the byte it stopped at.
    const size_t end = std::min(error.byte == 0 ? size_t{0} : error.byte - 1, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    // The reader's own text repeats a byte position; keep only what went wrong.
    std::string what = error.what();
    // The library's message reads like "... syntax error while parsing value - invalid literal".
    // The dash is looked for only after that phrase; a message without it is cut after its first
    // colon instead.
    const size_t syntax = what.find("syntax error while parsing ");
    const size_t dash = syntax == std::string::npos ? syntax : what.find(" - ", syntax);
    if (dash != std::string::npos)
        what = what.substr(dash + 3);
    else if (const size_t colon = what.find(": "); colon != std::string::npos)
        what = what.substr(colon + 2);
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

std::string ReadFile(const std::string& path, size_t limit) {
    std::optional<std::string> text = Platform::ReadFileWithin(path, limit);
    if (!text) throw std::runtime_error(path + ": cannot open: " + std::strerror(ENOENT));
    return std::move(*text);
}

void WriteFileAtomic(const std::string& path, std::string_view text) {
    // The process id keeps two processes that write the same file from sharing a temporary file.
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error(temp + ": cannot create: " + std::strerror(errno));
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushing here brings out a late write error, such as a full disk, before the stream is
        // tested. The block then closes the file before the rename.
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            throw std::runtime_error(temp + ": cannot write");
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        // The reason is copied first, because the remove call may change errno.
        const std::string why = std::strerror(errno);
        std::remove(temp.c_str());
        throw std::runtime_error(path + ": cannot replace: " + why);
    }
}

namespace {

using Json = nlohmann::ordered_json;

bool IsPlain(const Json& v) {
    return !v.is_array() && !v.is_object();
}

bool AllPlain(const Json& v) {
    for (const auto& item : v) {
        if (!IsPlain(item)) return false;
    }
    return true;
}

void WritePlain(const Json& v, std::string& out) {
    if (v.is_number_float()) {
        // Level numbers are 32-bit floats: the shortest text that reads back the same float.
        char buffer[32];
        // A float 0.1 held as the double 0.10000000149011612 is narrowed back and comes out as
        // "0.1".
        const float f = static_cast<float>(v.get<double>());
        const auto result = Engine::FloatToChars(buffer, buffer + sizeof(buffer), f);
        out.append(buffer, result.ptr);
    } else {
        out += v.dump();
    }
}

// The caller has already placed the cursor, so only lines begun here are padded. An array holding
// any array or object puts each item on its own line: [[1, 2], [3, 4]] becomes two indented pairs.
void Write(const Json& v, int indent, std::string& out) {
    const std::string pad(static_cast<size_t>(indent) * 2, ' ');
    const std::string inner(static_cast<size_t>(indent + 1) * 2, ' ');
    if (v.is_array()) {
        if (v.empty()) {
            out += "[]";
        } else if (AllPlain(v)) {
            out += '[';
            bool first = true;
            for (const auto& item : v) {
                if (!first) out += ", ";
                first = false;
                WritePlain(item, out);
            }
            out += ']';
        } else {
            out += "[\n";
            bool first = true;
            for (const auto& item : v) {
                if (!first) out += ",\n";
                first = false;
                out += inner;
                Write(item, indent + 1, out);
            }
            out += '\n' + pad + ']';
        }
    } else if (v.is_object()) {
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (const auto& [key, item] : v.items()) {
            if (!first) out += ",\n";
            first = false;
            // Dumping the key as a JSON string adds its quotes and escapes.
            out += inner + Json(key).dump() + ": ";
            Write(item, indent + 1, out);
        }
        out += '\n' + pad + '}';
    } else {
        WritePlain(v, out);
    }
}

}  // namespace

std::string Pretty(const nlohmann::ordered_json& value) {
    std::string out;
    Write(value, 0, out);
    out += '\n';
    return out;
}

}  // namespace Data::JsonText
