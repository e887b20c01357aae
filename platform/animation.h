#pragma once

// Skeletal animation: a rig is a tree of sprite parts; an animation keys the parts' position,
// rotation, scale and colour over time. Rigs and their animations are JSON files under
// content/anims/ (one rig per file):
//
//   { "name": "pen",
//     "parts": [ { "name": "pen", "parent": "", "sprite": "pen0", "size": [150, 150],
//                  "pivot": [0.09, 0.09], "position": [0, 0], "rotation": 0,
//                  "scale": [1, 1], "color": [1, 1, 1, 1], "order": 10 } ],
//     "animations": { "pen_0": { "duration": 2.4,
//         "setup": { "pen": { "sprite": "pen0", "pivot": [0.09, 0.09] } },
//         "timelines": { "pen": { "position": [[0, -100, 0], [1.2, 100, 0]],
//                                 "rotation": [[0, 0]], "scale": [[0, 1, 1]],
//                                 "color": [[0, 1, 1, 1, 1]] } } } } }
//
// Units are screen units, y up, rotation in degrees counter-clockwise; a key is [time, values]
// and values between keys are linear. "sprite" names an atlas sprite; "@dot" is the soft dot.
// Channels an animation does not key keep the part's setup value.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Signal.h"
#include "platform/render/Sprite.h"
#include "platform/widgets/Widget.h"

namespace Engine {

// A rig file that cannot be read or is not a valid rig; the message names the file and place.
class AnimationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RigPart {
    std::string name;
    int parent = -1;  // index of the parent part, or -1
    std::string sprite;
    Vec2 size{100.0f, 100.0f};
    Vec2 pivot{0.5f, 0.5f};  // fractions of the size from the lower-left corner
    Vec2 position;
    float rotation = 0.0f;  // degrees
    Vec2 scale{1.0f, 1.0f};
    Color color;
    int order = 0;  // drawing order among the parts
};

struct AnimationKey {
    float time = 0.0f;
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

struct PartTimeline {
    int part = 0;
    std::vector<AnimationKey> position;  // x, y
    std::vector<AnimationKey> rotation;  // degrees
    std::vector<AnimationKey> scale;     // x, y
    std::vector<AnimationKey> color;     // r, g, b, a
};

struct AnimationClip {
    std::string name;
    float duration = 1.0f;
    struct Setup {
        int part = 0;
        std::string sprite;  // empty: keep
        bool hasPivot = false;
        Vec2 pivot;
    };
    std::vector<Setup> setup;  // applied while the clip plays
    std::vector<PartTimeline> timelines;
};

struct Rig {
    std::string name;
    std::vector<RigPart> parts;
    std::map<std::string, AnimationClip> animations;

    int FindPart(const std::string& name) const;
    const AnimationClip* FindAnimation(const std::string& name) const;
};

// Parses a rig; throws AnimationError naming `nameForErrors` and the faulty entry.
std::shared_ptr<const Rig> ParseRig(const std::string& json, const std::string& nameForErrors);
std::shared_ptr<const Rig> LoadRigFile(const std::string& path);

// Rigs found by name; the game's own come from its content folder's "anims".
class AnimationLibrary : public System {
public:
    // Starts empty; the app loads the game's rigs.
    explicit AnimationLibrary(World& world);
    // Reads every *.json of `folder`; a bad file is logged with its name and skipped.
    int LoadFolder(const std::string& folder);
    // The same, done at the first Find or Add: a start parses no rig before its first frame,
    // and a run that shows none parses none.
    void LoadFolderLater(const std::string& folder);
    void Add(std::shared_ptr<const Rig> rig);
    std::shared_ptr<const Rig> Find(const std::string& name) const;

private:
    void LoadPending() const;
    int ReadFolder(const std::string& folder) const;

    // Mutable for the folders read at the first Find; the library lives on the main thread.
    mutable std::map<std::string, std::shared_ptr<const Rig>> rigs_;
    mutable std::vector<std::string> pending_;
};

// A rig on the screen, playing animations on numbered tracks; a higher track's keys win over
// a lower one's. A looping animation starts over at its end; one played once stops on its last
// pose (its track holds it and no longer plays) and calls `onComplete` once.
class SkeletonAnimation : public Widget {
public:
    std::string rigName;  // found in the animation library when no rig was set
    float timeScale = 1.0f;
    Signal<> onComplete;

    void SetRig(std::shared_ptr<const Rig> rig);
    const Rig* GetRig();
    // Starts `name` on `track` from its beginning. An unknown name logs an error and leaves
    // the track as it was; returns whether it started.
    bool SetAnimation(int track, const std::string& name, bool loop);
    void ClearTrack(int track);
    void ClearTracks();
    bool IsPlaying(int track) const;
    // Name of the animation on the track, empty when none.
    std::string CurrentAnimation(int track) const;
    float TrackTime(int track) const;

    // The posed part on the screen: where its pivot is, its rotation, scale and colour.
    struct Pose {
        Vec2 position;
        float rotation = 0.0f;
        Vec2 scale{1.0f, 1.0f};
        Color color;
    };
    Pose PartPose(const std::string& part);

    void Update() override;
    void Draw(UiCanvas& canvas, Color tint) override;

private:
    struct Track {
        const AnimationClip* clip = nullptr;
        float time = 0.0f;
        bool loop = false;
        bool done = false;  // once, past its end: holds the last pose
    };
    struct Local {
        Vec2 position;
        float rotation;
        Vec2 scale;
        Color color;
        std::string sprite;
        Vec2 pivot;
    };
    struct Matrix {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx
    };
    void Evaluate(std::vector<Local>& locals, std::vector<Matrix>& world);

    std::shared_ptr<const Rig> rig_;
    std::map<int, Track> tracks_;
    std::vector<Local> locals_;
    std::vector<Matrix> matrices_;
};

}  // namespace Engine
