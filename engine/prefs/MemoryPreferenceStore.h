#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/prefs.h"

namespace Engine::Prefs {

// A preference store that lives in memory, for tests. A read of a key holding another type
// yields the default, as the file store does. It counts writes and saves so a test can see
// what a caller did.
class MemoryPreferenceStore final : public Platform::PreferenceStore {
public:
    using Value = std::variant<std::string, int32_t, bool>;

    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    int32_t GetInt(std::string_view key, int32_t defaultValue) override;
    bool GetBool(std::string_view key, bool defaultValue) override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetBool(std::string_view key, bool value) override;
    bool HasKey(std::string_view key) override;
    void Save() override { ++saves_; }
    void DeleteAll() override { values_.clear(); }

    const std::map<std::string, Value, std::less<>>& Values() const { return values_; }
    int Writes() const { return writes_; }
    int Saves() const { return saves_; }

private:
    template <class T>
    T Get(std::string_view key, T defaultValue) const;
    void Put(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values_;
    int writes_ = 0;
    int saves_ = 0;
};

}  // namespace Engine::Prefs
