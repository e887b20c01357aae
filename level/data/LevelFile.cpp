/*
 * Converts levels between JSON and LevelDataInfo, and loads the catalogue that numbers them. A
 * level passes through ReadDocument for syntax, ReadLevel for types and structure, then Check for
 * limits and rules that span the whole level. Problems are gathered as LevelFault entries in a
 * list the caller passes along, so one run can report several, and a level with new faults comes
 * back as null. The catalogue load keeps a null in place of such a level, so the numbers of the
 * others don't shift. ToJson builds the document for the opposite direction.
 */
#include "level/data/LevelFile.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "level/data/JsonText.h"
#include "level/data/PictureJson.h"
#include "level/data/RegionJson.h"
#include "level/palette/HtmlColor.h"
#include "platform/engine/GccFalsePositives.h"
#include "platform/engine/Log.h"

namespace Data {

using Json = nlohmann::ordered_json;
using PathCreator::PathBase;

// A negative layer or path is left out. Layer 2 and path 0 in a.json give "a.json: layer 2, path
// 0: " and then the text; without a layer it starts "a.json: path 0: ".
std::string LevelFault::Line() const {
    std::string line = file;
    if (layer >= 0) line += Engine::Str(": layer ", layer);
    if (path >= 0) line += Engine::Str(layer >= 0 ? ", path " : ": path ", path);
    return line + ": " + what;
}

namespace {

// Collects faults for one file, with the layer and path being read.
struct Reader {
    // Both references must outlive the Reader, which copies neither the name nor the list.
    const std::string& name;
    std::vector<LevelFault>& faults;
    int layer = -1;
    int path = -1;
    // The list may already hold faults of other files, so Failed compares against this starting
    // size instead of testing for an empty list. A caller can pass an earlier count to include
    // faults found before the Reader existed.
    size_t before = faults.size();

