/*
 * Keeps rigs by name and plays their clips on objects. AnimationLibrary reads queued folders when
 * a rig is first needed and hands out shared rigs; SkeletonAnimation finds its rig there by name
 * and moves numbered tracks forward in Update. Evaluate layers the tracks over the rest pose and
 * chains the parent matrices, and both PartPose and Draw run it anew into the shared buffers
 * locals_ and matrices_. Tracks point at clips inside the rig, so setting another rig drops them.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>

#include "engine/util/Folder.h"
#include "platform/animation.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/widgets/UiCanvas.h"

namespace Engine {

namespace {

// Multiply to get radians, divide to get degrees: 90 becomes about 1.5708.
constexpr float kDegrees = 3.14159265f / 180.0f;

// Linear value of `n` channels at time t; before the first key the first, after the last the
// last.
void Sample(const std::vector<AnimationKey>& keys, float t, int n, float* out) {
    // `keys` must not be empty: Evaluate skips empty channels before calling.
    if (t <= keys.front().time) {
        std::copy_n(keys.front().v, n, out);
        return;
    }
    if (t >= keys.back().time) {
        std::copy_n(keys.back().v, n, out);
        return;
    }
    // Finds the first key later than t. The two returns above guarantee that it exists and has one
    // before it. With keys at 0, 1 and 3 and t = 1.5, a is the key at 1, b the key at 3, and f =
    // 0.5 / 2 = 0.25.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), t,
                         [](float time, const AnimationKey& k) { return time < k.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    const float span = b.time - a.time;
    const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
    for (int i = 0; i < n; ++i) out[i] = a.v[i] + (b.v[i] - a.v[i]) * f;
}

}  // namespace

// ---- library ----

AnimationLibrary::AnimationLibrary(World& /*world*/) {}

// No file is touched here; the folder waits for the next Find, Add or LoadFolder.
void AnimationLibrary::LoadFolderLater(const std::string& folder) {
    pending_.push_back(folder);
}

void AnimationLibrary::LoadPending() const {
    std::vector<std::string> folders;
    // Emptied before reading, so each queued folder is read once. Find is const and still loads,
    // so pending_ and rigs_ change inside const methods.
    folders.swap(pending_);
    for (const std::string& folder : folders) ReadFolder(folder);
}

int AnimationLibrary::LoadFolder(const std::string& folder) {
    LoadPending();  // folders are read in the order given
    return ReadFolder(folder);
}

// A file that fails is logged and skipped, and the count covers just those that loaded.
int AnimationLibrary::ReadFolder(const std::string& folder) const {
    namespace fs = std::filesystem;
    const auto files = FilesInFolder(folder, ".json", "AnimationLibrary");
    if (!files) return 0;
    int loaded = 0;
    for (const fs::path& file : *files) {
        try {
            auto rig = LoadRigFile(file.string());
            if (rig->name.empty()) {
                // The loaded rig is shared as const, so naming it takes a copy: walk.json without
                // a name of its own becomes "walk".
                auto named = std::make_shared<Rig>(*rig);
                named->name = file.stem().string();
                rig = named;
            }
            // A later rig of the same name replaces the earlier one here, but players holding the
            // old one keep it alive through their shared_ptr.
            rigs_[rig->name] = std::move(rig);
            ++loaded;
        } catch (const AnimationError& e) {
            Log::Error(Str("AnimationLibrary: ", e.what()));
        }
    }
    return loaded;
}

void AnimationLibrary::Add(std::shared_ptr<const Rig> rig) {
    LoadPending();  // a rig added after a folder wins over the folder's, as if read at once
    rigs_[rig->name] = std::move(rig);
}

std::shared_ptr<const Rig> AnimationLibrary::Find(const std::string& name) const {
    if (!pending_.empty()) LoadPending();
    auto it = rigs_.find(name);
    return it == rigs_.end() ? nullptr : it->second;
}

// ---- player ----

void SkeletonAnimation::SetRig(std::shared_ptr<const Rig> rig) {
    rig_ = std::move(rig);
    // Each track holds a plain pointer to a clip in the old rig, which may be gone by now.
    tracks_.clear();
}

