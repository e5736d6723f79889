#pragma once
// JSON arrays of records. FromJson reads a JSON array of objects into records (members mapped to
// fields by exact name, missing members keep defaults); ToJson writes the array wrapped as the one
// member "Items" of an object. Malformed text gives an empty result and an error line, never a throw.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/storage/json_record.hpp"

namespace zen {

class JsonHelper {
public:
    /// The records, or none with `error` set when the text is not a JSON array of objects.
    /// Members that do not fit their field keep the default and are reported in `warnings`.
    template <class T>
    static std::optional<std::vector<T>> TryFromJson(std::string_view json, std::string* error = nullptr,
                                                     std::vector<std::string>* warnings = nullptr) {
        // Parsed as it stands rather than pasted into {"Items": ...}: the same result for every
        // array, and text that is not an array cannot smuggle in an object of its own.
        nlohmann::json doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
        if (doc.is_discarded()) {
            if (error) *error = "the text is not valid JSON";
            return std::nullopt;
        }
        if (!doc.is_array()) {
            if (error) *error = std::string("expected a JSON array, found ") + doc.type_name();
            return std::nullopt;
        }
        std::vector<T> items;
        items.reserve(doc.size());
        for (std::size_t i = 0; i < doc.size(); ++i) {
            if (!doc[i].is_object()) {
                if (error) *error = "element " + std::to_string(i) + " is not an object";
                return std::nullopt;
            }
            T item{};
            std::vector<std::string> problems;
            JsonRecord::Read(doc[i], item, T::Fields(), &problems);
            if (warnings)
                for (auto& p : problems) warnings->push_back("element " + std::to_string(i) + ": " + p);
            items.push_back(std::move(item));
        }
        return items;
    }

    /// The records; on malformed text an empty list and one error line naming `source`.
    template <class T>
    static std::vector<T> FromJson(std::string_view json, std::string_view source = "JSON") {
        std::string error;
        std::vector<std::string> warnings;
        auto items = TryFromJson<T>(json, &error, &warnings);
        for (const auto& w : warnings) LogWarning(std::string(source) + ": " + w);
        if (!items) {
            LogError(std::string(source) + ": " + error);
            return {};
        }
        return std::move(*items);
    }

    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        nlohmann::json items = nlohmann::json::array();
        for (const auto& item : array) items.push_back(JsonRecord::Write(item, T::Fields()));
        nlohmann::json wrapper = {{"Items", std::move(items)}};
        // Text fields from tables may hold bytes that are not UTF-8; they are replaced, not thrown on.
        return wrapper.dump(prettyPrint ? 4 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
};

}  // namespace zen