    void Fault(std::string what) { faults.push_back({name, layer, path, std::move(what)}); }
    bool Failed() const { return faults.size() > before; }
};

// An absent key is no fault: the target keeps the value it had and the result is true. Callers
// here ignore the result, since the recorded fault is what refuses the level.
bool ReadFlag(const Json& object, const char* key, bool& out, Reader& r) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_boolean()) {
        r.Fault(Engine::Str("\"", key, "\" must be true or false"));
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool ReadText(const Json& object, const char* key, std::string& out, Reader& r) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_string()) {
        r.Fault(Engine::Str("\"", key, "\" must be a string"));
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Flags are read before the points, so a bad flag is reported even when the points are bad too.
// The first bad point ends the path; the points already stored don't matter, because the fault
// makes Parse discard the level.
void ReadPath(const Json& j, PathBase& path, Reader& r) {
    if (!j.is_object()) return r.Fault("a path must be an object");
    ReadFlag(j, "isClosed", path.isClosed, r);
    ReadFlag(j, "autoSetControlPoints", path.autoSetControlPoints, r);
    ReadFlag(j, "fillColor", path.fillColor, r);
    ReadFlag(j, "autoDraw", path.autoDraw, r);
    const auto points = j.find("points");
    if (points == j.end()) return r.Fault("the path has no \"points\"");
    if (!points->is_array()) return r.Fault("\"points\" must be an array of [x, y] pairs");
    PathBase::Points& out = path.PointList();
    out.reserve(points->size());
    for (size_t k = 0; k < points->size(); ++k) {
        const Json& p = (*points)[k];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            return r.Fault(Engine::Str("point ", k, " is not an array of two numbers"));
        // A number that fits a double can still become infinite as a 32-bit float, as 1e300 does.
        // This test catches it while the layer, path and point are known.
        const float x = p[0].get<float>(), y = p[1].get<float>();
        if (!std::isfinite(x) || !std::isfinite(y))
            return r.Fault(Engine::Str("point ", k, " is beyond the range of a 32-bit float"));
        out.push_back({x, y});
    }
}

// Reading stops at the first bad list or colour, so a palette adds at most one fault here. Lists
// keep their file order.
void ReadPalette(const Json& j, ColorInfo& palette, Reader& r) {
    if (!j.is_array()) return r.Fault("\"palette\" must be an array of colour lists");
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& list = j[i];
        if (!list.is_array())
            return r.Fault(Engine::Str("palette list ", i, " must be an array of hex colours"));
        ColorCode code;
        code.colors.reserve(list.size());
        for (size_t c = 0; c < list.size(); ++c) {
            Engine::Color color;
            INKDOTS_GCC_PR105651_BEGIN
            if (!list[c].is_string() ||
                !HtmlColor::TryParse("#" + list[c].get<std::string>(), color))
                return r.Fault(Engine::Str("palette list ", i, " colour ", c, " is not a ",
                                           "hex colour (RGB, RGBA, RRGGBB or RRGGBBAA)"));
            INKDOTS_GCC_PR105651_END
            code.colors.push_back(color);
        }
        palette.levelColors.push_back(std::move(code));
    }
}

void ReadLevel(const Json& root, LevelDataInfo& level, std::string& title, Reader& r) {
    // A wrong root, format or layer array ends the read at once, as nothing after it could be
    // understood. Other faults are recorded and reading goes on.
    if (!root.is_object()) return r.Fault("a level file must hold one JSON object");
    const auto format = root.find("format");
    if (format == root.end()) return r.Fault("no \"format\" version");
    if (!format->is_number_integer() || format->get<int>() != LevelFile::kFormat)
        return r.Fault(Engine::Str("\"format\" is ", format->dump(), "; this build reads format ",
                                   LevelFile::kFormat));
    ReadText(root, "name", title, r);
    ReadText(root, "icon", level.icon, r);
    ReadText(root, "nameKey", level.nameKey, r);
    if (const auto difficulty = root.find("difficulty"); difficulty != root.end()) {
        // A value that isn't a number becomes -1, so the one test below refuses wrong types,
        // negatives and numbers too large for a float. An absent key leaves difficulty unset,
        // which differs from 0.
        const float value = difficulty->is_number() ? difficulty->get<float>() : -1.0f;
        if (!std::isfinite(value) || value < 0.0f)
            r.Fault("\"difficulty\" must be a number of 0 or more");
        else
            level.difficulty = value;
    }
    const auto layers = root.find("layers");
    if (layers == root.end()) return r.Fault("no \"layers\"");
    if (!layers->is_array()) return r.Fault("\"layers\" must be an array");
    level.dataInfos.reserve(layers->size());
    for (size_t i = 0; i < layers->size(); ++i) {
        r.layer = static_cast<int>(i);
        // The layer is added before its JSON is examined, so indexes in dataInfos match those in
        // the file even after a bad layer is skipped.
        DataInfo& layer = level.dataInfos.emplace_back();
        const Json& lj = (*layers)[i];
        const auto paths = lj.is_object() ? lj.find("paths") : lj.end();
        if (!lj.is_object() || paths == lj.end() || !paths->is_array()) {
            r.Fault("a layer must be an object with a \"paths\" array");
            continue;
        }
        layer.paths.reserve(paths->size());
        for (size_t k = 0; k < paths->size(); ++k) {
            r.path = static_cast<int>(k);
            ReadPath((*paths)[k], layer.paths.emplace_back(), r);
        }
        // Clearing the path makes a region fault name the layer alone.
        r.path = -1;
        if (const auto region = lj.find("region"); region != lj.end()) {
            std::string error;
            layer.region = RegionJson::Read(*region, error);
            if (!layer.region) r.Fault(error);
        }
    }
    r.layer = -1;
    // A level without a palette reads without a fault here; Check later refuses it if it has fill
    // layers.
    if (const auto palette = root.find("palette"); palette != root.end())
        ReadPalette(*palette, level.colorInfo, r);
    if (const auto picture = root.find("picture"); picture != root.end()) {
        std::string error;
        // The picture must come after the layers, because its reader is given the number of fill
        // layers counted from them.
        level.picture = PictureJson::Read(*picture, LevelFile::CountFillLayers(level), error);
        if (!level.picture) r.Fault(error);
    }
}

// The reader refuses a number whose magnitude overflows a double (1e400) by throwing. Such
// tokens are rewritten to a finite number too large for a float, so the document still reads
// and the field checks name the layer and path; each one found is a fault of its own.
bool TameHugeNumbers(std::string& text, const std::string& name, std::vector<LevelFault>& faults) {
    // Only numbers outside strings count, so the scan tracks quotes: a name such as "1e400" is
    // left alone.
    bool found = false;
    bool inString = false;
    size_t line = 1, column = 1;
    for (size_t i = 0; i < text.size(); ++i, ++column) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            // The loop's increment brings this to 1 for the first character of the next line.
            column = 0;
            continue;
        }
        if (inString) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string early.
            if (c == '\\') {
                ++i;
                ++column;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) continue;
        size_t end = i + 1;
        while (end < text.size() &&
               std::string_view("0123456789+-.eE").find(text[end]) != std::string_view::npos)
            ++end;
        const std::string token = text.substr(i, end - i);
        // Only overflow gives infinity. A number too small for a double, such as 1e-400, reads as
        // zero or nearly so and isn't touched.
        if (std::isinf(std::strtod(token.c_str(), nullptr))) {
            faults.push_back({name, -1, -1,
                              Engine::Str("line ", line, ", column ", column, ": the number ",
                                          token, " is too large")});
            // The sign is kept. The replacement fits a double, so the second parse accepts it, yet
            // it is infinite as a float, so ReadPath can still name the point.
            const std::string tame = c == '-' ? "-1e300" : "1e300";
            text.replace(i, end - i, tame);
            end = i + tame.size();
            found = true;
        }
        column += end - i - 1;
        // The loop adds the last step itself: for 12.5 starting at index 4, end is 8 and i becomes
        // 7, so the next turn looks at index 8.
        i = end - 1;
    }
    return found;
}

