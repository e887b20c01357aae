#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Data::JsonText {

// "line L, column C: what", from a reader error and the text it read.
std::string DescribeParseError(const nlohmann::json::parse_error& error, std::string_view text);

// The whole file as text, refused when it is not a regular file or holds more than `limit`
// bytes; throws std::runtime_error naming the file when it cannot be read.
std::string ReadFile(const std::string& path, size_t limit);

// Writes `text` to a temporary file beside `path` and renames it over `path`, so a crash
// leaves either the old or the new file, never half of one. Throws std::runtime_error.
void WriteFileAtomic(const std::string& path, std::string_view text);

// Pretty text of `value`: two-space indents, arrays of plain values (numbers, strings,
// booleans) and objects of plain values on one line, floats in their shortest 32-bit form.
std::string Pretty(const nlohmann::ordered_json& value);

}  // namespace Data::JsonText
