/*
 * Passes typed reads and writes on to PlayerPrefs under the caller's key and keeps no state of its
 * own. Types the store is not asked for directly, bool and date-time, are mapped to integers and
 * text here, so each getter must mirror its setter.
 */
#include "data/data_manager.hpp"

#include "platform/core/log.hpp"
#include "platform/storage/player_prefs.hpp"

namespace zen {

std::int32_t DataManager::GetInt(std::string_view key, std::int32_t d) { return PlayerPrefs::GetInt(key, d); }
void DataManager::SetInt(std::string_view key, std::int32_t v) { PlayerPrefs::SetInt(key, v); }
float DataManager::GetFloat(std::string_view key, float d) { return PlayerPrefs::GetFloat(key, d); }
void DataManager::SetFloat(std::string_view key, float v) { PlayerPrefs::SetFloat(key, v); }
std::string DataManager::GetString(std::string_view key, std::string_view d) { return PlayerPrefs::GetString(key, d); }
void DataManager::SetString(std::string_view key, std::string_view v) { PlayerPrefs::SetString(key, v); }
// The default goes through the same 1 or 0 mapping, so a missing key and a stored value meet the
// same test.
bool DataManager::GetBool(std::string_view key, bool d) { return PlayerPrefs::GetInt(key, d ? 1 : 0) != 0; }
void DataManager::SetBool(std::string_view key, bool v) { PlayerPrefs::SetInt(key, v ? 1 : 0); }
bool DataManager::HasKey(std::string_view key) { return PlayerPrefs::HasKey(key); }

DateTime DataManager::GetDateTime(std::string_view key) {
    // Nothing is written back, so repeated reads of a missing key give later and later times; a
    // caller that measures from a fixed moment must store it first.
    if (!PlayerPrefs::HasKey(key)) return DateTime::Now();
    const std::string text = PlayerPrefs::GetString(key, {});
    if (auto t = DateTime::Parse(text)) return *t;
    LogWarning("Stored date-time under " + std::string(key) + " is not of the form yyyy-MM-dd HH:mm:ss,fff (\"" +
               text + "\"); the current time is used");
    return DateTime::Now();
}

void DataManager::SetDateTime(std::string_view key, const DateTime& value) {
    PlayerPrefs::SetString(key, value.ToString());
}

}  // namespace zen
