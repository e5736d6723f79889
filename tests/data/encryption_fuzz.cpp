// libFuzzer target: decryption of arbitrary text (with and without checksum), and round trips.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/encryption.hpp"
#include "platform/core/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (zen::SetConsoleLogEnabled(false), true);
    (void)quiet;
    using Corvella::Utils::Encryption;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = size ? data[0] % 24 : 0;
    const std::string key = text.substr(0, std::min(cut, size));
    (void)Encryption::Decrypt(text, key, [](bool) {});
    (void)Encryption::DecryptNetworkMessage(text, "Qm7tLp");
    std::string out;
    (void)Encryption::DecryptWithChecksum(text, key, &out);
    // Any text survives the checksummed round trip.
    if (!Encryption::DecryptWithChecksum(Encryption::EncryptWithChecksum(text, key), key, &out)) __builtin_trap();
    return 0;
}
