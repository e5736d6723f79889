#pragma once
// Settings that belong to one installation rather than to the code: service keys, pass phrases,
// URLs, topics. Each setting is defined with its shipped value; a JSON object in the user's config
// folder ($XDG_CONFIG_HOME/zentrova/settings.json, else ~/.config/zentrova/settings.json) may
// override any of them with a text value. Unknown or malformed entries are reported once each and
// the shipped value is kept. Values are never logged.
//
// A service adds its own settings from its source file:
//   static zen::InstallationSettingRegistration kAppKey("ads_app_key", "shipped value", "what it is");
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class InstallationSettings {
public:
    struct Definition {
        std::string key;
        std::string defaultValue;
        std::string description;
    };

    /// Pass phrase of the file-data cipher.
    static constexpr const char* kEncryptGameKey = "encrypt_game_key";

    /// Adds a setting (or replaces the shipped value of an existing one).
    static void Define(std::string key, std::string defaultValue, std::string description = {});
    static std::vector<Definition> Definitions();

    /// The configured value, else the shipped one; loads the file on first use. An undefined key
    /// answers empty text with an error line (a defect of the caller).
    static std::string Get(std::string_view key);
    static bool IsOverridden(std::string_view key);

    /// Reads the settings file again (from SetPath's file, or the default location).
    static void Reload();
    /// Uses this file from now on (the next Get reloads); empty returns to the default location.
    static void SetPath(const std::filesystem::path& file);
    static std::filesystem::path Path();
    static std::filesystem::path DefaultPath();
};

struct InstallationSettingRegistration {
    InstallationSettingRegistration(std::string key, std::string defaultValue, std::string description = {}) {
        InstallationSettings::Define(std::move(key), std::move(defaultValue), std::move(description));
    }
};

}  // namespace zen
