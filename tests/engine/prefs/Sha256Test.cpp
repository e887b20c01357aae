// Known answers from FIPS 180-4's examples and RFC 4231, so a slip in padding, length
// encoding or block chaining shows up as a wrong digest rather than as obscured values that
// a later build can no longer read.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/prefs/Sha256.h"

namespace {

using Engine::Prefs::Digest;
using Engine::Prefs::Sha256;

std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string Hex(const Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t byte : digest) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

std::string HashOf(std::string_view text) {
    Sha256 hash;
    hash.Update(Bytes(text));
    return Hex(hash.Finish());
}

TEST(Sha256, KnownAnswers) {
    struct Case {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqr"
         "lmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        // 55 and 56 bytes: the last block that fits the length, and the first that does not.
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HashOf(c.input), c.digest) << "input of " << c.input.size() << " bytes";
}

TEST(Sha256, PiecesOfAnySizeGiveTheWholeDigest) {
    const std::string text(1000, 'a');
    const std::string whole = HashOf(text);
    for (size_t piece : {1u, 3u, 63u, 64u, 65u, 999u}) {
        Sha256 hash;
        for (size_t at = 0; at < text.size(); at += piece)
            hash.Update(Bytes(std::string_view(text).substr(at, piece)));
        EXPECT_EQ(Hex(hash.Finish()), whole) << "pieces of " << piece;
    }
}

TEST(HmacSha256, Rfc4231Vectors) {
    const std::string key1(20, '\x0b');
    EXPECT_EQ(Hex(Engine::Prefs::HmacSha256(Bytes(key1), {Bytes("Hi There")})),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(Hex(Engine::Prefs::HmacSha256(Bytes("Jefe"),
                                            {Bytes("what do ya want "), Bytes("for nothing?")})),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // A key longer than the block is hashed first.
    const std::string longKey(131, '\xaa');
    EXPECT_EQ(
        Hex(Engine::Prefs::HmacSha256(
            Bytes(longKey), {Bytes("Test Using Larger Than Block-Size Key - Hash Key First")})),
        "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

}  // namespace
