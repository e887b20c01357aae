#pragma once

// Localisation: string tables per language (content/strings/<language>.json, one flat object
// of term -> text), the player's language from the locale with English as the fallback, and
// label components that show a term with named parameters ("Level {LEVEL_INDEX}").

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Signal.h"
#include "platform/engine/World.h"

namespace Engine {

class Localisation : public System {
public:
    static constexpr const char* kFallback = "en";

    // Starts without tables, in the fallback language; the app loads the game's tables.
    explicit Localisation(World& world);

    // Reads every <language>.json of `folder`; returns how many tables loaded. A file that
    // cannot be read or parsed is logged with its name and skipped.
    int LoadFolder(const std::string& folder);
    // Parses one table; throws std::runtime_error naming `nameForErrors` on bad input.
    void LoadTable(const std::string& language, std::string_view json,
                   const std::string& nameForErrors);
    void AddTerm(const std::string& language, const std::string& term, std::string text);

    // The language in use; switching calls `onLanguageChanged`. Returns false (and keeps the
    // current one) for a language without a table.
    bool SetLanguage(const std::string& language);
    const std::string& Language() const { return language_; }
    std::vector<std::string> Languages() const;
    bool HasTerm(const std::string& term) const;

    // The term's text in the current language, else in English, else the term itself.
    std::string Get(const std::string& term) const;
    // Get() with every "{NAME}" replaced by the parameter of that name.
    std::string Format(const std::string& term,
                       const std::map<std::string, std::string>& params) const;

    Signal<> onLanguageChanged;

    // The language of the player's locale: LC_ALL, then LC_MESSAGES, then LANG ("fr_FR.UTF-8"
    // gives "fr"); English when none is set or it is "C" / "POSIX".
    static std::string LanguageFromLocale(const std::function<const char*(const char*)>& getEnv);
    // The locale's language if a table exists for it, else English.
    std::string PreferredLanguage(const std::function<const char*(const char*)>& getEnv) const;

private:
    std::map<std::string, std::map<std::string, std::string>> tables_;
    std::string language_ = kFallback;
    mutable std::set<std::string> reported_;  // missing terms already logged
};

// Holds named parameters for the localised label on its object. Setting one re-localises the
// label at once unless asked not to.
class LocalizeParams : public Component {
public:
    void SetParameterValue(const std::string& name, const std::string& value, bool localize = true);
    const std::map<std::string, std::string>& Parameters() const { return params_; }
    std::string Parameter(const std::string& name) const;

private:
    std::map<std::string, std::string> params_;
};

// Shows `term` in the label of its object, with the parameters of a LocalizeParams there, and
// follows language changes.
class LocalizedLabel : public Component {
public:
    std::string term;
    // Above 0: the text is broken at spaces into lines no wider than this (screen units).
    float wrapWidth = 0.0f;

    void SetTerm(std::string t);
    // Writes the current text into the label now.
    void OnLocalize();

    void OnEnable() override;
    void OnDisable() override;

private:
    Signal<>::Id listener_ = 0;
};

}  // namespace Engine