// Accepts relative paths with forward slashes and no empty, "." or ".." part. "pack/a.json"
// passes; "/a.json", "../a.json" and "pack//a.json" do not.
bool SafeEntry(const std::string& entry) {
    if (entry.empty() || entry.front() == '/' || entry.find('\\') != std::string::npos)
        return false;
    size_t start = 0;
    // The bound includes the size so that a trailing slash is seen: for "pack/" the last turn
    // starts at 5, finds an empty part and refuses the entry.
    while (start <= entry.size()) {
        size_t end = entry.find('/', start);
        if (end == std::string::npos) end = entry.size();
        const std::string part = entry.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

// A true result means the document can be walked, not that it had no faults: after huge numbers
// are rewritten it returns true with a fault for each. Callers that must refuse such a text have
// to compare the fault count, as Parse does.
bool LevelFile::ReadDocument(std::string_view text, const std::string& name, Json& document,
                             std::vector<LevelFault>& faults) {
    try {
        document = Json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        faults.push_back({name, -1, -1, "bad JSON at " + JsonText::DescribeParseError(e, text)});
        return false;
    } catch (const nlohmann::json::out_of_range&) {
        // A number too large for a double; read on so the fault can be placed.
    }
    std::string tamed(text);
    const size_t before = faults.size();
    // With no huge number found, the cause can't be placed, so a general fault is recorded.
    if (!TameHugeNumbers(tamed, name, faults)) {
        faults.push_back({name, -1, -1, "a value is out of range"});
        return false;
    }
    try {
        document = Json::parse(tamed);
    } catch (const nlohmann::json::exception&) {
        // If the rewritten text still won't parse, the faults just added for its numbers are
        // dropped in favour of one general fault. Faults from before this call stay.
        faults.resize(before);
        faults.push_back({name, -1, -1, "a value is out of range"});
        return false;
    }
    return true;
}

std::shared_ptr<LevelDataInfo> LevelFile::Load(const std::string& path,
                                               std::vector<LevelFault>& faults,
                                               const std::string& name) {
    // Faults carry this name, while the level's source further down keeps the path really opened.
    const std::string& shown = name.empty() ? path : name;
    std::string text;
    try {
        text = JsonText::ReadFile(path, kMaxFileBytes);
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        // ReadFile's message may start with the path. It is cut off because LevelFault::Line puts
        // the file name in front again.
        if (what.rfind(path + ": ", 0) == 0) what = what.substr(path.size() + 2);
        faults.push_back({shown, -1, -1, what});
        return nullptr;
    }
    auto level = Parse(text, shown, faults);
    if (level) level->source = path;
    return level;
}

std::shared_ptr<LevelDataInfo> LevelFile::Parse(std::string_view text, const std::string& name,
                                                std::vector<LevelFault>& faults) {
    Json document;
    // Taken before ReadDocument, so that the faults for rewritten numbers also count in r.Failed
    // below.
    const size_t before = faults.size();
    if (!ReadDocument(text, name, document, faults)) return nullptr;
    auto level = std::make_shared<LevelDataInfo>();
    std::string title;
    Reader r{name, faults, -1, -1, before};
    ReadLevel(document, *level, title, r);
    // Check runs only on a level that was read whole; otherwise a path cut short at a bad point
    // would also be reported for its point count.
    if (r.Failed()) return nullptr;
    level->name = title;
    // Check adds to the same list that r watches, so the second test of r.Failed sees its faults.
    Check(*level, name, faults);
    if (r.Failed()) return nullptr;
    return level;
}

// Does not stop at the first fault: coordinates, total size, point counts and palette are each
// examined. It needs no JSON, so it also works on a level made in code.
void LevelFile::Check(const LevelDataInfo& level, const std::string& name,
                      std::vector<LevelFault>& faults) {
    Reader r{name, faults};
    size_t points = 0;
    for (size_t i = 0; i < level.dataInfos.size(); ++i) {
        r.layer = static_cast<int>(i);
        const auto& paths = level.dataInfos[i].paths;
        for (size_t k = 0; k < paths.size(); ++k) {
            r.path = static_cast<int>(k);
            const PathBase::Points& list = paths[k].PointList();
            points += list.size();
            for (size_t p = 0; p < list.size(); ++p) {
                // Written as "within the box" so that a NaN, which fails every comparison, is
                // reported too.
                if (std::abs(list[p].x) <= kMaxCoordinate && std::abs(list[p].y) <= kMaxCoordinate)
                    continue;
                r.Fault(Engine::Str("point ", p, " (", list[p].x, ", ", list[p].y,
                                    ") lies outside the box of +/-", kMaxCoordinate));
                // One fault per path is enough; a path wholly outside the box would otherwise add
                // one for each point.
                break;
            }
        }
        r.path = -1;
    }
    r.layer = -1;
    if (points > static_cast<size_t>(kMaxPoints))
        r.Fault(Engine::Str("the level has ", points, " points; a level may hold at most ",
                            kMaxPoints));
    if (const double outline = OutlineLength(level); outline > kMaxOutline)
        r.Fault(Engine::Str("the paths are ", outline, " units long; a level may be at most ",
                            kMaxOutline));
    for (size_t i = 0; i < level.dataInfos.size(); ++i) {
        r.layer = static_cast<int>(i);
        const auto& paths = level.dataInfos[i].paths;
        for (size_t k = 0; k < paths.size(); ++k) {
            r.path = static_cast<int>(k);
            const PathBase& path = paths[k];
            const int n = path.NumPoints();
            // Zero is tested first, because 0 % 3 is 0 and an empty closed path would pass the
            // next rule. Four points are right for an open path (4 % 3 is 1) and wrong for a
            // closed one.
            if (n == 0)
                r.Fault("the path has no points");
            else if (path.isClosed && (n % 3 != 0))
                r.Fault(Engine::Str("closed path has ", n,
                                    " points; a closed path needs 3n (3, 6, 9, ...)"));
            else if (!path.isClosed && n % 3 != 1)
                r.Fault(Engine::Str("open path has ", n,
                                    " points; an open path needs 3n+1 (1, 4, 7, ...)"));
        }
        r.path = -1;
    }
    r.layer = -1;
    const int fillLayers = CountFillLayers(level);
    const auto& lists = level.colorInfo.levelColors;
    // Extra lists are allowed: 3 fill layers with 2 lists is a fault, with 4 lists it isn't.
    if (static_cast<int>(lists.size()) < fillLayers)
        r.Fault(Engine::Str("palette has ", lists.size(), " colour list",
                            lists.size() == 1 ? "" : "s", " for ", fillLayers, " fill layer",
                            fillLayers == 1 ? "" : "s"));
    // A short list plays with the swatches it lacks hidden; an empty one offers nothing to
    // paint with.
    for (size_t i = 0; i < lists.size(); ++i)
        if (lists[i].colors.empty())
            r.Fault(Engine::Str("palette list ", i, " has no colours; a list needs at least 1"));
}

// Adds the straight distances between neighbouring points in list order. Points (0,0), (3,0),
// (3,4) give 3 + 4 = 7 when open, and 12 when closed, as the way back to the start adds 5.
// Differences are taken in double, so large float coordinates don't overflow.
double LevelFile::OutlineLength(const LevelDataInfo& level) {
    double length = 0.0;
    for (const DataInfo& layer : level.dataInfos)
        for (const PathBase& path : layer.paths) {
            const PathBase::Points& p = path.PointList();
            for (size_t i = 1; i < p.size(); ++i)
                length += std::hypot(double{p[i].x} - p[i - 1].x, double{p[i].y} - p[i - 1].y);
            // The size test also keeps back() off an empty list, which can occur because Check
            // calls this before it tests for empty paths.
            if (path.isClosed && p.size() > 1)
                length += std::hypot(double{p.back().x} - p[0].x, double{p.back().y} - p[0].y);
        }
    return length;
}

// The last path alone decides: it must have fillColor set and autoDraw clear. Flags on earlier
// paths have no effect, so reordering a layer's paths can change how many palette lists the level
// needs. A layer without paths isn't counted.
int LevelFile::CountFillLayers(const LevelDataInfo& level) {
    int count = 0;
    for (const DataInfo& layer : level.dataInfos) {
        if (layer.paths.empty()) continue;
        const PathBase& last = layer.paths.back();
        if (last.fillColor && !last.autoDraw) ++count;
    }
    return count;
}

Json LevelFile::PointsToJson(const PathBase::Points& points) {
    Json out = Json::array();
    for (const Engine::Vec2& p : points) out.push_back(Json::array({p.x, p.y}));
    return out;
}

// Writes all four flags even when they are false, so the result doesn't depend on the defaults
// PathBase gives to absent keys.
Json LevelFile::PathToJson(const PathBase& path) {
    Json out = Json::object();
    out["isClosed"] = path.isClosed;
    out["autoSetControlPoints"] = path.autoSetControlPoints;
    out["fillColor"] = path.fillColor;
    out["autoDraw"] = path.autoDraw;
    out["points"] = PointsToJson(path.PointList());
    return out;
}

// Optional values are left out when unset, which ReadLevel accepts; layers and palette are written
// even when empty. Keys keep the order in which they are added. The source path is not written.
Json LevelFile::ToJson(const LevelDataInfo& level, const std::string& title) {
    Json out = Json::object();
    out["format"] = kFormat;
    if (!title.empty()) out["name"] = title;
    if (!level.icon.empty()) out["icon"] = level.icon;
    if (!level.nameKey.empty()) out["nameKey"] = level.nameKey;
    // Tests whether a value is present, not its size, so a difficulty of 0 is still written.
    if (level.difficulty) out["difficulty"] = *level.difficulty;
    Json layers = Json::array();
    for (const DataInfo& layer : level.dataInfos) {
        Json paths = Json::array();
        for (const PathBase& path : layer.paths) paths.push_back(PathToJson(path));
        // A braced list holding a pair that starts with a string becomes a JSON object, here
        // {"paths": [...]}, not an array.
        Json entry = Json{{"paths", std::move(paths)}};
        if (layer.region) entry["region"] = RegionJson::Write(*layer.region);
        layers.push_back(std::move(entry));
    }
    out["layers"] = std::move(layers);
    Json palette = Json::array();
    for (const ColorCode& code : level.colorInfo.levelColors) {
        Json list = Json::array();
        for (const Engine::Color& c : code.colors) list.push_back(HtmlColor::ToHex(c));
        palette.push_back(std::move(list));
    }
    out["palette"] = std::move(palette);
    if (level.picture) out["picture"] = PictureJson::Write(*level.picture);
    return out;
}

// Returns the entries in level order, with an empty string for each refused one. An unreadable or
// malformed catalogue gives an empty list, and the reason is in the faults.
std::vector<std::string> LevelCatalogue::ReadList(const std::string& catalogueFile,
                                                  std::vector<LevelFault>& faults) {
    std::vector<std::string> entries;
    std::string text;
    try {
        text = JsonText::ReadFile(catalogueFile, kMaxFileBytes);
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        if (what.rfind(catalogueFile + ": ", 0) == 0) what = what.substr(catalogueFile.size() + 2);
        faults.push_back({catalogueFile, -1, -1, what});
        return entries;
    }
    Json document;
    if (!LevelFile::ReadDocument(text, catalogueFile, document, faults)) return entries;
    Reader r{catalogueFile, faults};
    if (!document.is_object()) {
        r.Fault("a catalogue must hold one JSON object");
        return entries;
    }
    const auto format = document.find("format");
    if (format == document.end() || !format->is_number_integer() ||
        format->get<int>() != LevelFile::kFormat) {
        r.Fault(Engine::Str("\"format\" must be ", LevelFile::kFormat));
        return entries;
    }
    const auto levels = document.find("levels");
    if (levels == document.end() || !levels->is_array()) {
        r.Fault("no \"levels\" array");
        return entries;
    }
    for (size_t i = 0; i < levels->size(); ++i) {
        const Json& entry = (*levels)[i];
        // The type is tested first, since asking a value that isn't a string for its text would
        // throw.
        if (!entry.is_string() || !SafeEntry(entry.get<std::string>())) {
            r.Fault(Engine::Str("entry ", i, " (level ", i + 1, ") must name a level file ",
                                "inside the catalogue's folder"));
            entries.emplace_back();  // keeps level numbers in place
            continue;
        }
        entries.push_back(entry.get<std::string>());
    }
    // Refused entries still hold a place, so this is reached only when the array itself has no
    // items.
    if (entries.empty()) r.Fault("lists no levels");
    return entries;
}

LevelData LevelCatalogue::Load(const std::string& dir, int playableLimit,
                               std::vector<LevelFault>* faults) {
    // Faults are gathered in a local list first, so only those of this load are logged, not ones
    // the caller already held.
    std::vector<LevelFault> found;
    LevelData data;
    const std::string catalogueFile = dir + "/" + kFileName;
    const std::vector<std::string> entries = ReadList(catalogueFile, found);
    for (const std::string& entry : entries) {
        if (entry.empty()) {
            // The null holds the number: if the second entry is refused, the third is still level
            // 3. A file that fails to load gives a null in the same way.
            data.lvDataList.push_back(nullptr);
            continue;
        }
        const std::string path = dir + "/" + entry;
        data.lvDataList.push_back(LevelFile::Load(path, found));
    }
    // A limit of 0 or less turns this test off. The count includes refused entries, so it measures
    // the length of the list, not how many levels loaded.
    if (playableLimit > 0 && static_cast<int>(entries.size()) < playableLimit)
        found.push_back(
            {catalogueFile, -1, -1,
             Engine::Str("lists ", entries.size(), " level", entries.size() == 1 ? "" : "s",
                         ", fewer than the ", playableLimit, " playable levels; levels past ",
                         entries.size(), " are not built")});
    for (const LevelFault& fault : found) Engine::Log::Error(fault.Line());
    // The caller's list is optional and is added to, not replaced.
    if (faults) faults->insert(faults->end(), found.begin(), found.end());
    return data;
}

}  // namespace Data
