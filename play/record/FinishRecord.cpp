/*
 * Converts the record of a finish between dots, runs, JSON text and a file. SetOrder packs drawn
 * dots into runs and Dots unpacks them. FromJson checks each field before storing it, so code
 * behind it can rely on the ranges. Errors travel as RecordError, except that Load turns any
 * failure into a log line and an empty result, which lets a caller carry on without a record.
 */
#include "play/record/FinishRecord.h"

#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "level/data/JsonText.h"
#include "level/palette/HtmlColor.h"
#include "platform/app.h"
#include "platform/engine/GccFalsePositives.h"
#include "platform/engine/Log.h"

namespace Data {

namespace {

using Json = nlohmann::ordered_json;

// Far above any level's dots, far below overflow of a dot number.
constexpr uint64_t kMaxDots = 1u << 24;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw RecordError(where + ": " + what);
}

float Number(const Json& v, const std::string& where, const char* what) {
    if (!v.is_number()) Fail(where, std::string(what) + " must be a number");
    // The test is written so that a NaN, which fails every comparison, is refused as well.
    const double d = v.get<double>();
    if (!(d > -1e6 && d < 1e6)) Fail(where, std::string(what) + " out of range");
    return static_cast<float>(d);
}

}  // namespace

// Walking backwards meets each dot's last place first, and later meetings are skipped. That leaves
// `kept` reversed, so a second backward walk restores the drawing order. Drawn 0, 1, 2, 0 keeps 0,
// 2, 1, which reads back as 1, 2, 0 and is stored as the runs [1, 2] and [0, 1].
void FinishRecord::SetOrder(const std::vector<uint32_t>& drawn) {
    order.clear();
    if (drawn.empty()) return;
    uint32_t top = 0;
    for (const uint32_t d : drawn) top = std::max(top, d);
    // Widened before adding 1, so the largest dot number does not wrap the size to 0.
    std::vector<bool> seen(static_cast<size_t>(top) + 1, false);
    std::vector<uint32_t> kept;
    kept.reserve(drawn.size());
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        if (seen[*it]) continue;
        seen[*it] = true;
        kept.push_back(*it);
    }
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        // Runs only grow upwards: 4 then 5 share one run, while 5 then 4 make two.
        if (!order.empty() && order.back().first + order.back().count == *it)
            ++order.back().count;
        else
            order.push_back({*it, 1});
    }
}

std::vector<uint32_t> FinishRecord::Dots() const {
    std::vector<uint32_t> out;
    out.reserve(DotCount());
    for (const Run& run : order)
        for (uint32_t i = 0; i < run.count; ++i) out.push_back(run.first + i);
    return out;
}

size_t FinishRecord::DotCount() const {
    size_t n = 0;
    for (const Run& run : order) n += run.count;
    return n;
}

std::string FinishRecord::ToJson() const {
    Json out;
    out["level"] = level;
    Json list = Json::array();
    INKDOTS_GCC_PR105651_BEGIN
    for (const Engine::Color& c : colors) list.push_back("#" + HtmlColor::ToHex(c));
    INKDOTS_GCC_PR105651_END
    out["colors"] = std::move(list);
    Json runs = Json::array();
    for (const Run& run : order) runs.push_back(Json::array({run.first, run.count}));
    out["order"] = std::move(runs);
    // The key is left out when there is no view, and FromJson reads its absence the same way.
    if (hasView) out["view"] = Json::array({viewCenter.x, viewCenter.y, viewHalfHeight});
    return JsonText::Pretty(out);
}

