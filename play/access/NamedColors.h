#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace Data {

// A small table of named colours for players who want a name beside each hue. Names are
// string-table terms ("COLOR_RED"), translated in every language.
namespace NamedColors {

struct Named {
    const char* term;
    Engine::Color color;
};

const std::vector<Named>& Table();
// The entry closest to `color` as the eye sees it.
const Named& Nearest(Engine::Color color);

}  // namespace NamedColors

}  // namespace Data
