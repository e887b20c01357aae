/*
 * Loads palette records from JSON text and turns them into colour sets. Convert fills the record
 * list that Export then reads, and Export clears its result first, so it can be run again after
 * the records change. The JSON conversions and the grouping reach the fifteen strings by index
 * through one table of member pointers.
 */
#include "level/palette/ColorData.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "level/data/JsonText.h"
#include "level/palette/HtmlColor.h"
#include "level/palette/JsonHelper.h"
#include "platform/engine/GccFalsePositives.h"

namespace Data {

namespace {

// The order matters: index i must be the member whose JSON key is "c" + (i + 1). At does no range
// check, so i must be 0 to 14.
std::string ColorCodeHtml::*const kMembers[ColorCodeHtml::kCount] = {
    &ColorCodeHtml::c1,  &ColorCodeHtml::c2,  &ColorCodeHtml::c3,  &ColorCodeHtml::c4,
    &ColorCodeHtml::c5,  &ColorCodeHtml::c6,  &ColorCodeHtml::c7,  &ColorCodeHtml::c8,
    &ColorCodeHtml::c9,  &ColorCodeHtml::c10, &ColorCodeHtml::c11, &ColorCodeHtml::c12,
    &ColorCodeHtml::c13, &ColorCodeHtml::c14, &ColorCodeHtml::c15};

ColorCode Group(const ColorCodeHtml& record, int first) {
    ColorCode code;
    for (int i = first; i < first + 3; ++i) code.colors.push_back(HtmlColor::FromHex(record.At(i)));
    return code;
}

}  // namespace

const std::string& ColorCodeHtml::At(int i) const {
    return this->*kMembers[i];
}
std::string& ColorCodeHtml::At(int i) {
    return this->*kMembers[i];
}

void from_json(const nlohmann::json& j, ColorCodeHtml& record) {
    // Looking up a key in a non-object finds nothing, so without this test a number in the list
    // would pass as a record of empty strings.
    if (!j.is_object())
        throw nlohmann::json::type_error::create(302, "a palette record must be an object", &j);
    for (int i = 0; i < ColorCodeHtml::kCount; ++i) {
        INKDOTS_GCC_PR105651_BEGIN
        const std::string key = "c" + std::to_string(i + 1);
        INKDOTS_GCC_PR105651_END
        const auto it = j.find(key);
        record.At(i) = it == j.end() ? std::string() : it->get<std::string>();
    }
}

void to_json(nlohmann::json& j, const ColorCodeHtml& record) {
    j = nlohmann::json::object();
    INKDOTS_GCC_PR105651_BEGIN
    for (int i = 0; i < ColorCodeHtml::kCount; ++i) j["c" + std::to_string(i + 1)] = record.At(i);
    INKDOTS_GCC_PR105651_END
}

void ColorData::Convert() {
    const std::string path = SourcePath();
    const std::string text = JsonText::ReadFile(path, kMaxFileBytes);
    // parse_error derives from json::exception, so its handler has to come first.
    try {
        colors = JsonHelper::FromJson<ColorCodeHtml>(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(path + ": " + JsonText::DescribeParseError(e, text));
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(path + ": not a palette file: " + e.what());
    }
}

void ColorData::Export() {
    colorInfos.clear();
    for (const ColorCodeHtml& record : colors) {
        ColorInfo info;
        // The first group is added even when its strings are empty, so each palette has at least
        // one set. A later group needs all three strings, and a skipped one leaves no gap: with c4
        // empty, c7-c9 becomes entry 1.
        info.levelColors.push_back(Group(record, 0));
        for (int first = 3; first < ColorCodeHtml::kCount; first += 3) {
            if (!record.At(first).empty() && !record.At(first + 1).empty() &&
                !record.At(first + 2).empty())
                info.levelColors.push_back(Group(record, first));
        }
        colorInfos.push_back(std::move(info));
    }
}

}  // namespace Data
