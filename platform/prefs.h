#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Slot.h"

namespace Platform {

// The obscuring preference store: typed values under text keys, each read falling back to a
// given default while the key holds nothing.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue) = 0;
    virtual bool GetBool(std::string_view key, bool defaultValue) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    // Makes everything written so far durable.
    virtual void Save() = 0;
    virtual void DeleteAll() = 0;
};

// The store the game uses, installed through `PrefsSlot` at start-up; reads without one yield
// the defaults.
class NoPreferenceStore;
extern template class Slot<PreferenceStore, NoPreferenceStore>;
using PrefsSlot = Slot<PreferenceStore, NoPreferenceStore>;
inline PreferenceStore* Prefs() {
    return PrefsSlot::Get();
}

}  // namespace Platform
