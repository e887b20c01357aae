/*
 * Reads rigs from JSON: a list of parts with parents and rest values, and named clips made of
 * setup changes and keyed timelines. LoadRigFile fetches the text, ParseRig turns JSON library
 * errors into AnimationError, and ParseRigBody builds the rig through small helpers that check a
 * value's shape before converting it. Parts are read before animations because clips refer to
 * parts by index. Malformed input ends in an exception, so a caller never gets a half-built rig.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/animation.h"
#include "platform/files.h"

namespace Engine {

namespace {

using nlohmann::json;

// Gives messages such as "a.json: parts[2].size: expected [x, y]". Since it never returns, callers
// go on after a check as if it had passed.
[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what) {
    throw AnimationError(file + ": " + where + ": " + what);
}

float Number(const json& j, const std::string& file, const std::string& where) {
    if (!j.is_number()) Fail(file, where, "expected a number");
    return j.get<float>();
}

Vec2 Pair(const json& j, const std::string& file, const std::string& where) {
    if (!j.is_array() || j.size() != 2) Fail(file, where, "expected [x, y]");
    return {Number(j[0], file, where), Number(j[1], file, where)};
}

// Three numbers mean an opaque colour: [1, 0.5, 0] becomes {1, 0.5, 0, 1}.
Color ColorOf(const json& j, const std::string& file, const std::string& where) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        Fail(file, where, "expected [r, g, b, a]");
    return {Number(j[0], file, where), Number(j[1], file, where), Number(j[2], file, where),
            j.size() == 4 ? Number(j[3], file, where) : 1.0f};
}

// `values` counts the channels without the time: 1 for rotation, 2 for position and scale, 4 for
// colour. The result is never empty and its times never go down; Sample in SkeletonAnimation
// relies on both when it takes the first and last key and searches between them.
std::vector<AnimationKey> Keys(const json& j, size_t values, const std::string& file,
                               const std::string& where) {
    if (!j.is_array() || j.empty()) Fail(file, where, "expected a list of keys");
    std::vector<AnimationKey> keys;
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const json& k = j[i];
        // Colours may leave out alpha.
        const bool ok = k.is_array() && (k.size() == values + 1 || (values == 4 && k.size() == 4));
        if (!ok) Fail(file, at, "expected [time, " + std::to_string(values) + " values]");
        AnimationKey key;
        key.time = Number(k[0], file, at);
        // Set before the copy, so a colour key without alpha stays opaque: [0.5, 1, 0, 0] fills
        // v[0] to v[2] and leaves v[3] at 1.
        key.v[3] = 1.0f;
        for (size_t v = 1; v < k.size(); ++v) key.v[v - 1] = Number(k[v], file, at);
        // Equal times pass, so two keys at one moment make a jump instead of a blend.
        if (!keys.empty() && key.time < keys.back().time) Fail(file, at, "keys out of time order");
        keys.push_back(key);
    }
    return keys;
}

}  // namespace

int Rig::FindPart(const std::string& n) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == n) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the rig's own map, so it must not outlive the rig.
const AnimationClip* Rig::FindAnimation(const std::string& n) const {
    auto it = animations.find(n);
    return it == animations.end() ? nullptr : &it->second;
}

std::shared_ptr<Rig> ParseRigBody(const std::string& text, const std::string& file) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        Fail(file, "file", std::string("not valid JSON: ") + e.what());
    }
    if (!doc.is_object()) Fail(file, "file", "expected an object");
    auto rig = std::make_shared<Rig>();
    // A missing name becomes empty, and AnimationLibrary::ReadFolder then uses the file's stem. A
    // name that is not a string throws a json exception, which ParseRig converts.
    rig->name = doc.value("name", "");
    if (!doc.contains("parts") || !doc["parts"].is_array()) Fail(file, "parts", "missing list");

    const json& parts = doc["parts"];
    for (size_t i = 0; i < parts.size(); ++i) {
        const json& p = parts[i];
        const std::string at = "parts[" + std::to_string(i) + "]";
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string())
            Fail(file, at, "a part needs a name");
        RigPart part;
        part.name = p["name"].get<std::string>();
        // Parents, setups and timelines name parts by text, so one name has to mean one index.
        if (rig->FindPart(part.name) >= 0) Fail(file, at, "part \"" + part.name + "\" twice");
        if (p.contains("parent") && p["parent"].is_string() &&
            !p["parent"].get<std::string>().empty()) {
            // The search sees just the parts read so far, so a parent's index is always below its
            // child's. That rules out cycles and lets Evaluate build the matrices in a single
            // forward pass.
            part.parent = rig->FindPart(p["parent"].get<std::string>());
            if (part.parent < 0) Fail(file, at, "parent must be a part listed before it");
        }
        // Fields left out keep RigPart's defaults.
        if (p.contains("sprite")) part.sprite = p["sprite"].get<std::string>();
        if (p.contains("size")) part.size = Pair(p["size"], file, at + ".size");
        if (p.contains("pivot")) part.pivot = Pair(p["pivot"], file, at + ".pivot");
        if (p.contains("position")) part.position = Pair(p["position"], file, at + ".position");
        if (p.contains("rotation")) part.rotation = Number(p["rotation"], file, at + ".rotation");
        if (p.contains("scale")) part.scale = Pair(p["scale"], file, at + ".scale");
        if (p.contains("color")) part.color = ColorOf(p["color"], file, at + ".color");
        // A fractional order is cut towards zero: 2.7 becomes 2.
        if (p.contains("order"))
            part.order = static_cast<int>(Number(p["order"], file, at + ".order"));
        rig->parts.push_back(std::move(part));
    }

    if (doc.contains("animations")) {
        const json& anims = doc["animations"];
        if (!anims.is_object()) Fail(file, "animations", "expected an object");
        for (auto it = anims.begin(); it != anims.end(); ++it) {
            const std::string at = "animations." + it.key();
            const json& a = it.value();
            AnimationClip clip;
            clip.name = it.key();
            clip.duration =
                a.contains("duration") ? Number(a["duration"], file, at + ".duration") : 1.0f;
            // Update wraps looping time with fmod by this value, and fmod by 0 gives NaN.
            if (clip.duration <= 0.0f) Fail(file, at + ".duration", "must be above 0");
            // Indices handed out here stay right because the parts list is complete by now.
            auto partOf = [&](const std::string& name, const std::string& where) {
                const int index = rig->FindPart(name);
                if (index < 0) Fail(file, where, "no part \"" + name + "\"");
                return index;
            };
            if (a.contains("setup")) {
                for (auto s = a["setup"].begin(); s != a["setup"].end(); ++s) {
                    const std::string where = at + ".setup." + s.key();
                    AnimationClip::Setup setup;
                    setup.part = partOf(s.key(), where);
                    if (s.value().contains("sprite"))
                        setup.sprite = s.value()["sprite"].get<std::string>();
                    // An empty sprite can mean "no change", but no pair of numbers can say that
                    // for a pivot, hence the flag.
                    if (s.value().contains("pivot")) {
                        setup.hasPivot = true;
                        setup.pivot = Pair(s.value()["pivot"], file, where + ".pivot");
                    }
                    clip.setup.push_back(setup);
                }
            }
            if (a.contains("timelines")) {
                for (auto t = a["timelines"].begin(); t != a["timelines"].end(); ++t) {
                    const std::string where = at + ".timelines." + t.key();
                    PartTimeline line;
                    line.part = partOf(t.key(), where);
                    const json& ch = t.value();
                    // A channel that is left out stays empty, and Evaluate then leaves that value
                    // as the rest pose or a lower track set it. A channel that is present but has
                    // no keys is refused by Keys.
                    if (ch.contains("position"))
                        line.position = Keys(ch["position"], 2, file, where + ".position");
                    if (ch.contains("rotation"))
                        line.rotation = Keys(ch["rotation"], 1, file, where + ".rotation");
                    if (ch.contains("scale"))
                        line.scale = Keys(ch["scale"], 2, file, where + ".scale");
                    if (ch.contains("color"))
                        line.color = Keys(ch["color"], 4, file, where + ".color");
                    clip.timelines.push_back(std::move(line));
                }
            }
            // std::move is just a cast here, so clip.name is still whole when the map key is made;
            // the move itself happens in the assignment.
            rig->animations[clip.name] = std::move(clip);
        }
    }
    return rig;
}

// Catches what the helpers don't check themselves, such as a sprite given as a number, so that
// callers have one exception type to handle. An AnimationError from Fail passes through unchanged.
std::shared_ptr<const Rig> ParseRig(const std::string& text, const std::string& file) {
    try {
        return ParseRigBody(text, file);
    } catch (const json::exception& e) {
        throw AnimationError(file + ": " + e.what());
    }
}

std::shared_ptr<const Rig> LoadRigFile(const std::string& path) {
    std::optional<std::string> text;
    try {
        // The pack's largest rig is 200 KB.
        text = Platform::ReadFileWithin(path, 16u << 20);
    } catch (const Platform::FileError& e) {
        throw AnimationError(e.what());
    }
    // An empty result is a failure of its own, apart from FileError, which keeps its own message.
    if (!text) throw AnimationError(path + ": cannot be read");
    return ParseRig(*text, path);
}

}  // namespace Engine
