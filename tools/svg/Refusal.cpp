/*
 * Holds the table that ties each refusal reason to its string-table term and the names of its
 * values, and finds a reason's term in it. Refusal::Term() scans the same table that Reasons()
 * hands out, so callers that walk the table and callers that ask for one term see the same data.
 */
#include "tools/svg/Refusal.h"

namespace Svg {

const std::vector<ReasonInfo>& Reasons() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between calls. Rows are found by their reason, not by position, so their order is
    // free, but a new reason needs a row here or Term() gives an empty string for it.
    static const std::vector<ReasonInfo> kReasons = {
        {Reason::FileEmpty, "DRAWING_WHY_FILE_EMPTY", {}},
        {Reason::FileMissing, "DRAWING_WHY_FILE_MISSING", {}},
        {Reason::FileUnreadable, "DRAWING_WHY_FILE_UNREADABLE", {"MB"}},
        {Reason::SvgTooLarge, "DRAWING_WHY_SVG_TOO_LARGE", {"MB"}},
        {Reason::TooManyPoints, "DRAWING_WHY_TOO_MANY_POINTS", {"COUNT", "MAX"}},
        {Reason::TooManyShapes, "DRAWING_WHY_TOO_MANY_SHAPES", {"COUNT", "MAX"}},
        {Reason::DrawsNothing, "DRAWING_WHY_DRAWS_NOTHING", {}},
        {Reason::NotAPicture, "DRAWING_WHY_NOT_A_PICTURE", {}},
        {Reason::Damaged, "DRAWING_WHY_DAMAGED", {}},
        {Reason::TooManyPixels,
         "DRAWING_WHY_TOO_MANY_PIXELS",
         {"WIDTH", "HEIGHT", "MEGAPIXELS", "SIDE"}},
        {Reason::TooLargeToRead, "DRAWING_WHY_TOO_LARGE_TO_READ", {}},
        {Reason::NoClosedRegions, "DRAWING_WHY_NO_REGIONS", {}},
        {Reason::TooManyRegions, "DRAWING_WHY_TOO_MANY_REGIONS", {"COUNT"}},
        {Reason::TooManyMarks, "DRAWING_WHY_TOO_MANY_MARKS", {"COUNT"}},
        {Reason::TooBusy, "DRAWING_WHY_TOO_BUSY", {}},
        {Reason::TracerFailed, "DRAWING_WHY_TRACER_FAILED", {}},
        {Reason::NoOutline, "DRAWING_WHY_NO_OUTLINE", {}},
        {Reason::TooManyColours, "DRAWING_WHY_TOO_MANY_COLOURS", {"COUNT", "MAX"}},
        {Reason::OutlineHidden, "DRAWING_WHY_OUTLINE_HIDDEN", {}},
        {Reason::NoColourRegion, "DRAWING_WHY_NO_COLOUR_REGION", {}},
        {Reason::TooManyDots, "DRAWING_WHY_TOO_MANY_DOTS", {"COUNT", "MAX"}},
        {Reason::LevelTooLarge, "DRAWING_WHY_LEVEL_TOO_LARGE", {}},
        {Reason::NotPlayable, "DRAWING_WHY_NOT_PLAYABLE", {}},
        {Reason::TooSlow, "DRAWING_WHY_TOO_SLOW", {"SECONDS"}},
        {Reason::Cancelled, "DRAWING_WHY_CANCELLED", {}},
    };
    return kReasons;
}

std::string Refusal::Term() const {
    // The term can't be built from the enumerator's name: NoClosedRegions maps to
    // DRAWING_WHY_NO_REGIONS.
    for (const ReasonInfo& info : Reasons())
        if (info.reason == reason) return info.term;
    // Reached for Reason::None, which has no row.
    return "";
}

}  // namespace Svg
