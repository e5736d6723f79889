#pragma once
// One analytics event as the game hands it over: a name and named parameters, text ones in
// `params` and numeric ones (64-bit integer or floating point) in `numbers`.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace zen {

using AnalyticsNumber = std::variant<std::int64_t, double>;

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> params;
    std::map<std::string, AnalyticsNumber> numbers;

    /// Every parameter as one JSON object (text as strings, numbers as numbers).
    nlohmann::json ParamsJson() const {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [k, v] : params) out[k] = v;
        for (const auto& [k, v] : numbers) std::visit([&](auto x) { out[k] = x; }, v);
        return out;
    }
};

}  // namespace zen
