/*
 * Keeps preferences in a map of tagged values: the typed setters go through Put and the typed
 * getters through Get, and both work on values_.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

namespace Engine::Prefs {

template <class T>
T MemoryPreferenceStore::Get(std::string_view key, T defaultValue) const {
    // The map compares with std::less<>, so the view is looked up without building a string.
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

void MemoryPreferenceStore::Put(std::string_view key, Value value) {
    // Counts every put, also one that stores the value already there.
    ++writes_;
    values_.insert_or_assign(std::string(key), std::move(value));
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

int32_t MemoryPreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
    return Get<int32_t>(key, defaultValue);
}

bool MemoryPreferenceStore::GetBool(std::string_view key, bool defaultValue) {
    return Get<bool>(key, defaultValue);
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

void MemoryPreferenceStore::SetInt(std::string_view key, int32_t value) {
    Put(key, value);
}

void MemoryPreferenceStore::SetBool(std::string_view key, bool value) {
    Put(key, value);
}

bool MemoryPreferenceStore::HasKey(std::string_view key) {
    // True whatever type the key holds, so a typed read of it may still yield the default.
    return values_.contains(key);
}

}  // namespace Engine::Prefs