const Rig* SkeletonAnimation::GetRig() {
    // Looked up once and then kept: changing rigName afterwards has no effect while rig_ is set.
    if (!rig_ && !rigName.empty()) {
        rig_ = GetWorld().GetSystem<AnimationLibrary>().Find(rigName);
        if (!rig_) {
            Log::Error(Str("SkeletonAnimation: no rig \"", rigName, "\" (object ",
                           GetObject().Name(), ")"));
            // Without this the failed lookup would repeat, and log, on each call. The name has to
            // be set again for another try.
            rigName.clear();
        }
    }
    return rig_.get();
}

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    const Rig* rig = GetRig();
    const AnimationClip* clip = rig ? rig->FindAnimation(name) : nullptr;
    // On failure the track keeps whatever it was playing.
    if (!clip) {
        Log::Error(Str("SkeletonAnimation: no animation \"", name, "\" in rig \"",
                       rig ? rig->name : std::string("none"), "\" (object ", GetObject().Name(),
                       ")"));
        return false;
    }
    tracks_[track] = Track{clip, 0.0f, loop, false};
    return true;
}

void SkeletonAnimation::ClearTrack(int track) {
    tracks_.erase(track);
}
void SkeletonAnimation::ClearTracks() {
    tracks_.clear();
}

// A finished clip no longer counts as playing, but it stays on its track and Evaluate goes on
// showing its last values until the track is cleared or replaced.
bool SkeletonAnimation::IsPlaying(int track) const {
    auto it = tracks_.find(track);
    return it != tracks_.end() && !it->second.done;
}

std::string SkeletonAnimation::CurrentAnimation(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? std::string() : it->second.clip->name;
}

float SkeletonAnimation::TrackTime(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? 0.0f : it->second.time;
}

void SkeletonAnimation::Update() {
    const float dt = GetWorld().GetTime().deltaTime * timeScale;
    int completed = 0;
    for (auto& [index, track] : tracks_) {
        if (track.done) continue;
        track.time += dt;
        const float duration = track.clip->duration;
        if (track.time < duration) continue;
        if (track.loop) {
            // Keeps the overshoot so loops don't drift: with a duration of 1, a time of 1.25
            // becomes 0.25. A loop does not count as completed.
            track.time = std::fmod(track.time, duration);
        } else {
            track.time = duration;
            track.done = true;
            ++completed;
        }
    }
    // Called after the loop because a listener may set or clear tracks, which would change tracks_
    // while it is being walked.
    for (int i = 0; i < completed; ++i) onComplete.Invoke();
}

// Needs rig_ to be set, so callers check GetRig first. Starting from the rest values each time
// leaves nothing over from an earlier call.
void SkeletonAnimation::Evaluate(std::vector<Local>& locals, std::vector<Matrix>& world) {
    const Rig& rig = *rig_;
    locals.resize(rig.parts.size());
    for (size_t i = 0; i < rig.parts.size(); ++i) {
        const RigPart& p = rig.parts[i];
        locals[i] = {p.position, p.rotation, p.scale, p.color, p.sprite, p.pivot};
    }
    // Lower tracks first, so higher ones win.
    for (const auto& [index, track] : tracks_) {
        const AnimationClip& clip = *track.clip;
        // Setup changes hold for as long as the clip is on its track, whatever its time.
        for (const AnimationClip::Setup& s : clip.setup) {
            if (!s.sprite.empty()) locals[s.part].sprite = s.sprite;
            if (s.hasPivot) locals[s.part].pivot = s.pivot;
        }
        for (const PartTimeline& line : clip.timelines) {
            Local& l = locals[line.part];
            float v[4];
            if (!line.position.empty())
                Sample(line.position, track.time, 2, v), l.position = {v[0], v[1]};
            if (!line.rotation.empty()) Sample(line.rotation, track.time, 1, v), l.rotation = v[0];
            if (!line.scale.empty()) Sample(line.scale, track.time, 2, v), l.scale = {v[0], v[1]};
            if (!line.color.empty())
                Sample(line.color, track.time, 4, v), l.color = {v[0], v[1], v[2], v[3]};
        }
    }
    // Parts follow their parents; the rig's origin is the object's place on the screen.
    const Vec3 origin = GetObject().WorldPosition();
    const Vec3 scale = GetObject().WorldScale();
    // A matrix maps x to a*x + c*y + tx and y to b*x + d*y + ty. The root takes the object's scale
    // and position, not its rotation.
    const Matrix root{scale.x, 0.0f, 0.0f, scale.y, origin.x, origin.y};
    world.resize(locals.size());
    for (size_t i = 0; i < locals.size(); ++i) {
        const Local& l = locals[i];
        const float c = std::cos(l.rotation * kDegrees);
        const float s = std::sin(l.rotation * kDegrees);
        // Scale first, then rotation: 90 degrees with scale (2, 1) gives about a = 0, b = 2, c =
        // -1, d = 0.
        const Matrix local{c * l.scale.x, s * l.scale.x, -s * l.scale.y,
                           c * l.scale.y, l.position.x,  l.position.y};
        // Parents come before their children in the list, so world[parent] is already filled in.
        const int parent = rig.parts[i].parent;
        const Matrix& p = parent >= 0 ? world[parent] : root;
        world[i] = {p.a * local.a + p.c * local.b,          p.b * local.a + p.d * local.b,
                    p.a * local.c + p.c * local.d,          p.b * local.c + p.d * local.d,
                    p.a * local.tx + p.c * local.ty + p.tx, p.b * local.tx + p.d * local.ty + p.ty};
    }
}

