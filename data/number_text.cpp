/*
 * Parses numbers out of text, giving an empty optional for malformed or out-of-range input.
 * Integers go from Trim straight to std::from_chars. Decimals first pass through NormaliseDecimal,
 * which rewrites the accepted syntax into the stricter form from_chars reads, then through one
 * template shared by float and double. No state is kept between calls.
 */
#include "data/number_text.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace zen {
namespace {

// The decimal text with group separators removed, ready for from_chars; none when malformed.
std::optional<std::string> NormaliseDecimal(std::string_view s) {
    // The copy is built left to right: "-1,234.5e+3" becomes "-1234.5e+3". A leading '+' is
    // dropped because from_chars refuses one, while the exponent keeps its sign.
    std::string out;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') out.push_back('-');
        ++i;
    }
    bool digits = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            out.push_back(c);
            digits = true;
        } else if (c == ',' && digits) {
            continue;  // group separator
        } else {
            break;
        }
    }
    if (i < s.size() && s[i] == '.') {
        out.push_back('.');
        ++i;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            out.push_back(s[i]);
            digits = true;
        }
    }
    // One digit on either side of the point is enough, so ".5" and "5." pass but "." and "-" do
    // not.
    if (!digits) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp.push_back(s[j++]);
        const std::size_t first = j;
        for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j) exp.push_back(s[j]);
        // An 'e' with no digits after it, as in "1e", makes the whole text malformed.
        if (j == first) return std::nullopt;
        out += exp;
        i = j;
    }
    if (i != s.size()) return std::nullopt;
    return out;
}

template <class F>
std::optional<F> ParseDecimal(std::string_view text) {
    auto norm = NormaliseDecimal(NumberText::Trim(text));
    if (!norm) return std::nullopt;
    F value{};
    const char* begin = norm->data();
    const char* end = begin + norm->size();
    auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        // from_chars reports underflow as out of range too; a tiny value is zero, not an error.
        if (ec == std::errc::result_out_of_range) {
            // The probe is a double even when F is float: "1e-50" is below 1 and becomes zero,
            // while "1e50" is refused. A leading '-' yields negative zero.
            const double probe = std::strtod(norm->c_str(), nullptr);
            if (std::fabs(probe) < 1.0) return static_cast<F>(0) * (norm->front() == '-' ? -1 : 1);
        }
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string_view NumberText::Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<std::int64_t> NumberText::ParseInteger(std::string_view text, std::int64_t min, std::int64_t max) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // Without this test "+-5" would lose its '+' and be read as -5.
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    std::int64_t value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // ptr must reach the end, or "12a" would pass as 12.
    if (ec != std::errc() || ptr != s.data() + s.size() || value < min || value > max) return std::nullopt;
    return value;
}

std::optional<std::int32_t> NumberText::ParseInt32(std::string_view text) {
    auto v = ParseInteger(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    if (!v) return std::nullopt;
    // The limits passed above keep this cast from changing the value.
    return static_cast<std::int32_t>(*v);
}

std::optional<float> NumberText::ParseFloat(std::string_view text) { return ParseDecimal<float>(text); }
std::optional<double> NumberText::ParseDouble(std::string_view text) { return ParseDecimal<double>(text); }

}  // namespace zen
