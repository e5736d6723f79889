/*
 * Copies each preference into one JSON object, picking the JSON type from the type the stored
 * variant holds.
 */
#include "app/store_json.hpp"

#include <variant>

#include "platform/storage/json_record.hpp"
#include "platform/storage/player_prefs.hpp"

namespace zen::app {

nlohmann::json StoreJson::Prefs() {
    nlohmann::json out = nlohmann::json::object();  // std::map underneath: keys come out sorted
    for (const auto& [key, value] : PlayerPrefs::Store().Entries()) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) out[key] = *i;
        else if (const auto* f = std::get_if<float>(&value)) out[key] = JsonRecord::ShortestDouble(*f);
        else out[key] = std::get<std::string>(value);
    }
    return out;
}

}  // namespace zen::app
