/*
 * Tries the colour parser on any text and turns each parsed colour back to hex.
 */
#include "fuzz/FuzzInput.h"
#include "level/palette/HtmlColor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    Engine::Color colour;
    if (Data::HtmlColor::TryParse(text, colour)) (void)Data::HtmlColor::ToHex(colour);
    // The empty check must come first, as text[0] needs at least one character.
    if (!text.empty() && text[0] != '#') (void)Data::HtmlColor::FromHex(text);
    return 0;
}
