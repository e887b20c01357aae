#pragma once

#include <list>
#include <string>
#include <vector>

#include "frame/core/DontDestroy.h"
#include "platform/render/Sprite.h"

namespace Data {

// The pictures of finished levels for the whole run. Entry n - 1 is level n's snapshot; an
// entry without a picture (a file missing or unreadable) is empty. Pictures are decoded from
// their files when asked for, and only the last kDecoded asked for stay decoded here (a
// sprite handed out keeps its own picture while it is shown), so memory does not grow with
// the levels finished. It starts empty: only the pack's owner knows how many levels there can
// be, and fills it (Fill).
class Library : public Core::DontDestroy<Library> {
public:
    static constexpr size_t kDecoded = 16;

    struct Entry {
        std::string file;  // empty: no picture
        explicit operator bool() const { return !file.empty(); }
    };
    std::vector<Entry> sList;

    // Reads the snapshots of every finished level (those below the saved Level) of the first
    // `playableLimit`, replacing what the library held.
    void Fill(int playableLimit);
    // Reads the snapshot of `level` into its entry, replacing an earlier picture; a file that
    // cannot be read leaves the library as it was.
    void Add(int level);
    // The snapshot of `level`, or an empty sprite when it has none.
    Engine::Sprite S(int level) const;
    // Pictures decoded and kept here now, for tests and stats.
    size_t DecodedCount() const { return decoded_.size(); }

private:
    struct Decoded {
        size_t index;
        Engine::Sprite sprite;
    };
    // Most recently asked for first.
    mutable std::list<Decoded> decoded_;
    void Keep(size_t index, Engine::Sprite sprite) const;
};

}  // namespace Data
