/*
 * Holds the non-template parsers that ConvertData calls for text, bool and enum columns. The bool
 * and enum parsers write their output only on success, which is what leaves a record field
 * unchanged when its text does not convert.
 */
#include "data/config_value_converter.hpp"

#include "platform/storage/text_fields.hpp"

namespace zen {
namespace {

// Folds only the ASCII letters A to Z; other bytes must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

std::string ConfigValueConverter::UnescapeText(std::string_view text) {
    return TextFields::UnescapeLineBreaks(text);
}

bool ConfigValueConverter::ParseBool(std::string_view text, bool& out) {
    const std::string_view t = NumberText::Trim(text);
    if (EqualsNoCase(t, "true") || t == "1") {
        out = true;
        return true;
    }
    if (EqualsNoCase(t, "false") || t == "0") {
        out = false;
        return true;
    }
    return false;
}

bool ConfigValueConverter::ParseEnum(std::string_view text,
                                     const std::vector<std::pair<std::string_view, std::int64_t>>& members,
                                     std::int64_t& out) {
    if (members.empty()) return false;
    // Tested before trimming, so text of white space alone does not get the default member. The
    // check above guarantees that front() exists.
    if (text.empty()) {
        out = members.front().second;
        return true;
    }
    const std::string_view t = NumberText::Trim(text);
    for (const auto& [name, value] : members)
        if (EqualsNoCase(t, name)) {
            out = value;
            return true;
        }
    return false;
}

}  // namespace zen
