#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace Engine::Prefs {

using Digest = std::array<uint8_t, 32>;

// SHA-256 (FIPS 180-4), fed in pieces. Used to obscure stored preferences, not to guard
// secrets: the salt that keys it lives beside the data.
class Sha256 {
public:
    Sha256();
    void Update(std::span<const uint8_t> data);
    Digest Finish();

private:
    void Block(const uint8_t* block);

    std::array<uint32_t, 8> state_;
    std::array<uint8_t, 64> buffer_{};
    size_t buffered_ = 0;
    uint64_t totalBytes_ = 0;
};

// HMAC-SHA-256 (RFC 2104) of the concatenation of `parts`.
Digest HmacSha256(std::span<const uint8_t> key,
                  std::initializer_list<std::span<const uint8_t>> parts);

}  // namespace Engine::Prefs
