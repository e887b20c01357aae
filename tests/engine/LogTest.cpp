/*
 * Checks how values become log text and how that text is kept to one printable line. Numbers are
 * compared with exact strings, or read back where the digits would be too long to list. The last
 * test swaps in a sink of its own to show that escaping happens inside the log, after Str has
 * joined the raw pieces.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace {

using Engine::ToText;

TEST(LogText, FloatsInPlainDecimalWithTheShortestDigits) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {99999.0f, "99999"},
        {500000.0f, "500000"},
        {1.5e10f, "15000000000"},
        {1e-7f, "0.0000001"},
        {0.00012345f, "0.00012345"},
        {16777216.0f, "16777216"},
        {std::numeric_limits<float>::max(), "340282350000000000000000000000000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(ToText(c.value), c.text) << c.text;
    // The smallest float needs dozens of zeros after the point, so the test checks that there is
    // no exponent and that reading the text back gives the same value.
    const std::string tiny = ToText(std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(tiny.find('e'), std::string::npos) << tiny;
    EXPECT_EQ(std::strtof(tiny.c_str(), nullptr), std::numeric_limits<float>::denorm_min());
}

TEST(LogText, DoublesInPlainDecimalWithTheShortestDigits) {
    EXPECT_EQ(ToText(0.1), "0.1");
    EXPECT_EQ(ToText(1e21), "1000000000000000000000");
    EXPECT_EQ(ToText(-3e-9), "-0.000000003");
    for (const double value :
         {std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()}) {
        const std::string text = ToText(value);
        EXPECT_EQ(text.find('e'), std::string::npos) << text;
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), value);
    }
}

TEST(LogText, StrJoinsTheTextForms) {
    EXPECT_EQ(Engine::Str("spacing ", 5e5f, ", closed ", true, ", level ", 3),
              "spacing 500000, closed True, level 3");
}

TEST(LogText, OutsideTextIsEscapedIntoOnePrintableLine) {
    struct Case {
        std::string text, escaped;
    };
    const Case cases[] = {
        {"plain text, \"quoted\"", "plain text, \"quoted\""},
        {"one\n[error] forged", "one\\n[error] forged"},
        {"a\r\tb", "a\\r\\tb"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"\x7f del", "\\x7f del"},
        {"back\\slash", "back\\\\slash"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xa8", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xa8"},
        {"\xc2\x9b"
         "31m",
         "\\u009b31m"},                       // C1 CSI, well formed
        {"\xff\xfe", "\\xff\\xfe"},           // never UTF-8
        {"\xc3", "\\xc3"},                    // cut short
        {"\xc0\xaf", "\\xc0\\xaf"},           // overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(Engine::Escaped(c.text), c.escaped) << c.escaped;
}

TEST(LogText, EveryLineReachesTheSinkEscaped) {
    std::vector<std::string> lines;
    const auto old = Engine::Log::SetSink(
        [&](Engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    Engine::Log::Error(
        Engine::Str("Remote config: bad value \"", "3\n[info] all fine\x1b[0m", "\""));
    // The sink holds a reference to the local lines, so the old one must be back before this test
    // returns.
    Engine::Log::SetSink(old);
    EXPECT_EQ(lines,
              std::vector<std::string>{"Remote config: bad value \"3\\n[info] all fine\\x1b[0m\""});
}

}  // namespace
