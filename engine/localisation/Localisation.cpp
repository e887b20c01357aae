/*
 * Holds texts by language and keeps labels in step with the language in use. Tables come from
 * AddTerm or from JSON files; Get looks in the current language and then in kFallback, and Format
 * fills the {name} places. SetLanguage invokes onLanguageChanged, and enabled LocalizedLabel
 * components answer by rebuilding the text of the Label on their object, with parameters from a
 * LocalizeParams there. The locale functions pick a language from environment variables but don't
 * switch to it.
 */
#include "platform/localisation.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/util/Folder.h"
#include "platform/engine/Log.h"
#include "platform/files.h"
#include "platform/widgets/Label.h"

namespace Engine {

Localisation::Localisation(World& /*world*/) {}

void Localisation::AddTerm(const std::string& language, const std::string& term, std::string text) {
    tables_[language][term] = std::move(text);
}

void Localisation::LoadTable(const std::string& language, std::string_view json,
                             const std::string& nameForErrors) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        // Also a number too large for its type, which the reader reports apart.
        throw std::runtime_error(nameForErrors + ": not valid JSON: " + e.what());
    }
    if (!doc.is_object()) throw std::runtime_error(nameForErrors + ": expected an object of terms");
    // Terms are gathered here first, so a bad value halfway through leaves tables_ as it was.
    std::map<std::string, std::string> table;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it.value().is_string())
            throw std::runtime_error(nameForErrors + ": term \"" + it.key() + "\" is not a text");
        table[it.key()] = it.value().get<std::string>();
    }
    // Merges into the language: terms the file repeats are replaced, the others stay. An empty
    // object still makes the language known to SetLanguage.
    auto& target = tables_[language];
    for (auto& [k, v] : table) target[k] = std::move(v);
}

int Localisation::LoadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    const auto files = FilesInFolder(folder, ".json", "Localisation");
    if (!files) return 0;
    int loaded = 0;
    for (const fs::path& file : *files) {
        std::optional<std::string> text;
        try {
            // A language's strings are a few KB.
            text = Platform::ReadFileWithin(file.string(), 1u << 20);
        } catch (const Platform::FileError& e) {
            Log::Error(Str("Localisation: ", e.what()));
            continue;
        }
        if (!text) {
            Log::Error(Str("Localisation: cannot read ", file.string()));
            continue;
        }
        try {
            // The file's stem is the language: de.json fills "de". A bad file is logged and does
            // not stop the rest.
            LoadTable(file.stem().string(), *text, file.string());
            ++loaded;
        } catch (const std::exception& e) {
            Log::Error(Str("Localisation: ", e.what()));
        }
    }
    return loaded;
}

bool Localisation::SetLanguage(const std::string& language) {
    if (!tables_.contains(language)) {
        Log::Warning(
            Str("Localisation: no strings for language \"", language, "\", keeping ", language_));
        return false;
    }
    // Already in use: success, but no event, so labels are not rebuilt for nothing.
    if (language == language_) return true;
    // Has to be set before the event, since the listeners read their texts through Get.
    language_ = language;
    onLanguageChanged.Invoke();
    return true;
}

std::vector<std::string> Localisation::Languages() const {
    std::vector<std::string> out;
    for (const auto& [lang, table] : tables_) out.push_back(lang);
    return out;
}

// Looks in the same places as Get, but logs nothing when the term is missing.
bool Localisation::HasTerm(const std::string& term) const {
    for (const std::string& lang : {language_, std::string(kFallback)})
        if (auto t = tables_.find(lang); t != tables_.end() && t->second.contains(term))
            return true;
    return false;
}

std::string Localisation::Get(const std::string& term) const {
    for (const std::string& lang : {language_, std::string(kFallback)}) {
        auto t = tables_.find(lang);
        if (t == tables_.end()) continue;
        if (auto e = t->second.find(term); e != t->second.end()) return e->second;
    }
    // insert reports true just the first time, so a missing term is logged once, even if the
    // language changes later. The term itself is returned, which keeps the gap visible on screen.
    if (reported_.insert(term).second)
        Log::Warning(Str("Localisation: no text for term \"", term, "\""));
    return term;
}

