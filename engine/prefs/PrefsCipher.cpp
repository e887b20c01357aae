/*
 * Derives everything from HMAC-SHA-256 over the install's salt: a row id from a key, a byte stream
 * that hides a value, and a check over id, type and value.
 */
#include "engine/prefs/PrefsCipher.h"

#include "engine/prefs/Sha256.h"

namespace Engine::Prefs {

namespace {

std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

Bytes PrefsCipher::KeyId(std::string_view key) const {
    // The first byte differs per use ('k', 's', 'm'), so the three kinds of HMAC input never
    // coincide.
    const uint8_t tag = 'k';
    const Digest d = HmacSha256(salt_, {{&tag, 1}, AsBytes(key)});
    return Bytes(d.begin(), d.end());
}

Bytes PrefsCipher::Apply(std::string_view key, std::span<const uint8_t> data) const {
    const uint8_t tag = 's';
    Bytes out(data.begin(), data.end());
    Digest stream{};
    for (size_t i = 0; i < out.size(); ++i) {
        if (i % stream.size() == 0) {
            // Byte 32 starts block 1, whose number goes in low byte first as 01 00 00 00. Another
            // order would make stored values unreadable past their first block.
            const uint32_t block = static_cast<uint32_t>(i / stream.size());
            const uint8_t index[4] = {uint8_t(block), uint8_t(block >> 8), uint8_t(block >> 16),
                                      uint8_t(block >> 24)};
            stream = HmacSha256(salt_, {{&tag, 1}, AsBytes(key), index});
        }
        out[i] ^= stream[i % stream.size()];
    }
    return out;
}

Bytes PrefsCipher::Check(std::span<const uint8_t> keyId, uint8_t type,
                         std::span<const uint8_t> value) const {
    const uint8_t tag = 'm';
    const Digest d = HmacSha256(salt_, {{&tag, 1}, keyId, {&type, 1}, value});
    return Bytes(d.begin(), d.begin() + kCheckSize);
}

}  // namespace Engine::Prefs
