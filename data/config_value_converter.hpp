#pragma once
// The conversion rules of catalogue-table columns: text of one column into one record field.
#include <string>
#include <string_view>

#include "platform/storage/record_field.hpp"

namespace zen {

class ConfigValueConverter {
public:
    /// Converts `text` by the rules of the field's type and stores it in the field; false (field
    /// unchanged) when the text does not convert or the type has no rule.
    template <class R>
    static bool ConvertData(std::string_view text, const RecordField<R>& field, R& record);

    /// Each backslash followed by the letter n becomes a line break.
    static std::string UnescapeText(std::string_view text);
    /// "true"/"false" in any case with white space around, or "0"/"1".
    static bool ParseBool(std::string_view text, bool& out);
    /// Empty text gives the first member; otherwise a member name, trimmed, any letter case.
    static bool ParseEnum(std::string_view text,
                          const std::vector<std::pair<std::string_view, std::int64_t>>& members, std::int64_t& out);
};

}  // namespace zen

#include "data/number_text.hpp"

namespace zen {

template <class R>
bool ConfigValueConverter::ConvertData(std::string_view text, const RecordField<R>& f, R& r) {
    switch (f.type()) {
        case FieldType::Bool: return ParseBool(text, *f.template Get<bool>(r));
        case FieldType::Int16: {
            auto v = NumberText::ParseInteger(text, -32768, 32767);
            if (!v) return false;
            *f.template Get<std::int16_t>(r) = static_cast<std::int16_t>(*v);
            return true;
        }
        case FieldType::Int32: {
            auto v = NumberText::ParseInt32(text);
            if (!v) return false;
            *f.template Get<std::int32_t>(r) = *v;
            return true;
        }
        case FieldType::Int64: {
            auto v = NumberText::ParseInteger(text, INT64_MIN, INT64_MAX);
            if (!v) return false;
            *f.template Get<std::int64_t>(r) = *v;
            return true;
        }
        case FieldType::Float: {
            auto v = NumberText::ParseFloat(text);
            if (!v) return false;
            *f.template Get<float>(r) = *v;
            return true;
        }
        case FieldType::Double: {
            auto v = NumberText::ParseDouble(text);
            if (!v) return false;
            *f.template Get<double>(r) = *v;
            return true;
        }
        case FieldType::DateTime: {
            auto v = DateTime::Parse(text);
            if (!v) return false;
            *f.template Get<DateTime>(r) = *v;
            return true;
        }
        case FieldType::Text: *f.template Get<std::string>(r) = UnescapeText(text); return true;
        case FieldType::Enum: {
            std::int64_t v = 0;
            if (!ParseEnum(text, f.enumAccess()->members, v)) return false;
            f.enumAccess()->set(r, v);
            return true;
        }
        case FieldType::Unsupported: return false;
    }
    return false;
}

}  // namespace zen
