/*
 * Gives the same text to both number readers. Each has its own try block, so a rejection by the
 * first does not keep the second from running.
 */
#include "fuzz/FuzzInput.h"
#include "services/ads/AdsManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    const std::string_view text = Fuzz::Text(data, size);
    try {
        (void)PluginManager::AdsManager::ConvertStringToInt(text);
    } catch (const PluginManager::RemoteValueError&) {
    }
    try {
        (void)PluginManager::AdsManager::ParseWholeNumber(text);
    } catch (const PluginManager::RemoteValueError&) {
    }
    return 0;
}
