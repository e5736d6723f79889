/*
 * Encrypts, decrypts, hashes and converts byte ranges through OpenSSL's EVP calls, with a
 * hand-written Base64 decoder. The methods share no state: each cipher call makes its own context,
 * which a unique_ptr frees on every return path. Both cipher directions follow the same order of
 * init, update and final, and the lengths from the last two steps add up to the size of the
 * result.
 */
#include "platform/storage/crypto.hpp"

#include <openssl/evp.h>

#include <memory>

namespace zen {
namespace {

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// Callers may pass no error string, so the null check sits here once.
void SetError(std::string* error, const char* text) {
    if (error) *error = text;
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

// An empty answer means failure, because even empty input encrypts to one 16-byte block of
// padding.
Bytes Crypto::Aes128CbcEncrypt(std::span<const std::uint8_t> plain, const Block& key, const Block& iv) {
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    // Padding adds 1 to 16 bytes, so 16 spare bytes are enough: 5 bytes become 16, and 16 bytes
    // become 32.
    Bytes out(plain.size() + 16);
    int len1 = 0, len2 = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data(), &len1, plain.data(), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + len1, &len2) != 1)
        return {};  // only on allocation failure inside OpenSSL
    out.resize(static_cast<std::size_t>(len1 + len2));
    return out;
}

std::optional<Bytes> Crypto::Aes128CbcDecrypt(std::span<const std::uint8_t> cipher, const Block& key,
                                              const Block& iv, std::string* error) {
    if (cipher.empty() || cipher.size() % 16 != 0) {
        SetError(error, "the cipher text is not a whole number of 16-byte blocks");
        return std::nullopt;
    }
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    Bytes out(cipher.size() + 16);
    int len1 = 0, len2 = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out.data(), &len1, cipher.data(), static_cast<int>(cipher.size())) != 1) {
        SetError(error, "the cipher could not be set up");
        return std::nullopt;
    }
    // The final step checks and strips the padding. A wrong key usually fails here but can pass by
    // chance, so success does not prove that the key was right.
    if (EVP_DecryptFinal_ex(ctx.get(), out.data() + len1, &len2) != 1) {
        SetError(error, "padding is invalid and cannot be removed");
        return std::nullopt;
    }
    // Cuts the buffer to the plain text: a 16-byte cipher text holding 5 bytes ends with a size of
    // 5.
    out.resize(static_cast<std::size_t>(len1 + len2));
    return out;
}

std::array<std::uint8_t, 16> Crypto::Md5(std::span<const std::uint8_t> data) {
    std::array<std::uint8_t, 16> digest{};
    unsigned int len = 0;
    EVP_Digest(data.data(), data.size(), digest.data(), &len, EVP_md5(), nullptr);
    return digest;
}

std::string Crypto::Md5HexUpper(std::span<const std::uint8_t> data) {
    static const char* kHex = "0123456789ABCDEF";
    const auto d = Md5(data);
    std::string s;
    s.reserve(32);
    for (auto b : d) {
        // High half first, so the byte 0x4F becomes "4F".
        s.push_back(kHex[b >> 4]);
        s.push_back(kHex[b & 15]);
    }
    return s;
}

std::string Crypto::Base64Encode(std::span<const std::uint8_t> data) {
    // Four characters for each started group of three bytes: 4 bytes give 4 * (6 / 3) = 8
    // characters.
    std::string out(4 * ((data.size() + 2) / 3), '\0');
    if (!data.empty()) {
        // EVP_EncodeBlock also writes a closing zero byte, which lands on the string's own
        // terminator; the returned count leaves it out.
        const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(),
                                      static_cast<int>(data.size()));
        out.resize(static_cast<std::size_t>(n));
    }
    return out;
}

std::optional<Bytes> Crypto::Base64Decode(std::string_view text, std::string* error) {
    // Validated by hand: EVP_DecodeBlock accepts some malformed input and hides the padding length.
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean.push_back(c);
    if (clean.size() % 4 != 0) {
        SetError(error, "the input is not a valid Base-64 string: its length is not a multiple of 4");
        return std::nullopt;
    }
    Bytes out;
    out.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = clean[i + k];
            // Padding counts only as the third or fourth character of the last group. Once one '='
            // was seen, nothing but '=' may follow, so "QQ=A" is refused.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            if (pad > 0 || (v[k] = Base64Value(c)) < 0) {
                SetError(error, "the input is not a valid Base-64 string: it holds a character outside the alphabet");
                return std::nullopt;
            }
        }
        // Four 6-bit values make one 24-bit number. "TWE=" gives 19, 22, 4 and 0, which is
        // 0x4D6100; with one '=' the bytes 0x4D and 0x61 are kept and the last is dropped.
        const std::uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

}  // namespace zen
