/*
 * Converts the stored text on each read and keeps no parsed copy; text that does not fit the
 * requested type gives 0 or false instead of an error.
 */
#include "services/cloud/remote_config_value.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace zen {

namespace {
std::string Trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}
}  // namespace

// from_chars does not skip spaces, hence the trimming. The whole text must be consumed: " 42 "
// gives 42, while "12.5" stops at the point and gives 0, as does a number beyond 64 bits.
std::int64_t RemoteConfigValue::LongValue() const {
    const std::string t = Trimmed(text);
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && p == t.data() + t.size() ? v : 0;
}

double RemoteConfigValue::DoubleValue() const {
    const std::string t = Trimmed(text);
    if (t.empty()) return 0.0;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    return end == t.c_str() + t.size() ? v : 0.0;
}

bool RemoteConfigValue::BooleanValue() const {
    std::string t = Trimmed(text);
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return t == "true" || t == "1" || t == "yes" || t == "on";
}

}  // namespace zen
