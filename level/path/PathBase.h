#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace PathCreator {

// One cubic Bezier path. Anchors stand at 0, 3, 6, ...; the segment from anchor 3i uses the
// control points 3i+1 and 3i+2 and ends at 3i+3 (wrapped, so a closed path's last segment
// ends at point 0). Open paths hold 3n+1 points, closed ones 3n.
//
// The point list is held through a shared pointer: a copy made with the SharePoints
// constructor edits the same list as its source, which is how the path editor writes into
// level data. Plain copies are not allowed (a silent copy would either share the list or
// drop the flags); use Clone for an independent copy.
class PathBase {
public:
    using Points = std::vector<Engine::Vec2>;

    // An empty path (no points); a loader fills it.
    PathBase();
    explicit PathBase(Points pointList);
    // A new open path of one segment, two units wide, around `centre`.
    explicit PathBase(Engine::Vec2 centre);
    struct SharePoints {};
    // Shares the point list of `pathBase`; the flags start false.
    PathBase(const PathBase& pathBase, SharePoints);
    PathBase(const PathBase&) = delete;
    PathBase& operator=(const PathBase&) = delete;
    PathBase(PathBase&&) noexcept = default;
    PathBase& operator=(PathBase&&) noexcept = default;

    // An independent copy: its own point list, the same flags.
    PathBase Clone() const;

    std::shared_ptr<Points> points;
    bool isClosed = false;
    bool autoSetControlPoints = false;
    bool fillColor = false;
    bool autoDraw = false;

    Points& PointList() { return *points; }
    const Points& PointList() const { return *points; }
    int NumPoints() const { return static_cast<int>(points->size()); }
    Engine::Vec2& operator[](int i) { return (*points)[static_cast<size_t>(i)]; }
    const Engine::Vec2& operator[](int i) const { return (*points)[static_cast<size_t>(i)]; }

    bool IsClosed() const { return isClosed; }
    // Closing appends the two mirrored control points, opening drops them; with
    // autoSetControlPoints the controls beside the ends are re-placed. A path of fewer than
    // two points cannot change: that logs an error and leaves it as it is.
    void SetIsClosed(bool value);

    int NumSegments() const { return NumPoints() / 3; }
    // The four points of segment i: anchor, control, control, next anchor.
    std::vector<Engine::Vec2> GetPointsInSegment(int i) const;
    int LoopIndex(int i) const;

    // Dots `spacing` apart along the path, walked in steps of 1/(10 * resolution * length).
    // A call that cannot end (spacing or resolution not above 0, a segment needing 2^24
    // steps or more, a spacing too small for the float walk) logs an error naming the
    // values and returns no points.
    std::vector<Engine::Vec2> CalculateEvenlySpacedPoints(float spacing, float resolution) const;
    // The same walk, appending to `out`. On rejection `out` is left as it was, `error`
    // (when given) says why and the result is false.
    bool CalculateEvenlySpacedPoints(float spacing, float resolution, Points& out,
                                     std::string* error) const;

    void AutoSetAnchorControlPoints(int anchorIndex);
    void AutoSetStartAndEndControls();

    // The most steps one segment may take. At 2^24 steps the step is 2^-24, half the float
    // spacing at 1, so t rounds back to 1 and the walk never ends.
    static constexpr float kMaxDivisions = 16777215.0f;
};

}  // namespace PathCreator
