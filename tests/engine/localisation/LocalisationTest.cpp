/*
 * Checks how Localisation picks a language, looks up terms, fills in parameters and loads string
 * tables, and how a label follows it. Most cases take the system from a fresh World and add terms
 * by hand or load a folder. The last one reads the shipped tables directly as JSON and compares
 * each translation with the English one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/localisation.h"
#include "platform/widgets/Label.h"

namespace {

using Engine::Localisation;

TEST(LocalisationTest, TheLocaleGivesTheLanguageInItsOrderOfPrecedence) {
    struct Row {
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG; an empty value counts as unset. Only
    // the language part is kept, in lower case, and a value that names no language gives "en".
    const Row rows[] = {
        {{}, "en"},
        {{{"LANG", "fr_FR.UTF-8"}}, "fr"},
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES"}}, "es"},
        {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "es_ES"}, {"LC_ALL", "de_DE.UTF-8"}}, "de"},
        {{{"LC_ALL", ""}, {"LANG", "es"}}, "es"},
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
        {{{"LANG", "DE_at@euro"}}, "de"},
        {{{"LANG", "../../etc"}}, "en"},
    };
    for (const Row& row : rows) {
        // Answers like getenv, with null for a name that the row does not set.
        const std::string got = Localisation::LanguageFromLocale([&](const char* name) {
            auto it = row.env.find(name);
            return it == row.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(got, row.expected);
    }
}

TEST(LocalisationTest, MissingTermsFallBackToEnglishThenToTheTerm) {
    Engine::World world;
    auto& loc = world.GetSystem<Localisation>();
    loc.AddTerm("en", "T_ONLY_EN", "english");
    loc.AddTerm("en", "T_BOTH", "both en");
    loc.AddTerm("xx", "T_BOTH", "both xx");
    // The language is accepted because a term has been added for it; "zz" below has none, so it is
    // refused and "xx" stays in use.
    ASSERT_TRUE(loc.SetLanguage("xx"));
    EXPECT_EQ(loc.Get("T_BOTH"), "both xx");
    EXPECT_EQ(loc.Get("T_ONLY_EN"), "english");
    EXPECT_EQ(loc.Get("T_NOWHERE"), "T_NOWHERE");
    EXPECT_FALSE(loc.SetLanguage("zz"));
    EXPECT_EQ(loc.Language(), "xx");
    const auto getEnv = [](const char* name) {
        return std::strcmp(name, "LANG") == 0 ? "zz_ZZ.UTF-8" : nullptr;
    };
    // The locale asks for "zz", which has no table, so the choice falls back to English.
    EXPECT_EQ(loc.PreferredLanguage(getEnv), "en");
}

TEST(LocalisationTest, ParametersFillTheirPlacesAndUnknownPlacesStay) {
    Engine::World world;
    auto& loc = world.GetSystem<Localisation>();
    loc.AddTerm("en", "T_FMT", "{A} of {B}, {C} {unclosed");
    loc.SetLanguage("en");
    // The text put in for {B} is not searched again, so its "{A}" stays as it is. {C} has no value
    // and the last brace never closes, so both are copied unchanged.
    EXPECT_EQ(loc.Format("T_FMT", {{"A", "3"}, {"B", "{A}"}}), "3 of {A}, {C} {unclosed");
}

TEST(LocalisationTest, ALabelReLocalisesAtOnceWhenAParameterOrTheLanguageChanges) {
    Engine::World world;
    auto& loc = world.GetSystem<Localisation>();
    loc.LoadFolder(std::string(INKDOTS_CONTENT_DIR) + "/strings");
    ASSERT_TRUE(loc.SetLanguage("en"));
    Engine::Object& o = world.CreateObject("levelText");
    auto& label = o.Add<Engine::Label>();
    auto& params = o.Add<Engine::LocalizeParams>();
    auto& localized = o.Add<Engine::LocalizedLabel>();
    localized.SetTerm("LEVEL_LABEL");
    params.SetParameterValue("LEVEL_INDEX", "7");
    EXPECT_EQ(label.Text(), "Level 7");
    // Passing false stores the value without refreshing the label, so the 8 first appears when the
    // language changes.
    params.SetParameterValue("LEVEL_INDEX", "8", false);
    EXPECT_EQ(label.Text(), "Level 7");
    ASSERT_TRUE(loc.SetLanguage("fr"));
    EXPECT_EQ(label.Text(), "Niveau 8");
    // A destroyed label no longer listens.
    world.DestroyImmediate(o);
    // The language change must reach no part of the destroyed object.
    EXPECT_TRUE(loc.SetLanguage("es"));
}

TEST(LocalisationTest, ABrokenTableIsReportedByNameAndTheOthersLoad) {
    const auto dir = std::filesystem::path(INKDOTS_OUTPUT_DIR) / "localisation-broken";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "en.json") << R"({"HELLO": "Hello"})";
    // This table breaks off before its closing brace, while the Spanish one is valid JSON whose
    // value is not a string. Both are refused as a whole.
    std::ofstream(dir / "fr.json") << R"({"HELLO": "Bonjour",)";
    std::ofstream(dir / "es.json") << R"({"HELLO": 3})";
    std::vector<std::string> errors;
    auto old = Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Error) errors.emplace_back(line);
    });
    Engine::World world;
    auto& loc = world.GetSystem<Localisation>();
    const int loaded = loc.LoadFolder(dir.string());
    // Put back before the ASSERT below, which can leave the function while the sink still refers
    // to the local vector.
    Engine::Log::SetSink(old);
    EXPECT_EQ(loaded, 1);
    ASSERT_EQ(errors.size(), 2u);
    // The Spanish error comes first although that file was written last, so the files are taken in
    // order of name.
    EXPECT_NE(errors[0].find("es.json"), std::string::npos);
    EXPECT_NE(errors[1].find("fr.json"), std::string::npos);
    EXPECT_EQ(loc.Get("HELLO"), "Hello");
}

// Every language has every English term, and the same parameters in it.
TEST(LocalisationTest, EveryShippedTableCoversEveryEnglishTerm) {
    const auto dir = std::filesystem::path(INKDOTS_CONTENT_DIR) / "strings";
    auto read = [&](const std::string& lang) {
        std::ifstream in(dir / (lang + ".json"));
        return nlohmann::json::parse(in);
    };
    // Collects the parameter names of a text as a set, so a translation may reorder or repeat them
    // but not drop or rename one.
    auto places = [](const std::string& text) {
        std::set<std::string> out;
        static const std::regex re("\\{([A-Z_]+)\\}");
        for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it)
            out.insert((*it)[1]);
        return out;
    };
    const auto en = read("en");
    ASSERT_TRUE(en.contains("LEVEL_LABEL"));
    ASSERT_EQ(en["CREDITS"], "Pictures: OpenMoji, CC BY-SA 4.0");
    for (const std::string lang : {"fr", "es", "de"}) {
        SCOPED_TRACE(lang);
        const auto table = read(lang);
        // Walks the English terms only, so a term that exists just in a translation is not
        // noticed.
        for (auto it = en.begin(); it != en.end(); ++it) {
            // Must stop the test when the term is absent, because indexing a const JSON object
            // with a missing key is undefined.
            ASSERT_TRUE(table.contains(it.key())) << it.key();
            EXPECT_EQ(places(table[it.key()]), places(it.value())) << it.key();
        }
    }
}

}  // namespace
