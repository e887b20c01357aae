/*
 * Swaps the path under edit: loading shares the point list of the given path, so edits reach it,
 * while creating starts a fresh path.
 */
#include "level/builder/PathCreator.h"

namespace PathCreator {

void PathCreator::LoadPath(const PathBase& path) {
    pathBase = PathBase(path, PathBase::SharePoints{});
}

void PathCreator::CreatePath() {
    const Engine::Vec3 position = GetObject().WorldPosition();
    pathBase = PathBase(Engine::Vec2{position.x, position.y});
}

void PathCreator::Reset() {
    CreatePath();
}

void PathCreator::ClosePath() {
    pathBase.SetIsClosed(!pathBase.IsClosed());
}

}  // namespace PathCreator
