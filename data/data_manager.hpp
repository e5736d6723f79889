#pragma once
// Typed access to the player's preference store. Booleans are stored as the integers 1 and 0;
// date-times as text "yyyy-MM-dd HH:mm:ss,fff" in local time.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/date_time.hpp"

namespace zen {

class DataManager {
public:
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    static void SetInt(std::string_view key, std::int32_t value);
    static float GetFloat(std::string_view key, float defaultValue);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetString(std::string_view key, std::string_view value);
    /// True for any non-zero stored integer (or default 1/0).
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);
    static bool HasKey(std::string_view key);

    /// The stored date-time; now when the key is absent, and now with a warning naming the key when
    /// its text does not parse (the stored text is left as it is).
    static DateTime GetDateTime(std::string_view key);
    static void SetDateTime(std::string_view key, const DateTime& value);
};

}  // namespace zen
