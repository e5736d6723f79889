#pragma once
// One mapped field of a plain record: its name, the member it stands for and that member's type.
// A record declares its mapped fields once, in declaration order, as a static list
//   static const std::vector<RecordField<PlayerRecord>>& Fields();
// and the table loader and the JSON mapping both work from that list.
// Enumerations take part when EnumTraits<E> is specialised with the member names in declaration order.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/date_time.hpp"

namespace zen {

/// Specialise with `static constexpr std::array<std::pair<std::string_view, E>, N> members{...};`
template <class E>
struct EnumTraits;

template <class E, class = void>
struct HasEnumTraits : std::false_type {};
template <class E>
struct HasEnumTraits<E, std::void_t<decltype(EnumTraits<E>::members)>> : std::true_type {};

/// Name of an enumeration value, or empty text for a value without a member.
template <class E>
std::string_view EnumName(E value) {
    for (const auto& [name, v] : EnumTraits<E>::members)
        if (v == value) return name;
    return {};
}

enum class FieldType { Bool, Int16, Int32, Int64, Float, Double, DateTime, Text, Enum, Unsupported };

template <class R>
class RecordField {
public:
    /// Access to an enumeration member as its underlying integer, with the member names.
    struct EnumAccess {
        std::function<std::int64_t(const R&)> get;
        std::function<void(R&, std::int64_t)> set;
        std::vector<std::pair<std::string_view, std::int64_t>> members;  // declaration order
    };

    template <class M>
    RecordField(std::string name, M R::*member, bool serialized = true)
        : name_(std::move(name)), type_(TypeOf<M>()), valueType_(typeid(M)), serialized_(serialized) {
        raw_ = [member](R& r) -> void* { return &(r.*member); };
        if constexpr (std::is_enum_v<M>) {
            if constexpr (HasEnumTraits<M>::value) {
                EnumAccess e;
                e.get = [member](const R& r) { return static_cast<std::int64_t>(r.*member); };
                e.set = [member](R& r, std::int64_t v) { r.*member = static_cast<M>(v); };
                for (const auto& [n, v] : EnumTraits<M>::members)
                    e.members.emplace_back(n, static_cast<std::int64_t>(v));
                enum_ = std::move(e);
            }
        }
    }

    const std::string& name() const { return name_; }
    FieldType type() const { return type_; }
    std::type_index valueType() const { return valueType_; }
    bool serialized() const { return serialized_; }

    /// The member's value when its type is exactly M, else null.
    template <class M>
    M* Get(R& record) const {
        if (valueType_ != std::type_index(typeid(M))) return nullptr;
        return static_cast<M*>(raw_(record));
    }
    template <class M>
    const M* Get(const R& record) const {
        return Get<M>(const_cast<R&>(record));
    }
    const EnumAccess* enumAccess() const { return enum_ ? &*enum_ : nullptr; }

private:
    template <class M>
    static constexpr FieldType TypeOf() {
        if constexpr (std::is_same_v<M, bool>) return FieldType::Bool;
        else if constexpr (std::is_same_v<M, std::int16_t>) return FieldType::Int16;
        else if constexpr (std::is_same_v<M, std::int32_t>) return FieldType::Int32;
        else if constexpr (std::is_same_v<M, std::int64_t>) return FieldType::Int64;
        else if constexpr (std::is_same_v<M, float>) return FieldType::Float;
        else if constexpr (std::is_same_v<M, double>) return FieldType::Double;
        else if constexpr (std::is_same_v<M, DateTime>) return FieldType::DateTime;
        else if constexpr (std::is_same_v<M, std::string>) return FieldType::Text;
        else if constexpr (std::is_enum_v<M> && HasEnumTraits<M>::value) return FieldType::Enum;
        else return FieldType::Unsupported;  // mapped, but no text converts to it
    }

    std::string name_;
    FieldType type_ = FieldType::Unsupported;
    std::type_index valueType_;
    bool serialized_ = true;
    std::optional<EnumAccess> enum_;
    std::function<void*(R&)> raw_;
};

}  // namespace zen
