/*
 * Gives an installation a lasting identifier, read from a file in the data directory or made and
 * stored there when none is usable.
 */
#include "services/analytics/installation_id.hpp"

#include <fstream>
#include <random>

#include "platform/core/log.hpp"

namespace zen {

std::string InstallationId::NewRandomHex() {
    // One generator per thread, seeded at its first use, so concurrent calls share no state and
    // need no lock.
    static thread_local std::mt19937_64 rng{[] {
        std::random_device rd;
        std::seed_seq seq{rd(), rd(), rd(), rd()};
        return std::mt19937_64(seq);
    }()};
    static const char* digits = "0123456789abcdef";
    std::string out(32, '0');
    for (int half = 0; half < 2; ++half) {
        std::uint64_t v = rng();
        // Takes the lowest four bits first, so each half reads backwards: a value ending in 0x2f
        // starts with f, then 2.
        for (int i = 0; i < 16; ++i, v >>= 4) out[std::size_t(half * 16 + i)] = digits[v & 15];
    }
    return out;
}

std::string InstallationId::Get(const std::filesystem::path& dataDir) {
    const auto file = dataDir / "installation_id";
    {
        std::ifstream in(file);
        std::string id;
        // Anything but exactly 32 lowercase hex digits counts as absent, so a cut-off id is
        // replaced by a new one.
        if (in >> id && id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos) return id;
    }
    const std::string id = NewRandomHex();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::ofstream out(file, std::ios::trunc);
    out << id << '\n';
    if (!out) LogWarning("The installation id cannot be stored in " + file.string() + "; it changes at the next start");
    return id;
}

}  // namespace zen
