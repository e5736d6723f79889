/*
 * Converts between JSON objects and records by walking a list of field descriptors. Read looks up
 * each serialized field and passes the member to ReadValue, which checks kind and range by field
 * type and stores the value only if it fits. Write walks the same list the other way, so a field
 * that is not serialized is left out in both directions. Neither method keeps state between calls.
 */
#pragma once
// Maps JSON object members to a record's fields (RecordField list) by exact, case-sensitive name.
// Members without a field are ignored; fields without a member keep their default; a member whose
// value has the wrong kind keeps the default too and is reported.
#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/storage/record_field.hpp"

namespace zen {

class JsonRecord {
public:
    /// Fills `record` from `object`; every member that could not be used adds one line to `problems`.
    template <class R>
    static void Read(const nlohmann::json& object, R& record, const std::vector<RecordField<R>>& fields,
                     std::vector<std::string>* problems = nullptr) {
        // The record stays untouched here, so its fields keep the values the caller gave them.
        if (!object.is_object()) {
            if (problems) problems->push_back("expected an object");
            return;
        }
        for (const auto& f : fields) {
            if (!f.serialized()) continue;
            auto it = object.find(f.name());
            if (it == object.end()) continue;
            // ReadValue stands first in the condition because it does the storing; it must run
            // even when no problems list was passed.
            if (!ReadValue(*it, record, f) && problems)
                problems->push_back("member \"" + f.name() + "\" holds " + std::string(it->type_name()) +
                                    ", which does not fit the field; the default is kept");
        }
    }

    template <class R>
    static nlohmann::json Write(const R& record, const std::vector<RecordField<R>>& fields) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& f : fields) {
            if (!f.serialized()) continue;
            switch (f.type()) {
                case FieldType::Bool: out[f.name()] = *f.template Get<bool>(record); break;
                case FieldType::Int16: out[f.name()] = *f.template Get<std::int16_t>(record); break;
                case FieldType::Int32: out[f.name()] = *f.template Get<std::int32_t>(record); break;
                case FieldType::Int64: out[f.name()] = *f.template Get<std::int64_t>(record); break;
                // Widening 0.1f directly would write 0.10000000149011612 to the file.
                case FieldType::Float: out[f.name()] = ShortestDouble(*f.template Get<float>(record)); break;
                case FieldType::Double: out[f.name()] = *f.template Get<double>(record); break;
                case FieldType::DateTime: out[f.name()] = f.template Get<DateTime>(record)->ToString(); break;
                case FieldType::Text: out[f.name()] = *f.template Get<std::string>(record); break;
                // Enums are written as their number, while reading accepts a number or a member
                // name.
                case FieldType::Enum: out[f.name()] = f.enumAccess()->get(record); break;
                // No member is written, so the field is simply absent from the object.
                case FieldType::Unsupported: break;
            }
        }
        return out;
    }

    /// The double whose shortest decimal form is that of the float (0.1f is written as 0.1).
    static double ShortestDouble(float v) {
        // to_chars without a precision gives the shortest digits that read back as the same float.
        // Parsing those digits as a double gives the value to write; d starts as the plain widened
        // value, which remains if the parse fails.
        char buf[32];
        auto res = std::to_chars(buf, buf + sizeof buf, v);
        double d = v;
        std::from_chars(buf, res.ptr, d);
        return d;
    }

private:
    // Checks the range in 64 bits before narrowing, so a value too large is refused rather than
    // wrapped: 40000 does not fit an Int16, whose maximum is 32767. Numbers with a fraction part,
    // even 1.0, are stored as floating point and refused too.
    template <class I>
    static bool ReadInteger(const nlohmann::json& v, I& out) {
        // The parser stores non-negative integers as unsigned, and is_number_integer is true for
        // both kinds, so unsigned values must be kept out of this branch.
        if (v.is_number_integer() && !v.is_number_unsigned()) {
            const auto x = v.get<std::int64_t>();
            if (x < std::numeric_limits<I>::min() || x > std::numeric_limits<I>::max()) return false;
            out = static_cast<I>(x);
            return true;
        }
        if (v.is_number_unsigned()) {
            const auto x = v.get<std::uint64_t>();
            // The limit is cast to unsigned so that both sides compare in the same type. For
            // Int64, values above 9223372036854775807 are refused.
            if (x > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
            out = static_cast<I>(x);
            return true;
        }
        return false;
    }

    // Every path that answers false returns before storing, which is what keeps the field's
    // default.
    template <class R>
    static bool ReadValue(const nlohmann::json& v, R& r, const RecordField<R>& f) {
        switch (f.type()) {
            case FieldType::Bool:
                if (!v.is_boolean()) return false;
                *f.template Get<bool>(r) = v.get<bool>();
                return true;
            case FieldType::Int16: return ReadInteger(v, *f.template Get<std::int16_t>(r));
            case FieldType::Int32: return ReadInteger(v, *f.template Get<std::int32_t>(r));
            case FieldType::Int64: return ReadInteger(v, *f.template Get<std::int64_t>(r));
            case FieldType::Float: {
                // Whole numbers pass as well, so 3 fills a floating-point field.
                if (!v.is_number()) return false;
                const double d = v.get<double>();
                // Casting a double beyond the float range is undefined behaviour, so it is refused
                // first: 1e39 fails against a maximum of about 3.4e38.
                if (d > std::numeric_limits<float>::max() || d < -std::numeric_limits<float>::max()) return false;
                *f.template Get<float>(r) = static_cast<float>(d);
                return true;
            }
            case FieldType::Double:
                if (!v.is_number()) return false;
                *f.template Get<double>(r) = v.get<double>();
                return true;
            case FieldType::DateTime: {
                if (!v.is_string()) return false;
                auto t = DateTime::Parse(v.get_ref<const std::string&>());
                if (!t) return false;
                *f.template Get<DateTime>(r) = *t;
                return true;
            }
            case FieldType::Text:
                if (!v.is_string()) return false;
                *f.template Get<std::string>(r) = v.get<std::string>();
                return true;
            case FieldType::Enum: {
                const auto* e = f.enumAccess();
                // A number is passed on without comparing it with the listed members; it only has
                // to fit 64 signed bits.
                if (v.is_number_integer()) {
                    std::int64_t x = 0;
                    if (!ReadInteger(v, x)) return false;
                    e->set(r, x);
                    return true;
                }
                if (v.is_string()) {
                    // Names match exactly, including case; an unknown name falls through to false.
                    for (const auto& [name, value] : e->members)
                        if (name == v.get_ref<const std::string&>()) {
                            e->set(r, value);
                            return true;
                        }
                }
                return false;
            }
            case FieldType::Unsupported: return false;
        }
        return false;
    }
};

}  // namespace zen
