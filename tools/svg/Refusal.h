#pragma once

// Why a picture gives no level, as a reason and its numbers: the game shows it in the
// player's language (each reason is a term of the string tables, its values the term's
// parameters), the command line in the English of the error texts beside it.
#include <map>
#include <string>
#include <vector>

namespace Svg {

enum class Reason {
    None,
    FileEmpty,
    FileMissing,
    FileUnreadable,  // MB
    SvgTooLarge,     // MB
    TooManyPoints,   // COUNT, MAX
    TooManyShapes,   // COUNT, MAX
    DrawsNothing,
    NotAPicture,
    Damaged,
    TooManyPixels,  // WIDTH, HEIGHT, MEGAPIXELS, SIDE
    TooLargeToRead,
    NoClosedRegions,
    TooManyRegions,  // COUNT
    TooManyMarks,    // COUNT
    TooBusy,         // too much ink edge to hand the tracer
    TracerFailed,
    NoOutline,
    TooManyColours,  // COUNT, MAX
    OutlineHidden,
    NoColourRegion,
    TooManyDots,  // COUNT, MAX
    LevelTooLarge,
    NotPlayable,
    TooSlow,  // SECONDS
    Cancelled,
};

struct Refusal {
    Reason reason = Reason::None;
    std::map<std::string, std::string> values;  // the term's parameters, plain decimals

    // The string table's term for the reason ("DRAWING_WHY_NO_REGIONS").
    std::string Term() const;
};

// Every reason but None, with its term and the names of the values it carries.
struct ReasonInfo {
    Reason reason;
    const char* term;
    std::vector<std::string> values;
};
const std::vector<ReasonInfo>& Reasons();

}  // namespace Svg
