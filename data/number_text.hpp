#pragma once
// Number parsing with fixed rules, independent of the device's language: white space (tab, line
// feed, vertical tab, form feed, carriage return, space) allowed around, a leading sign allowed.
// Decimals use the en-US format: '.' is the decimal point and ',' a group separator in the integer
// part (after its first digit), so "2,5" is 25 and "2.5" is 2.5; an exponent is allowed. Values out
// of range, infinities and NaN are refused.
#include <cstdint>
#include <optional>
#include <string_view>

namespace zen {

class NumberText {
public:
    static std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t min, std::int64_t max);
    static std::optional<std::int32_t> ParseInt32(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);

    static bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    static std::string_view Trim(std::string_view s);
};

}  // namespace zen
