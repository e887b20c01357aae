#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <type_traits>

namespace Engine {

// std::to_chars for float and double: the shortest text that reads back to the same value.
// libc++ before 14 (the web build's) has no floating-point to_chars; there the same digits
// come from printf at rising precision, stopping at the first that reads back.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
template <class T>
std::to_chars_result FloatToChars(char* first, char* last, T value,
                                  std::chars_format format = std::chars_format{}) {
    static_assert(std::is_floating_point_v<T>);
    const bool scientific = format == std::chars_format::scientific;
    char text[64];
    int n = 0;
    for (int digits = 1; digits <= 17; ++digits) {
        n = std::snprintf(text, sizeof text, scientific ? "%.*e" : "%.*g",
                          scientific ? digits - 1 : digits, static_cast<double>(value));
        const T back = static_cast<T>(std::strtod(text, nullptr));
        if (back == value || value != value) break;
    }
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    for (int i = 0; i < n; ++i) first[i] = text[i];
    return {first + n, std::errc{}};
}
#else
template <class T>
std::to_chars_result FloatToChars(char* first, char* last, T value) {
    return std::to_chars(first, last, value);
}
template <class T>
std::to_chars_result FloatToChars(char* first, char* last, T value, std::chars_format format) {
    return std::to_chars(first, last, value, format);
}
#endif

}  // namespace Engine
