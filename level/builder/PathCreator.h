#pragma once

#include "level/path/PathBase.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace PathCreator {

// The path being edited. Its colours and sizes style the editor's drawing of the path; its
// guide colour is the colour of the guide dots of every built outline.
class PathCreator : public Engine::Component {
public:
    static constexpr Engine::Color kDefaultPointColor{0.0f, 0.0f, 0.0f, 1.0f};

    PathBase pathBase;
    Engine::Color anchorCol{1.0f, 0.0f, 0.0f, 1.0f};
    Engine::Color controlCol{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color segmentCol{0.0f, 1.0f, 0.0f, 1.0f};
    Engine::Color selectedSegmentCol{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    Engine::Color pointColor = kDefaultPointColor;
    float anchorDiameter = 0.1f;
    float controlDiameter = 0.075f;
    bool displayControlPoints = true;

    // Edits `path` itself: the copy shares its point list.
    void LoadPath(const PathBase& path);
    // A new one-segment path around the object's position.
    void CreatePath();
    void Reset();
    void ClosePath();
};

}  // namespace PathCreator
