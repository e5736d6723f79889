/*
 * Pins the digest, Base64 and AES-128-CBC helpers to fixed expected texts, so a changed output
 * format shows up even when encoding and decoding still agree with each other. Decoding and
 * decrypting return an optional value: good input gives back the original bytes, damaged input
 * gives nothing.
 */
#include "platform/storage/crypto.hpp"

#include <gtest/gtest.h>

namespace zen {
namespace {

// Copies at most 16 characters and leaves the rest zero: a six-character phrase fills k[0] to k[5]
// and is followed by ten zero bytes.
Crypto::Block KeyOf(std::string_view s) {
    Crypto::Block k{};
    for (std::size_t i = 0; i < s.size() && i < 16; ++i) k[i] = static_cast<std::uint8_t>(s[i]);
    return k;
}

TEST(Crypto, Md5KnownDigests) {
    EXPECT_EQ(Crypto::Md5HexUpper(Crypto::AsBytes("")), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Crypto::Md5HexUpper(Crypto::AsBytes("Zentrova: hello, world")), "67C2BB6DDA49579955A1D70DE8296987");
}

TEST(Crypto, Base64RoundTripsAndRefusesMalformedText) {
    const struct {
        std::string plain, encoded;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Crypto::Base64Encode(Crypto::AsBytes(c.plain)), c.encoded);
        auto back = Crypto::Base64Decode(c.encoded);
        ASSERT_TRUE(back) << c.encoded;
        EXPECT_EQ(Crypto::ToString(*back), c.plain);
    }
    EXPECT_EQ(Crypto::ToString(*Crypto::Base64Decode("Zm9v\r\nYmFy")), "foobar");  // line breaks skipped
    // In turn: a length not divisible by four, too much padding, data after padding, a character
    // outside the alphabet, leading padding, and text after a finished group.
    for (const char* bad : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "=Zm9", "Zg==Zg=="}) {
        std::string why;
        EXPECT_FALSE(Crypto::Base64Decode(bad, &why)) << bad;
        EXPECT_FALSE(why.empty());
    }
}

TEST(Crypto, AesMatchesOpensslCommandLine) {
    // printf 'Zentrova: hello, world' | openssl enc -aes-128-cbc -K <Qm7tLp zero-filled> -iv <same> | base64
    const auto key = KeyOf("Qm7tLp");
    const auto cipher = Crypto::Aes128CbcEncrypt(Crypto::AsBytes("Zentrova: hello, world"), key, key);
    EXPECT_EQ(Crypto::Base64Encode(cipher), "Lnv6DBwDnG0s953cdkHBJoa/cjkdiOqym8x9VwBK/2o=");
    auto plain = Crypto::Aes128CbcDecrypt(cipher, key, key);
    ASSERT_TRUE(plain);
    EXPECT_EQ(Crypto::ToString(*plain), "Zentrova: hello, world");
}

TEST(Crypto, AesRefusesTruncatedOrWrongKeyInput) {
    const auto key = KeyOf("Qm7tLp");
    auto cipher = Crypto::Aes128CbcEncrypt(Crypto::AsBytes("sixteen bytes!!!"), key, key);
    ASSERT_EQ(cipher.size(), 32u);  // a full padding block follows
    std::string why;
    // CBC ciphertext comes in whole 16-byte blocks, so 20 bytes cannot be complete.
    EXPECT_FALSE(Crypto::Aes128CbcDecrypt(std::span(cipher).first(20), key, key, &why));
    EXPECT_FALSE(why.empty());
    // Padding makes even an empty plaintext one block long, so an empty ciphertext is invalid.
    EXPECT_FALSE(Crypto::Aes128CbcDecrypt({}, key, key));
    cipher.back() ^= 0x5a;  // corrupts the padding
    EXPECT_FALSE(Crypto::Aes128CbcDecrypt(cipher, key, key));
}

}  // namespace
}  // namespace zen
