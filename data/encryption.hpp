#pragma once
// Symmetric text encryption with an optional checksum. Cipher format: AES-128-CBC with PKCS#7
// padding; key = the UTF-8 pass phrase cut to 16 bytes or zero-filled to 16; IV = the key; the
// cipher bytes travel as standard Base64 with padding. The checksummed payload is
// MD5(text) as 32 upper-case hex digits, ",", text.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/crypto.hpp"

namespace Corvella::Utils {

class Encryption {
public:
    using Bytes = zen::Bytes;
    using ResultCallback = std::function<void(bool)>;

    struct Cipher {
        zen::Crypto::Block key{};
        zen::Crypto::Block iv{};
    };

    static Cipher GetRijndaelManaged(std::string_view passPhrase);
    static Bytes Encrypt(std::span<const std::uint8_t> plain, const Cipher& cipher);
    /// None when the bytes are not a valid cipher text for this key (`error` says why).
    static std::optional<Bytes> Decrypt(std::span<const std::uint8_t> encrypted, const Cipher& cipher,
                                        std::string* error = nullptr);

    /// Base64 of the encrypted UTF-8 text; the callback is not called.
    static std::string Encrypt(std::string_view text, std::string_view passPhrase, const ResultCallback& result = {});
    static std::string Encrypt(std::span<const std::uint8_t> bytes, std::string_view passPhrase,
                               const ResultCallback& result = {});
    /// The plain text; on bad Base64, wrong key or bad padding a warning "Decode Exception: ...",
    /// result(false) and empty text. result(true) is called once the Base64 has decoded.
    static std::string Decrypt(std::string_view encryptedText, std::string_view passPhrase,
                               const ResultCallback& result = {});

    static std::string EncryptNetworkMessage(std::string_view text, std::string_view passPhrase);
    /// As Decrypt, but a failure is logged at error level.
    static std::string DecryptNetworkMessage(std::string_view encryptedText, std::string_view passPhrase);

    static std::string GetMD5Hash(std::string_view text);
    static std::string GetMD5Hash(std::span<const std::uint8_t> bytes);

    static std::string EncryptWithChecksum(std::string_view text, std::string_view passPhrase);
    /// True when the payload decrypts and its digest matches its text; the text goes to `text`.
    static bool DecryptWithChecksum(std::string_view encryptedText, std::string_view passPhrase,
                                    std::string* text = nullptr);

private:
    static std::optional<std::string> TryDecrypt(std::string_view encryptedText, std::string_view passPhrase,
                                                 const ResultCallback& result, std::string* error);
};

}  // namespace Corvella::Utils
