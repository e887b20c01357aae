/*
 * Reads a region mask from JSON and writes one back. Reading takes origin, cell and size before
 * the runs, because each run is checked against the width and height just stored; a check that
 * fails sets the error text and gives a null pointer, which drops the partly filled mask. Writing
 * walks the mask's runs and gathers them into [row, start, end, ...] arrays, the form that reading
 * accepts.
 */
#include "level/data/RegionJson.h"

#include <cmath>
#include <vector>

namespace Data::RegionJson {

using Json = nlohmann::ordered_json;

namespace {

// `out` is written before the finite test, so on false the caller must not use it.
bool Number(const Json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return std::isfinite(out);
}

}  // namespace

std::shared_ptr<const Region> Read(const Json& j, std::string& error) {
    auto mask = std::make_shared<Region>();
    const auto origin = j.is_object() ? j.find("origin") : j.end();
    const auto cell = j.is_object() ? j.find("cell") : j.end();
    const auto size = j.is_object() ? j.find("size") : j.end();
    const auto runs = j.is_object() ? j.find("runs") : j.end();
    // The object test stands first, and past this point all four iterators refer to real members
    // and may be dereferenced.
    if (!j.is_object() || origin == j.end() || cell == j.end() || size == j.end() ||
        runs == j.end()) {
        error = "\"region\" must be an object with \"origin\", \"cell\", \"size\" and \"runs\"";
        return nullptr;
    }
    if (!origin->is_array() || origin->size() != 2 || !Number((*origin)[0], mask->origin.x) ||
        !Number((*origin)[1], mask->origin.y)) {
        error = "region \"origin\" must be two finite numbers";
        return nullptr;
    }
    if (!Number(*cell, mask->cell) || mask->cell <= 0.0f) {
        error = "region \"cell\" must be a number above 0";
        return nullptr;
    }
    // The sides are compared as long long, so a huge value is refused here and the int conversions
    // below cannot overflow.
    if (!size->is_array() || size->size() != 2 || !(*size)[0].is_number_integer() ||
        !(*size)[1].is_number_integer() || (*size)[0].get<long long>() < 1 ||
        (*size)[1].get<long long>() < 1 || (*size)[0].get<long long>() > kMaxSide ||
        (*size)[1].get<long long>() > kMaxSide) {
        error = "region \"size\" must be two whole numbers from 1 to " + std::to_string(kMaxSide);
        return nullptr;
    }
    mask->width = (*size)[0].get<int>();
    mask->height = (*size)[1].get<int>();
    if (!runs->is_array()) {
        error = "region \"runs\" must be an array of rows";
        return nullptr;
    }
    std::vector<int> spans;
    size_t values = 0;
    // This pass only sizes the storage: a row gives its length less the row index, so [4, 0, 3, 5,
    // 9] counts 4. Malformed rows are refused in the loop below.
    for (const Json& row : *runs) values += row.is_array() && !row.empty() ? row.size() - 1 : 0;
    mask->Reserve(runs->size(), values);
    for (size_t k = 0; k < runs->size(); ++k) {
        const Json& row = (*runs)[k];
        auto bad = [&](const std::string& what) {
            error = "region row " + std::to_string(k) + ": " + what;
            return nullptr;
        };
        // A row index plus whole pairs makes an odd length, and one pair is the least a row may
        // hold.
        if (!row.is_array() || row.size() < 3 || row.size() % 2 == 0)
            return bad("must be [row, start, end, start, end, ...]");
        for (const Json& v : row)
            if (!v.is_number_integer()) return bad("holds a value that is not a whole number");
        const long long jrow = row[0].get<long long>();
        if (jrow < 0 || jrow >= mask->height) return bad("row index outside the region");
        long long at = 0;
        spans.clear();
        for (size_t p = 1; p < row.size(); p += 2) {
            const long long start = row[p].get<long long>(), end = row[p + 1].get<long long>();
            // `at` is the end of the previous run. With width 10, runs 0-3 and 3-10 pass, since
            // touching runs and an end equal to the width are allowed; 0-3 then 2-5 fails because
            // 2 is below 3.
            if (start < at || end <= start || end > mask->width)
                return bad("runs must be increasing and inside the region");
            spans.push_back(static_cast<int>(start));
            spans.push_back(static_cast<int>(end));
            at = end;
        }
        mask->AddRow(static_cast<int>(jrow), spans);
    }
    return mask;
}

Json Write(const Region& mask) {
    Json runs = Json::array();
    // One entry must increase for Read to accept it. After run 0-5 of row 4, run 2-6 of the same
    // row opens a new entry, while 5-8 joins the current one.
    int last = -1, lastEnd = 0;
    mask.ForEachRun([&](int row, int start, int end) {
        // A row the file listed twice stays two entries, each increasing.
        if (runs.empty() || row != last || start < lastEnd) runs.push_back(Json::array({row}));
        last = row;
        lastEnd = end;
        runs.back().push_back(start);
        runs.back().push_back(end);
    });
    Json out = Json::object();
    out["origin"] = Json::array({mask.origin.x, mask.origin.y});
    out["cell"] = mask.cell;
    out["size"] = Json::array({mask.width, mask.height});
    out["runs"] = std::move(runs);
    return out;
}

}  // namespace Data::RegionJson
