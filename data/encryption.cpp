/*
 * Encrypts text or bytes with AES-128 in CBC mode under a key derived from a pass phrase, and
 * carries the result as Base64 text. Decryption runs the same steps backwards: Base64, cipher,
 * then UTF-8 decoding. The public text methods share TryDecrypt and differ in how they report
 * failure, while the checksum pair puts an MD5 digest in front of the text and compares it after
 * decryption. Both sides must use the same pass phrase.
 */
#include "data/encryption.hpp"

#include <algorithm>

#include "platform/core/log.hpp"

namespace Corvella::Utils {
namespace {

// Invalid UTF-8 sequences become U+FFFD, as a UTF-8 text decoder does.
std::string DecodeUtf8(std::span<const std::uint8_t> b) {
    std::string out;
    out.reserve(b.size());
    std::size_t i = 0;
    while (i < b.size()) {
        const std::uint8_t c = b[i];
        // Stays 0 for a stray continuation byte or a lead byte of 0xF8 and above, which makes the
        // sequence invalid below.
        int len = 0;
        std::uint32_t cp = 0, min = 0;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // min is the smallest code point that needs this length. C3 A9 gives 0xE9 and passes;
            // C0 80 gives 0, below 0x80, and is refused as overlong.
            len = 2, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3, cp = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4, cp = c & 0x07, min = 0x10000;
        }
        // The length check comes first, so a sequence cut off at the end of the input is never
        // read past it.
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= b.size();
        for (int k = 1; ok && k < len; ++k) {
            if ((b[i + k] & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (b[i + k] & 0x3F);
        }
        // Also refuses surrogates and values above the Unicode range, even where the bit patterns
        // are well formed.
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (ok) {
            out.append(reinterpret_cast<const char*>(&b[i]), static_cast<std::size_t>(len));
            i += static_cast<std::size_t>(len);
        } else {
            out += "\xEF\xBF\xBD";
            // Skips one byte only, so a valid character after a broken lead survives: C3 41
            // becomes U+FFFD followed by "A".
            ++i;
        }
    }
    return out;
}

}  // namespace

Encryption::Cipher Encryption::GetRijndaelManaged(std::string_view passPhrase) {
    Cipher c;
    // Only the first 16 bytes of the pass phrase count, the size of an AES-128 key. Changing this
    // derivation would make existing encrypted text unreadable.
    const std::size_t n = std::min<std::size_t>(passPhrase.size(), 16);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(passPhrase.data()), n, c.key.begin());
    c.iv = c.key;
    return c;
}

Encryption::Bytes Encryption::Encrypt(std::span<const std::uint8_t> plain, const Cipher& cipher) {
    return zen::Crypto::Aes128CbcEncrypt(plain, cipher.key, cipher.iv);
}

std::optional<Encryption::Bytes> Encryption::Decrypt(std::span<const std::uint8_t> encrypted, const Cipher& cipher,
                                                     std::string* error) {
    return zen::Crypto::Aes128CbcDecrypt(encrypted, cipher.key, cipher.iv, error);
}

// The callback is unnamed because encryption never calls it.
std::string Encryption::Encrypt(std::string_view text, std::string_view passPhrase, const ResultCallback&) {
    return zen::Crypto::Base64Encode(Encrypt(zen::Crypto::AsBytes(text), GetRijndaelManaged(passPhrase)));
}

std::string Encryption::Encrypt(std::span<const std::uint8_t> bytes, std::string_view passPhrase,
                                const ResultCallback&) {
    return zen::Crypto::Base64Encode(Encrypt(bytes, GetRijndaelManaged(passPhrase)));
}

std::optional<std::string> Encryption::TryDecrypt(std::string_view encryptedText, std::string_view passPhrase,
                                                  const ResultCallback& result, std::string* error) {
    auto bytes = zen::Crypto::Base64Decode(encryptedText, error);
    if (!bytes) return std::nullopt;
    // Reports that the Base64 step succeeded, before the cipher has run. If the cipher then fails,
    // Decrypt also sends false, so a callback can receive both.
    if (result) result(true);
    auto plain = Decrypt(*bytes, GetRijndaelManaged(passPhrase), error);
    if (!plain) return std::nullopt;
    return DecodeUtf8(*plain);
}

std::string Encryption::Decrypt(std::string_view encryptedText, std::string_view passPhrase,
                                const ResultCallback& result) {
    std::string error;
    if (auto text = TryDecrypt(encryptedText, passPhrase, result, &error)) return std::move(*text);
    zen::LogWarning("Decode Exception: " + error);
    if (result) result(false);
    // An empty result can also come from an encrypted empty text; the callback's false is what
    // tells a failure apart.
    return {};
}

std::string Encryption::EncryptNetworkMessage(std::string_view text, std::string_view passPhrase) {
    return Encrypt(text, passPhrase);
}

std::string Encryption::DecryptNetworkMessage(std::string_view encryptedText, std::string_view passPhrase) {
    std::string error;
    // Passes no callback, so the error log is the only sign of a failure.
    if (auto text = TryDecrypt(encryptedText, passPhrase, {}, &error)) return std::move(*text);
    zen::LogError("Decode Exception:" + error);
    return {};
}

std::string Encryption::GetMD5Hash(std::string_view text) { return zen::Crypto::Md5HexUpper(zen::Crypto::AsBytes(text)); }
std::string Encryption::GetMD5Hash(std::span<const std::uint8_t> bytes) { return zen::Crypto::Md5HexUpper(bytes); }

std::string Encryption::EncryptWithChecksum(std::string_view text, std::string_view passPhrase) {
    // The digest is hexadecimal and holds no comma, so the first comma in the payload is the
    // separator even when the text is "a,b".
    std::string payload = GetMD5Hash(text);
    payload.push_back(',');
    payload.append(text);
    return Encrypt(std::string_view(payload), passPhrase);
}

bool Encryption::DecryptWithChecksum(std::string_view encryptedText, std::string_view passPhrase, std::string* text) {
    std::string error;
    auto bytes = zen::Crypto::Base64Decode(encryptedText, &error);
    std::optional<Bytes> plain;
    // Runs only after a good Base64 decode; a failure of either step leaves plain empty and its
    // reason in error.
    if (bytes) plain = Decrypt(*bytes, GetRijndaelManaged(passPhrase), &error);
    if (!plain) {
        zen::LogWarning("Decode Exception: " + error);
        return false;
    }
    // The digest is checked over the bytes as they were encrypted, before any text decoding.
    const std::string payload = zen::Crypto::ToString(*plain);
    const auto comma = payload.find(',');
    if (comma == std::string::npos) return false;
    const std::string_view digest = std::string_view(payload).substr(0, comma);
    const std::string_view body = std::string_view(payload).substr(comma + 1);
    // Filled before the digest is compared, so a false return can still leave text changed;
    // callers must test the result before using it.
    if (text) *text = DecodeUtf8(zen::Crypto::AsBytes(body));
    return GetMD5Hash(body) == digest;
}

}  // namespace Corvella::Utils
