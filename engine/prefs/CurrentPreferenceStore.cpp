#include "platform/prefs.h"

namespace Platform {

namespace {

// Stands in while no store is installed: every read yields its default, writes vanish.
class NoPreferenceStore final : public PreferenceStore {
public:
    std::string GetString(std::string_view, std::string_view defaultValue) override {
        return std::string(defaultValue);
    }
    int32_t GetInt(std::string_view, int32_t defaultValue) override { return defaultValue; }
    bool GetBool(std::string_view, bool defaultValue) override { return defaultValue; }
    void SetString(std::string_view, std::string_view) override {}
    void SetInt(std::string_view, int32_t) override {}
    void SetBool(std::string_view, bool) override {}
    bool HasKey(std::string_view) override { return false; }
    void Save() override {}
    void DeleteAll() override {}
};

PreferenceStore* current = nullptr;  // the one store of the process; not owned

}  // namespace

PreferenceStore* Prefs() {
    static NoPreferenceStore none;
    return current ? current : &none;
}

void SetPrefs(PreferenceStore* store) {
    current = store;
}

}  // namespace Platform
