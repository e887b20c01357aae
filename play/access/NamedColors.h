#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace Data {

// A small table of named colours for players who want a name or a letter beside each hue.
// Names are string-table terms ("COLOR_RED"), translated in every language; letters are the
// table's own and distinct, so that a letter alone tells two entries apart.
namespace NamedColors {

struct Named {
    const char* term;
    char letter;
    Engine::Color color;
};

const std::vector<Named>& Table();
// The entry closest to `color` as the eye sees it.
const Named& Nearest(Engine::Color color);
// The mark of `offered[index]` among the colours offered with it: its entry's letter, with
// its place in the row added when an earlier colour of the row has the same letter.
std::string Mark(const std::vector<Engine::Color>& offered, size_t index);

}  // namespace NamedColors

}  // namespace Data
