/*
 * Keeps the player's drawings as files, with the folder itself as the only record: no index is
 * stored, so listing and choosing a new id both scan the file names. Level text goes through
 * LevelFile's checks before it is written and again when it is loaded. Failures come out in
 * different ways: Add throws KeepError, Rename throws runtime_error, and Load logs and returns
 * none.
 */
#include "level/data/PlayerLevels.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "level/data/JsonText.h"
#include "level/data/LevelFile.h"
#include "platform/app.h"
#include "platform/engine/Log.h"

namespace Data {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "drawing_";

// The id in a file name of ours, or 0 for any other file.
int IdOf(const std::string& fileName) {
    const std::string prefix = kPrefix;
    // The length test leaves at least one character between prefix and ending, so "drawing_.json"
    // gives 0.
    if (fileName.rfind(prefix, 0) != 0 || fileName.size() <= prefix.size() + 5 ||
        fileName.substr(fileName.size() - 5) != ".json")
        return 0;
    const char* first = fileName.data() + prefix.size();
    const char* last = fileName.data() + fileName.size() - 5;
    int id = 0;
    // The whole middle part must be a number that fits an int and is at least kFirstId:
    // "drawing_1000001.json" gives 1000001, while "drawing_7.json" and "drawing_1000001x.json"
    // give 0.
    const auto [end, error] = std::from_chars(first, last, id);
    return error == std::errc{} && end == last && PlayerLevels::IsPlayerLevel(id) ? id : 0;
}

}  // namespace

PlayerLevels::PlayerLevels(std::string dataDir)
    : folder_((dataDir.empty() ? Platform::App().dataDir : dataDir) + "/levels") {}

// IdOf takes apart what is built here, so a change to the name's form has to be made in both.
std::string PlayerLevels::Path(int id) const {
    return folder_ + "/" + kPrefix + std::to_string(id) + ".json";
}

std::string PlayerLevels::CleanTitle(const std::string& title) {
    std::string out;
    for (const char c : title) {
        const auto u = static_cast<unsigned char>(c);
        // Works byte by byte, so a UTF-8 letter outside ASCII turns into spaces, which then shrink
        // to one: "  Café  1" becomes "Caf 1".
        const char kept = (u >= 0x20 && u < 0x7f) ? c : ' ';
        if (kept == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += kept;
        if (out.size() >= kMaxTitle) break;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out.empty() ? "My drawing" : out;
}

std::vector<int> PlayerLevels::Ids() const {
    std::vector<int> ids;
    std::error_code error;
    // A missing folder or a failed step sets the error code and ends the loop without throwing;
    // the ids found so far are returned.
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error))
        if (const int id = IdOf(it->path().filename().string()); id && it->is_regular_file(error))
            ids.push_back(id);
    // Directory order is unspecified. Add gives out rising ids, so sorting by id puts the oldest
    // first.
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<PlayerLevels::Entry> PlayerLevels::List() const {
    std::vector<Entry> out;
    for (const int id : Ids()) {
        if (out.size() >= static_cast<size_t>(kMaxLevels)) break;
        // Only levels that load count towards the limit. Add stores the text as given, so its name
        // is cleaned here.
        if (const std::shared_ptr<LevelDataInfo> level = Load(id))
            out.push_back({id, CleanTitle(level->name)});
    }
    return out;
}

std::shared_ptr<LevelDataInfo> PlayerLevels::Load(int id) const {
    std::vector<LevelFault> faults;
    std::shared_ptr<LevelDataInfo> level = LevelFile::Load(Path(id), faults);
    for (const LevelFault& fault : faults) Engine::Log::Error(fault.Line());
    return faults.empty() ? level : nullptr;
}

int PlayerLevels::Add(const std::string& levelText) {
    std::vector<LevelFault> faults;
    if (levelText.size() > LevelFile::kMaxFileBytes)
        throw KeepError("The level is larger than a level file may be.", KeepError::kFailedTerm);
    const std::shared_ptr<LevelDataInfo> level =
        LevelFile::Parse(levelText, "the new drawing", faults);
    if (!faults.empty())
        throw KeepError("The level is not playable: " + faults[0].what, KeepError::kFailedTerm);
    // Stricter than the file rules: a level needs two layers or more, at least one of them a fill
    // layer.
    if (!level || level->dataInfos.size() < 2 || LevelFile::CountFillLayers(*level) == 0)
        throw KeepError("The level has nothing to trace and paint.", KeepError::kFailedTerm);
    int next = kFirstId;
    std::error_code error;
    int count = 0;
    // Names alone count here, without reading the files, so a damaged drawing still takes a place
    // and its id is not given out again. Gaps are not filled: 1000001 and 1000003 lead to 1000004.
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error))
        if (const int id = IdOf(it->path().filename().string())) {
            next = std::max(next, id + 1);
            ++count;
        }
    if (count >= kMaxLevels)
        throw KeepError(
            "You have " + std::to_string(count) + " drawings, the most kept: delete one first.",
            KeepError::kFullTerm, {{"COUNT", std::to_string(count)}});
    // When the folder did not exist, the scan has left its own error behind; this call sets the
    // code afresh, so the test below sees only its result.
    fs::create_directories(folder_, error);
    if (error)
        throw KeepError("Cannot make the drawings folder: " + error.message(),
                        KeepError::kFailedTerm);
    try {
        JsonText::WriteFileAtomic(Path(next), levelText);
    } catch (const std::exception& e) {
        throw KeepError(std::string("The drawing was not saved: ") + e.what(),
                        KeepError::kFailedTerm);
    }
    return next;
}

void PlayerLevels::Rename(int id, const std::string& title) {
    std::vector<LevelFault> faults;
    const std::string text = JsonText::ReadFile(Path(id), LevelFile::kMaxFileBytes);
    nlohmann::ordered_json document;
    if (!LevelFile::ReadDocument(text, Path(id), document, faults) || !document.is_object())
        throw std::runtime_error("The drawing's file is damaged.");
    document["name"] = CleanTitle(title);
    const std::string renamed = JsonText::Pretty(document);
    // Only the faults matter here; the parsed level is dropped. Checking the new text before the
    // write leaves the old file in place when it fails.
    LevelFile::Parse(renamed, Path(id), faults);
    if (!faults.empty()) throw std::runtime_error("The drawing's file is damaged.");
    JsonText::WriteFileAtomic(Path(id), renamed);
}

bool PlayerLevels::Remove(int id) {
    std::error_code error;
    // This overload reports failure through the code instead of throwing, so a file that cannot be
    // removed also gives false.
    return fs::remove(Path(id), error);
}

}  // namespace Data