// Gives a default Pose if the rig or the part is missing. Each call evaluates the whole rig, so
// the answer fits the tracks' present time.
SkeletonAnimation::Pose SkeletonAnimation::PartPose(const std::string& part) {
    Pose pose;
    if (!GetRig()) return pose;
    const int index = rig_->FindPart(part);
    if (index < 0) return pose;
    Evaluate(locals_, matrices_);
    const Matrix& m = matrices_[index];
    pose.position = {m.tx, m.ty};
    pose.rotation = std::atan2(m.b, m.a) / kDegrees;
    // Scales are read back as lengths and so are never negative; a mirrored x axis shows up as
    // half a turn in the rotation instead.
    pose.scale = {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)};
    pose.color = locals_[index].color;
    return pose;
}

void SkeletonAnimation::Draw(UiCanvas& canvas, Color tint) {
    if (!GetRig()) return;
    Evaluate(locals_, matrices_);
    const Rig& rig = *rig_;
    std::vector<size_t> order(rig.parts.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices rather than parts, since locals_ and matrices_ share them. Being stable, it
    // keeps parts of equal order in the rig's listing order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return rig.parts[a].order < rig.parts[b].order; });
    Atlas& atlas = GetWorld().GetSystem<RenderSystem>().GetAtlas();
    for (size_t i : order) {
        const Local& l = locals_[i];
        if (l.color.a <= 0.0f || l.sprite.empty()) continue;
        const Sprite sprite = l.sprite == "@dot" ? DotSprite() : atlas.Find(l.sprite);
        if (!sprite) continue;
        const RigPart& part = rig.parts[i];
        const Matrix& m = matrices_[i];
        // The part's rectangle around its pivot, through its matrix.
        const float x0 = -l.pivot.x * part.size.x;
        const float y0 = -l.pivot.y * part.size.y;
        // With size (40, 20), pivot (0.5, 0.5) and a plain matrix at (100, 100), x0 is -20 and y0
        // is -10, so the origin is (80, 90) and the axes are (40, 0) and (0, 20).
        const Vec2 origin{m.a * x0 + m.c * y0 + m.tx, m.b * x0 + m.d * y0 + m.ty};
        const Vec2 axisX{m.a * part.size.x, m.b * part.size.x};
        const Vec2 axisY{m.c * part.size.y, m.d * part.size.y};
        const Color c{tint.r * l.color.r, tint.g * l.color.g, tint.b * l.color.b,
                      tint.a * l.color.a};
        canvas.DrawQuad(sprite, origin, axisX, axisY, c);
    }
}

}  // namespace Engine
