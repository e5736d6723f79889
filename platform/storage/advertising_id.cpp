/*
 * Hands out a random identifier kept in PlayerPrefs, making a new one when the stored text is
 * absent or malformed. While limited, callers get an empty string, but the stored value stays and
 * returns once the limit is lifted.
 */
#include "platform/storage/advertising_id.hpp"

#include <cctype>
#include <cstdio>
#include <random>

#include "platform/storage/player_prefs.hpp"

namespace zen {
namespace {

// Held in memory only, so the limit has to be set again in each run.
bool& Limited() {
    static bool limited = false;
    return limited;
}

std::string RandomUuid() {
    // Not the shared game generator: drawing from it would change seeded runs.
    std::random_device rd;
    std::mt19937_64 gen((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
    const std::uint64_t a = gen();
    const std::uint64_t b = gen();
    char buf[40];
    // The fixed 4 marks a random UUID, and 0x8000 with 14 random bits makes the fourth group start
    // with 8, 9, a or b: bits 0x1234 give 9234.
    std::snprintf(buf, sizeof buf, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>(a & 0xfff),
                  static_cast<unsigned>(0x8000 | ((b >> 48) & 0x3fff)),
                  static_cast<unsigned long long>(b & 0xffffffffffffULL));
    return buf;
}

bool LooksValid(const std::string& id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

std::string AdvertisingId::Get() {
    if (Limited()) return {};
    std::string id = PlayerPrefs::GetString(kPrefKey);
    if (LooksValid(id)) return id;
    return Reset();
}

// Even while limited, the stored identifier is replaced; only the return value is held back.
std::string AdvertisingId::Reset() {
    std::string id = RandomUuid();
    PlayerPrefs::SetString(kPrefKey, id);
    return Limited() ? std::string() : id;
}

void AdvertisingId::SetLimited(bool limited) { Limited() = limited; }
bool AdvertisingId::limited() { return Limited(); }

}  // namespace zen
