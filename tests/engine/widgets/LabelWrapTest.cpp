#include <gtest/gtest.h>

#include "platform/widgets/Label.h"

namespace {

// Without a text renderer a code point measures half an em: at size 20, ten units.
TEST(LabelWrap, BreaksAtSpacesSoNoLineIsWiderThanAsked) {
    struct Case {
        const char* text;
        float maxWidth;
        const char* lines;
    };
    const Case cases[] = {
        {"one two three", 1000.0f, "one two three"},
        {"one two three", 70.0f, "one two\nthree"},  // "one two" is 70 wide: it fits
        {"one two three", 69.0f, "one\ntwo\nthree"},
        {"unbreakable word", 30.0f, "unbreakable\nword"},  // a long word stands alone
        {"", 50.0f, ""},
    };
    Engine::World world;
    auto& label = world.CreateObject("Label").Add<Engine::Label>();
    label.fontSize = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label.SetWrappedText(c.text, c.maxWidth);
        EXPECT_EQ(label.Text(), c.lines);
    }
}

}  // namespace
