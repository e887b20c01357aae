/*
 * Defines the store that answers when no real one is installed, and instantiates the slot that
 * falls back to it. It keeps no state, so a value just set still reads as the caller's default.
 */
#include "platform/prefs.h"

namespace Platform {

// Stands in while no store is installed: every read yields its default, writes vanish.
class NoPreferenceStore final : public PreferenceStore {
public:
    static constexpr std::string_view kMissing =
        "No preference store installed: reads give their defaults and nothing is saved";
    // Returns a copy, so the result does not depend on the caller's view staying alive.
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

template class Slot<PreferenceStore, NoPreferenceStore>;

}  // namespace Platform
