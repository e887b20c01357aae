// path close / open / auto: the path editor's edits on a level file.
#include <ostream>

#include "level/data/LevelFile.h"
#include "platform/engine/Log.h"
#include "tools/Command.h"
#include "tools/LevelEdit.h"

namespace Tools {

namespace {

constexpr const char* kPathUsage = "usage: inkdots-author path close|open|auto FILE LAYER PATH\n";

int UsageError(Context& context, const std::string& why) {
    context.err << "inkdots-author: " << why << "\n" << kPathUsage;
    return kBadArguments;
}

// Re-places every control point from the anchors.
void AutoPlaceAll(PathCreator::PathBase& path) {
    // Anchors sit at each third point with control points between them: in a path of 7 points they
    // are 0, 3 and 6. The controls at the two ends are placed after the loop, once the anchors'
    // own controls have been set.
    for (int anchor = 0; anchor < path.NumPoints(); anchor += 3)
        path.AutoSetAnchorControlPoints(anchor);
    path.AutoSetStartAndEndControls();
}

}  // namespace

// Applies one edit to one path of a level file. The arguments are checked before the file is
// opened, the edit is made on the typed level, its result is copied into the JSON document, and
// Save then checks and writes.
int PathCommand(const std::vector<std::string>& args, Context& context) {
    const Arguments a = Arguments::Read(args, {});
    if (!a.error.empty()) return UsageError(context, a.error);
    if (a.positional.size() != 4)
        return UsageError(context, "path needs an edit, a file, a layer and a path");
    const std::string& edit = a.positional[0];
    if (edit != "close" && edit != "open" && edit != "auto")
        return UsageError(context, "unknown path edit '" + edit + "'");
    int layerIndex = 0, pathIndex = 0;
    if (!ReadIndex(a.positional[2], 0, 1 << 30, layerIndex) ||
        !ReadIndex(a.positional[3], 0, 1 << 30, pathIndex))
        return UsageError(context, "LAYER and PATH are indices counted from 0");

    LevelEdit file;
    if (!file.Open(a.positional[1], context)) return kBadFile;
    const std::string where = Engine::Str(file.path, ": layer ", layerIndex, ", path ", pathIndex);
    // The order of the two tests matters: the layer index must be known to be in range before
    // dataInfos is indexed with it to count that layer's paths.
    if (static_cast<size_t>(layerIndex) >= file.level->dataInfos.size() ||
        static_cast<size_t>(pathIndex) >=
            file.level->dataInfos[static_cast<size_t>(layerIndex)].paths.size()) {
        context.err << where << ": no such path\n";
        return kBadFile;
    }
    // A reference into file.level, so the edit below changes the very level that Save will check.
    PathCreator::PathBase& path = file.level->dataInfos[static_cast<size_t>(layerIndex)]
                                      .paths[static_cast<size_t>(pathIndex)];
    if (edit == "auto") {
        path.autoSetControlPoints = true;
        AutoPlaceAll(path);
    } else {
        const bool close = edit == "close";
        // Asking for the state the path already has counts as success and leaves the file
        // unwritten.
        if (path.IsClosed() == close) {
            context.out << where << ": already " << (close ? "closed" : "open") << "; unchanged\n";
            return kOk;
        }
        // A path needs at least two points before it can change between open and closed; fewer are
        // refused before SetIsClosed is called.
        if (path.NumPoints() < 2) {
            context.err << where << ": a path of " << path.NumPoints() << " point cannot be "
                        << (close ? "closed" : "opened") << "\n";
            return kBadFile;
        }
        path.SetIsClosed(close);
    }
    // The document is indexed with the same layer and path numbers as the typed level. Only the
    // three members set below are replaced, so whatever else the record holds is kept.
    auto& record = file.document["layers"][static_cast<size_t>(layerIndex)]["paths"]
                                [static_cast<size_t>(pathIndex)];
    record["isClosed"] = path.isClosed;
    record["autoSetControlPoints"] = path.autoSetControlPoints;
    record["points"] = Data::LevelFile::PointsToJson(path.PointList());
    if (!file.Save(context)) return kBadFile;
    context.out << where << ": "
                << (edit == "auto"    ? "control points re-placed"
                    : edit == "close" ? "closed"
                                      : "opened")
                << ", " << path.NumPoints() << " points\n";
    return kOk;
}

}  // namespace Tools
