#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Engine::Prefs {

using Bytes = std::vector<uint8_t>;

// How stored preferences are obscured, so that a casual reader of the file neither finds a
// key nor reads or edits a value. Everything is keyed by a random per-install salt kept in
// the file itself; this hides and checks, it does not protect secrets.
//
//   key id   = HMAC-SHA-256(salt, "k" + key)                      (the row's primary key)
//   stream   = HMAC-SHA-256(salt, "s" + key + block index) ...      (32 bytes per block)
//   stored   = value bytes XOR stream
//   check    = first 16 bytes of HMAC-SHA-256(salt, "m" + key id + type + value bytes)
//
// The check binds a value to its key and type, so a hand-edited value, or a value copied
// from another row, fails it.
class PrefsCipher {
public:
    static constexpr size_t kSaltSize = 16;
    static constexpr size_t kCheckSize = 16;

    explicit PrefsCipher(Bytes salt) : salt_(std::move(salt)) {}

    Bytes KeyId(std::string_view key) const;
    // XORs with the key's stream: the same call hides and reveals.
    Bytes Apply(std::string_view key, std::span<const uint8_t> data) const;
    Bytes Check(std::span<const uint8_t> keyId, uint8_t type, std::span<const uint8_t> value) const;

private:
    Bytes salt_;
};

}  // namespace Engine::Prefs
