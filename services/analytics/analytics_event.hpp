#pragma once
// One analytics event as the game hands it over: a name and named parameters, each text, a 64-bit
// integer or a floating-point number.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace zen {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, AnalyticsValue> params;

    /// The parameters as a JSON object (text as strings, numbers as numbers).
    nlohmann::json ParamsJson() const {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [k, v] : params) std::visit([&](const auto& x) { out[k] = x; }, v);
        return out;
    }
    /// A text parameter's value, or empty text.
    std::string Text(const std::string& key) const {
        auto it = params.find(key);
        if (it == params.end()) return {};
        if (auto* s = std::get_if<std::string>(&it->second)) return *s;
        return std::visit([](const auto& x) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>) return x;
            else return nlohmann::json(x).dump();
        }, it->second);
    }
};

}  // namespace zen
