#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace Data {

// CSS hexadecimal colours: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA". A short digit stands
// for a byte holding it twice; without alpha the colour is opaque.
namespace HtmlColor {

// False, with `color` fully transparent black, when `text` is not such a colour.
bool TryParse(std::string_view text, Engine::Color& color);
// Parses "#" + hex; an unparsable string gives (0, 0, 0, 0).
Engine::Color FromHex(std::string_view hexWithoutHash);
// "RRGGBB", or "RRGGBBAA" when not opaque; channels rounded to bytes.
std::string ToHex(Engine::Color color);

}  // namespace HtmlColor

}  // namespace Data
