#pragma once

#include <vector>

#include "frame/core/DontDestroy.h"
#include "platform/render/Sprite.h"

namespace Data {

// The pictures of finished levels for the whole run. Entry n - 1 is level n's snapshot; an
// entry without a picture (a file missing or unreadable) is an empty sprite.
class Library : public Core::DontDestroy<Library> {
public:
    std::vector<Engine::Sprite> sList;

    // Reads the snapshot of `level` into its entry, replacing an earlier picture; a file that
    // cannot be read leaves the library as it was.
    void Add(int level);
    // The snapshot of `level`, or an empty sprite when it has none.
    Engine::Sprite S(int level) const;

protected:
    // Reads the snapshots of every finished level (those below the saved Level).
    void Init() override;
};

}  // namespace Data
