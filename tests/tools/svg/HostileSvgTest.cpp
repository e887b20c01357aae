/*
 * Feeds the SVG reader and importer pictures without a usable size, or with numbers too large to
 * compute with, and expects a Svg::GeometryError whose text starts with the document's name. The
 * in-memory cases go through ImportError, which turns the outcome into a string, while the fixture
 * case reads from disk and also checks the reason given.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/svg/Document.h"
#include "tools/svg/PictureImporter.h"

namespace {

// The error of reading and importing `svg`, or "" when it imports.
std::string ImportError(const std::string& svg) {
    try {
        Svg::ImportPicture(Svg::ParseDocument(svg, "hostile.svg"));
    } catch (const Svg::GeometryError& e) {
        return e.what;
    }
    return "";
}

TEST(HostileSvgTest, ValuesBeyondTheRangeOfNumbersAreRefusedNamingTheFile) {
    const std::string open = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 72 72">)";
    struct Case {
        const char* what;
        std::string svg;
    };
    const Case cases[] = {
        {"no view box and no size", R"(<svg xmlns="http://www.w3.org/2000/svg">)"
                                    R"(<path d="M10 10 L60 60 L10 60 Z"/></svg>)"},
        {"an arc radius of 1e308", open + R"(<path d="M10 10 A1e308 1e308 0 0 1 60 60 Z"/></svg>)"},
        {"a view box of 1e308", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1e308 )"
                                R"(1e308"><path d="M10 10 L60 60 L10 60 Z"/></svg>)"},
    };
    for (const Case& c : cases) {
        // rfind with start 0 can match only at index 0, so this is a prefix test. A document that
        // imports gives "", for which rfind returns npos, so a missing error fails the case too.
        const std::string error = ImportError(c.svg);
        EXPECT_EQ(error.rfind("hostile.svg", 0), 0u) << c.what << ": " << error;
    }
}

TEST(HostileSvgTest, AnArcEndingFarBeyondThePictureIsRefused) {
    // Found by fuzzing: the end point at 1e101 overflowed the count of flattening steps.
    const std::string file = std::string(INKDOTS_TEST_FIXTURES) + "/svg/hostile/far-arc-end.svg";
    try {
        Svg::ImportPicture(Svg::ReadDocument(file));
        FAIL() << "imported";
    } catch (const Svg::GeometryError& e) {
        EXPECT_EQ(e.what.rfind(file + ": ", 0), 0u) << e.what;
        EXPECT_NE(e.what.find("coordinates out of range"), std::string::npos) << e.what;
    }
}

}  // namespace
