/*
 * Converts between hexadecimal text and float colours by way of whole bytes. Parsing divides each
 * byte by 255 and writing multiplies and rounds, so a parsed colour is written with the same byte
 * values.
 */
#include "level/palette/HtmlColor.h"

#include <cmath>

#include "platform/engine/GccFalsePositives.h"

namespace Data::HtmlColor {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int ToByte(float channel) {
    const float clamped = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
    return static_cast<int>(std::lround(clamped * 255.0f));
}

}  // namespace

bool TryParse(std::string_view text, Engine::Color& color) {
    // Set before the checks so that each early return leaves this value; FromHex ignores the
    // result and relies on it.
    color = {0.0f, 0.0f, 0.0f, 0.0f};
    if (text.empty() || text[0] != '#') return false;
    const std::string_view hex = text.substr(1);
    const size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    int digits[8];
    for (size_t i = 0; i < n; ++i)
        if ((digits[i] = HexDigit(hex[i])) < 0) return false;
    int bytes[4] = {0, 0, 0, 255};
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    // Multiplying by 17 repeats a digit: "#F80" gives 15 * 17 = 255, 8 * 17 = 136 and 0. Alpha
    // keeps its initial 255 unless the text has a fourth channel.
    for (size_t c = 0; c < channels; ++c)
        bytes[c] = shortForm ? digits[c] * 17 : digits[2 * c] * 16 + digits[2 * c + 1];
    color = {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
    return true;
}

Engine::Color FromHex(std::string_view hexWithoutHash) {
    Engine::Color color;
    INKDOTS_GCC_PR105651_BEGIN
    TryParse("#" + std::string(hexWithoutHash), color);
    INKDOTS_GCC_PR105651_END
    return color;
}

std::string ToHex(Engine::Color color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const int bytes[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    std::string out;
    // The test uses the rounded byte, so an alpha of 0.999 becomes 255 and is left out.
    const int channels = bytes[3] == 255 ? 3 : 4;
    for (int c = 0; c < channels; ++c) {
        out += kDigits[bytes[c] >> 4];
        out += kDigits[bytes[c] & 15];
    }
    return out;
}

}  // namespace Data::HtmlColor
