// The pacing lists, the resume switch and timer and the review levels from remote
// configuration: built-in texts first, replaced once per run by a successful fetch.
#include <cctype>
#include <charconv>
#include <limits>
#include <map>
#include <variant>

#include "platform/engine/Log.h"
#include "platform/remote_config.h"
#include "services/ads/AdsManager.h"

namespace PluginManager {

namespace {

// Only narrows the view, so the result is valid as long as the caller's text is; text that is all
// white space comes back empty.
std::string_view Trim(std::string_view text) {
    // std::isspace is undefined for a negative char, hence the cast.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

int32_t AdsManager::ParseWholeNumber(std::string_view value) {
    std::string_view piece = Trim(value);
    // from_chars takes a minus but not a plus.
    std::string_view digits = piece;
    // "+5" becomes 5. Once "+-5" has lost its plus, from_chars would accept the rest as -5, so
    // that case is emptied here and rejected below.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') digits = {};
    }
    if (digits.empty() || (digits.front() == '-' && digits.size() == 1))
        throw RemoteValueError(Engine::Str("\"", piece, "\" is not a whole number"));
    // Parsing in 64 bits lets the range check see values outside 32 bits: 3000000000 parses and is
    // then rejected, while a number too big for 64 bits sets the error. The end check refuses
    // leftovers, such as the letter in "12a".
    int64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() ||
        number < std::numeric_limits<int32_t>::min() ||
        number > std::numeric_limits<int32_t>::max())
        throw RemoteValueError(Engine::Str("\"", piece, "\" is not a 32-bit whole number"));
    return static_cast<int32_t>(number);
}

// The result is never empty: empty text counts as one empty piece, which ParseWholeNumber rejects.
// A trailing comma fails in the same way, so "2,15," is refused at piece 3.
std::vector<int32_t> AdsManager::ConvertStringToInt(std::string_view value) {
    std::vector<int32_t> list;
    size_t start = 0;
    for (;;) {
        const size_t comma = value.find(',', start);
        const std::string_view piece =
            value.substr(start, comma == std::string_view::npos ? value.npos : comma - start);
        try {
            list.push_back(ParseWholeNumber(piece));
        } catch (const RemoteValueError& e) {
            throw RemoteValueError(
                Engine::Str("piece ", list.size() + 1, " of \"", value, "\": ", e.what()));
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return list;
}

void AdsManager::InitRemoteConfig() {
    // These texts must parse, since nothing here catches RemoteValueError, and the first three
    // lists need one length because CheckedShowAD uses one band index for all of them.
    SettingTimeNormal = ConvertStringToInt(AdSetting_time_normal);
    SettingPlay = ConvertStringToInt(AdSetting_play);
    SettingLevel = ConvertStringToInt(AdSetting_level);
    SettingShowRate = ConvertStringToInt(Level_show_rate);
    // The flag stays down until an interval timer raises it; one starts when a fetched update is
    // applied or when CheckedShowAD lets an interstitial through.
    isTimerAD = false;
    RecallADTime();

    const std::map<std::string, std::variant<std::string, int>> defaults{
        {std::string(KEY_AdSetting_time_normal), AdSetting_time_normal},
        {std::string(KEY_AdSetting_play), AdSetting_play},
        {std::string(KEY_AdSetting_level), AdSetting_level},
        {std::string(KEY_AdSetting_ResumeGame), 0},
    };
    Platform::RemoteConfig()->SetDefaults(defaults);
    Engine::Log::Info("CHAY initRemoteConfig ");
    FetchDataAsync();
}

void AdsManager::FetchDataAsync() {
    Engine::Log::Info("Fetching data...");
    // The fetch may end after this manager is gone.
    Platform::RemoteConfig()->Fetch([self = Engine::Ref<AdsManager>(this)] {
        if (AdsManager* ads = self.Get()) ads->FetchComplete();
    });
}

void AdsManager::FetchComplete() {
    Platform::RemoteConfigService& config = *Platform::RemoteConfig();
    if (config.LastFetchStatus() != Platform::FetchStatus::Success) return;
    config.Activate();

    // A value that does not parse stops the update where it stands; `key` names it.
    std::string_view key;
    // Both helpers record the key before working on it, so the catch below can name the value that
    // failed.
    auto read = [&](std::string_view k) {
        key = k;
        return config.GetValue(k);
    };
    auto parse = [&](std::string_view k, const std::string& text) {
        key = k;
        return ConvertStringToInt(text);
    };
    try {
        AdSetting_level = read(KEY_AdSetting_level);
        AdSetting_play = read(KEY_AdSetting_play);
        AdSetting_time_normal = read(KEY_AdSetting_time_normal);
        // Stored as soon as it parses, so a bad list further down does not undo it.
        AdSetting_Resume = ParseWholeNumber(read(KEY_AdSetting_ResumeGame));
        Timer_Resume = ParseWholeNumber(read(KEY_Time_ResumeGame));
        Level_show_rate = read(KEY_Level_Show_Rate);

        // The three band lists go together: replaced only when all parse with one length.
        std::vector<int32_t> timeNormal = parse(KEY_AdSetting_time_normal, AdSetting_time_normal);
        std::vector<int32_t> play = parse(KEY_AdSetting_play, AdSetting_play);
        std::vector<int32_t> level = parse(KEY_AdSetting_level, AdSetting_level);
        // CheckedShowAD picks a band from SettingLevel and indexes the other two lists with it.
        // With the five built-in levels but only three intervals, level 60 would give band 3, past
        // the end.
        if (timeNormal.size() == play.size() && play.size() == level.size()) {
            SettingTimeNormal = std::move(timeNormal);
            SettingPlay = std::move(play);
            SettingLevel = std::move(level);
        } else {
            Engine::Log::Warning(Engine::Str(
                "Remote config: band lists of different lengths (", KEY_AdSetting_time_normal, " ",
                timeNormal.size(), ", ", KEY_AdSetting_play, " ", play.size(), ", ",
                KEY_AdSetting_level, " ", level.size(), "); the previous band lists stay"));
        }
        SettingShowRate = parse(KEY_Level_Show_Rate, Level_show_rate);
    } catch (const RemoteValueError& e) {
        Engine::Log::Error(Engine::Str("Remote config: bad value of \"", key, "\": ", e.what(),
                                       "; the update stops there"));
        return;
    }

    isTimerAD = false;
    // Index 0 exists because a parsed list is never empty. StartIntervalTimer stops a running
    // timer first, so the interval counts from now; a value of 45 raises the flag on the 45th
    // pass, after 44 one-second waits.
    StartIntervalTimer(static_cast<float>(SettingTimeNormal[0]));
}

}  // namespace PluginManager