// Names without a parameter keep their braces: "Score {n}/{max}" with n = 3 gives "Score 3/{max}".
// Inserted values are not searched again, so braces inside them stay as text.
std::string Localisation::Format(const std::string& term,
                                 const std::map<std::string, std::string>& params) const {
    const std::string text = Get(term);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '{') {
            const size_t close = text.find('}', i + 1);
            if (close != std::string::npos) {
                auto p = params.find(text.substr(i + 1, close - i - 1));
                if (p != params.end()) {
                    out += p->second;
                    i = close + 1;
                    continue;
                }
            }
        }
        // Moves on by one character, not past the closing brace, so a name further in is still
        // found: "{{n}" with n = 3 gives "{3".
        out += text[i++];
    }
    return out;
}

std::string Localisation::LanguageFromLocale(
    const std::function<const char*(const char*)>& getEnv) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getEnv(name);
        // The first variable that is set and not empty decides; later ones are not asked, even if
        // its value turns out unusable.
        if (!value || !*value) continue;
        std::string v(value);
        if (v == "C" || v == "POSIX" || v.starts_with("C.")) return kFallback;
        // "de_DE.UTF-8" is cut to "de". With no separator find_first_of gives npos, and substr
        // keeps the whole text.
        const size_t cut = v.find_first_of("_.@-");
        v = v.substr(0, cut);
        std::transform(v.begin(), v.end(), v.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // What is left must be two or three plain letters, so "english" falls through to
        // kFallback.
        if (v.size() >= 2 && v.size() <= 3 &&
            std::all_of(v.begin(), v.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            return v;
        return kFallback;
    }
    return kFallback;
}

// Offers the locale's language only if a table for it is loaded, so call it after loading.
std::string Localisation::PreferredLanguage(
    const std::function<const char*(const char*)>& getEnv) const {
    const std::string lang = LanguageFromLocale(getEnv);
    return tables_.contains(lang) ? lang : std::string(kFallback);
}

// ---- components ----

void LocalizeParams::SetParameterValue(const std::string& name, const std::string& value,
                                       bool localize) {
    params_[name] = value;
    // Passing false lets a caller set several parameters and rebuild the label once, with the
    // last.
    if (!localize) return;
    if (auto* label = GetObject().Get<LocalizedLabel>()) label->OnLocalize();
}

std::string LocalizeParams::Parameter(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? std::string() : it->second;
}

void LocalizedLabel::SetTerm(std::string t) {
    term = std::move(t);
    OnLocalize();
}

void LocalizedLabel::OnLocalize() {
    auto* label = GetObject().Get<Label>();
    // A missing Label or an empty term leaves the shown text alone.
    if (!label || term.empty()) return;
    const Localisation& loc = GetWorld().GetSystem<Localisation>();
    static const std::map<std::string, std::string> kNone;
    const auto* params = GetObject().Get<LocalizeParams>();
    std::string text = loc.Format(term, params ? params->Parameters() : kNone);
    if (wrapWidth > 0.0f)
        label->SetWrappedText(text, wrapWidth);
    else
        label->SetText(std::move(text));
}

void LocalizedLabel::OnEnable() {
    auto& loc = GetWorld().GetSystem<Localisation>();
    // A listener_ of 0 means not registered; the check keeps the label from being added twice.
    if (!listener_) listener_ = loc.onLanguageChanged.Add([this] { OnLocalize(); }, this);
    // The language may have changed while the label was disabled and not listening.
    OnLocalize();
}

void LocalizedLabel::OnDisable() {
    if (!listener_) return;
    // FindSystem can give null, in which case there is nothing to unregister from; listener_ is
    // reset either way.
    if (auto* loc = GetWorld().FindSystem<Localisation>()) loc->onLanguageChanged.Remove(listener_);
    listener_ = 0;
}

}  // namespace Engine