FinishRecord FinishRecord::FromJson(const std::string& text, const std::string& where) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        Fail(where, JsonText::DescribeParseError(e, text));
    } catch (const Json::exception& e) {
        // A number too large for any type, and the like.
        Fail(where, e.what());
    }
    if (!root.is_object()) Fail(where, "not a JSON object");
    FinishRecord r;
    const auto level = root.find("level");
    // The missing key is ruled out before the iterator is read, and the upper bound makes the
    // narrowing to int below lossless. A number beyond the signed 64-bit range turns negative in
    // the conversion and fails the lower bound.
    if (level == root.end() || !level->is_number_integer() || level->get<int64_t>() < 1 ||
        level->get<int64_t>() > std::numeric_limits<int32_t>::max())
        Fail(where, "\"level\" must be a whole number from 1");
    r.level = level->get<int>();
    // Colours may be absent, which leaves the list empty; a list that is present must be valid
    // throughout.
    if (const auto colors = root.find("colors"); colors != root.end()) {
        if (!colors->is_array()) Fail(where, "\"colors\" must be an array");
        for (size_t i = 0; i < colors->size(); ++i) {
            Engine::Color c;
            const Json& v = (*colors)[i];
            if (!v.is_string() || !HtmlColor::TryParse(v.get<std::string>(), c))
                Fail(where, "colour " + std::to_string(i) + " is not a #RRGGBB colour");
            r.colors.push_back(c);
        }
    }
    const auto order = root.find("order");
    if (order == root.end() || !order->is_array()) Fail(where, "\"order\" must be an array");
    uint64_t total = 0;
    for (size_t i = 0; i < order->size(); ++i) {
        const Json& run = (*order)[i];
        const std::string at = "run " + std::to_string(i);
        // The parser stores whole numbers without a minus sign as unsigned, so this one test turns
        // away negatives, fractions and other types.
        if (!run.is_array() || run.size() != 2 || !run[0].is_number_unsigned() ||
            !run[1].is_number_unsigned())
            Fail(where, at + " must be [first, count] of whole numbers");
        const uint64_t first = run[0].get<uint64_t>(), count = run[1].get<uint64_t>();
        // Compared without sums, which could wrap.
        if (count == 0 || count > kMaxDots - total || first > kMaxDots - count)
            Fail(where, at + " [" + std::to_string(first) + ", " + std::to_string(count) +
                            "] is out of range");
        // The total never exceeds kMaxDots, so the subtraction in the check cannot go below zero,
        // and Dots() has a bounded amount to unpack. The checked count likewise keeps kMaxDots -
        // count from wrapping. First 16777215 with count 1 just passes; with count 2 it fails.
        total += count;
        r.order.push_back({static_cast<uint32_t>(first), static_cast<uint32_t>(count)});
    }
    if (const auto view = root.find("view"); view != root.end()) {
        if (!view->is_array() || view->size() != 3) Fail(where, "\"view\" must be [x, y, size]");
        r.viewCenter = {Number((*view)[0], where, "view x"), Number((*view)[1], where, "view y")};
        r.viewHalfHeight = Number((*view)[2], where, "view size");
        // Used as the camera's half height and doubled into the side of the drawn view, so zero or
        // less would leave no area to draw.
        if (!(r.viewHalfHeight > 0.0f)) Fail(where, "view size must be above 0");
        r.hasView = true;
    }
    return r;
}

// One file per level, so saving a later finish replaces the earlier record.
std::string FinishRecord::PathOf(int level) {
    return Platform::App().dataDir + "/level_" + std::to_string(level) + ".json";
}

void FinishRecord::Save() const {
    try {
        // Callers need to catch only RecordError, whatever runtime error the writing raised.
        JsonText::WriteFileAtomic(PathOf(level), ToJson());
    } catch (const std::runtime_error& e) {
        throw RecordError(e.what());
    }
}

std::optional<FinishRecord> FinishRecord::Load(int level) {
    const std::string path = PathOf(level);
    std::error_code error;
    // With the error code given, a failed lookup does not throw; it counts as no record and is not
    // logged.
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    try {
        FinishRecord r = FromJson(JsonText::ReadFile(path, kMaxFileBytes), path);
        // Catches a file stored under another level's name, whose dot numbers would not fit this
        // level. The throw lands in the handler below, so it is logged and reads as none.
        if (r.level != level)
            Fail(path, "holds level " + std::to_string(r.level) + ", not " + std::to_string(level));
        return r;
    } catch (const std::exception& e) {
        Engine::Log::Error(
            Engine::Str("Finish record unreadable, original colours used: ", e.what()));
        return std::nullopt;
    }
}

}  // namespace Data
