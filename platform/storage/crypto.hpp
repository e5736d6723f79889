#pragma once
// Thin wrappers over OpenSSL's libcrypto: AES-128-CBC with PKCS#7 padding, MD5 and standard Base64.
// Failures come back as none with a reason, never as exceptions.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

using Bytes = std::vector<std::uint8_t>;

class Crypto {
public:
    using Block = std::array<std::uint8_t, 16>;

    static Bytes Aes128CbcEncrypt(std::span<const std::uint8_t> plain, const Block& key, const Block& iv);
    /// None for a length that is not a whole number of blocks or for bad padding (`error` says which).
    static std::optional<Bytes> Aes128CbcDecrypt(std::span<const std::uint8_t> cipher, const Block& key,
                                                 const Block& iv, std::string* error = nullptr);

    static std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> data);
    /// 32 upper-case hexadecimal digits.
    static std::string Md5HexUpper(std::span<const std::uint8_t> data);

    /// Standard alphabet with '=' padding.
    static std::string Base64Encode(std::span<const std::uint8_t> data);
    /// Accepts the standard alphabet with correct padding; white space between groups is skipped.
    static std::optional<Bytes> Base64Decode(std::string_view text, std::string* error = nullptr);

    static std::span<const std::uint8_t> AsBytes(std::string_view s) {
        return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
    }
    static std::string ToString(std::span<const std::uint8_t> b) {
        return {reinterpret_cast<const char*>(b.data()), b.size()};
    }
};

}  // namespace zen
