#include "tools/svg/Refusal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "level/data/PlayerLevels.h"
#include "menus/drawings/DrawingImport.h"

namespace {

// A reason added without its sentences would greet a player abroad with a term's name, and a
// translation that drops or misspells a parameter would show "{COUNT}" or lose the number
// that says what to change. The tables are read as files: a lookup falls back to English.
TEST(Refusal, EveryReasonIsSaidInEveryLanguageWithItsNumbers) {
    std::map<std::string, std::set<std::string>> terms;  // term -> parameter names
    std::set<Svg::Reason> listed;
    for (const Svg::ReasonInfo& info : Svg::Reasons()) {
        EXPECT_TRUE(listed.insert(info.reason).second) << info.term << " listed twice";
        EXPECT_TRUE(
            terms.emplace(info.term, std::set(info.values.begin(), info.values.end())).second)
            << info.term << " names two reasons";
        EXPECT_EQ((Svg::Refusal{info.reason, {}}.Term()), info.term);
    }
    // Every reason of the list the importer can give, from the first to the last.
    for (int r = static_cast<int>(Svg::Reason::FileEmpty);
         r <= static_cast<int>(Svg::Reason::Cancelled); ++r)
        EXPECT_TRUE(listed.count(static_cast<Svg::Reason>(r))) << "reason " << r << " has no term";
    EXPECT_EQ(Svg::Refusal{}.Term(), "");
    // And those of the import's worker and of keeping the level.
    terms[Item::DrawingImport::kFailedTerm] = {};
    terms[Data::KeepError::kFullTerm] = {"COUNT"};
    terms[Data::KeepError::kFailedTerm] = {};

    const std::filesystem::path folder = std::filesystem::path(INKDOTS_CONTENT_DIR) / "strings";
    const std::regex parameter(R"(\{([A-Z_]+)\})");
    for (const char* language : {"en", "fr", "de", "es"}) {
        std::ifstream in(folder / (std::string(language) + ".json"));
        ASSERT_TRUE(in) << language;
        const nlohmann::json table = nlohmann::json::parse(in);
        for (const auto& [term, values] : terms) {
            ASSERT_TRUE(table.contains(term)) << language << " has no " << term;
            const std::string text = table[term].get<std::string>();
            std::set<std::string> used;
            for (auto it = std::sregex_iterator(text.begin(), text.end(), parameter);
                 it != std::sregex_iterator(); ++it)
                used.insert((*it)[1]);
            EXPECT_EQ(used, values) << language << " " << term << ": " << text;
            // One sentence, ending as one.
            ASSERT_FALSE(text.empty()) << language << " " << term;
            EXPECT_TRUE(text.back() == '.' || text.back() == '!') << language << " " << term;
        }
    }
}

}  // namespace
