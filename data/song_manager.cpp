/*
 * Loads the song library into a deque and keeps songDataCurrent pointing at one of its elements.
 * Text comes from the songs file, or from the shipped resource when the file fails
 * ValidateSongsJson, and becomes records through JsonHelper; switched-off and unplayable ones are
 * dropped on the way. The stored SongId then selects the current song. Since the pointer aims into
 * the deque, removing a song means finding the current one again by id. Ownership and new-song
 * flags are read from DataManager under keys ending in the song's id.
 */
#include "data/song_manager.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "data/data_manager.hpp"
#include "data/game_manager.hpp"
#include "data/handle_text_file.hpp"
#include "data/json_helper.hpp"
#include "data/save_tag.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"

namespace zen {

void SongManager::Awake() { GameObject::DontDestroyOnLoad(&gameObject()); }

// The list must be filled first, since the second step takes a pointer into it. Another call would
// append the library again and duplicate its ids.
void SongManager::LoadSongsDataFromFile() {
    LoadSongsFromJson();
    GetDataSongCurrent();
}

void SongManager::LoadSongsFromJson() {
    std::string text = HandleTextFile::ReadString();
    std::string source = HandleTextFile::PathSongData();
    std::string reason;
    if (!ValidateSongsJson(text, &reason)) {
        // A songs file left unusable (by a bad remote text or a damaged disk) must not leave the
        // game without songs: the shipped library is used and the file is kept for inspection.
        if (auto shipped = Resources::TryLoadText(HandleTextFile::kSongsResource); shipped && *shipped != text) {
            // Reached only when the shipped text differs from the rejected one, as swapping in an
            // identical text would gain nothing.
            LogWarning("Song library " + source + " is not usable (" + reason + "); the shipped library is used");
            text = std::move(*shipped);
            source = HandleTextFile::kSongsResource;
        } else {
            LogError("Song library " + source + " is not usable (" + reason + ")");
        }
    }
    // SongRecord::isEnable starts as false, so a parsed record cannot tell a missing member from
    // an explicit false; the raw JSON is read for that. Malformed text parses to a discarded
    // value, which is not an array, and leaves the set empty.
    std::set<int> switchedOff;
    if (auto json = nlohmann::json::parse(text, nullptr, false); json.is_array())
        for (const auto& e : json)
            if (e.is_object() && e.contains("isEnable") && e["isEnable"].is_boolean() && !e["isEnable"].get<bool>() &&
                e.contains("id") && e["id"].is_number_integer())
                switchedOff.insert(e["id"].get<int>());
    for (auto& song : JsonHelper::FromJson<SongRecord>(text, source)) {
        std::string why;
        // A song switched off in the library (an imported song the player removed) keeps its place
        // and id, so the progress stored under the ids of later songs stays theirs. Only an explicit
        // "isEnable": false counts: libraries that leave the member out keep every song.
        if (switchedOff.count(song.id)) {
            LogInfo("Song " + std::to_string(song.id) + " (" + song.nameSongGetFile + ") is switched off");
            continue;
        }
        if (!IsPlayable(song, &why)) {
            LogWarning("Song " + std::to_string(song.id) + " (" + song.nameSongGetFile + ") of " + source +
                       " is left out: " + why);
            continue;
        }
        listSongsData.push_back(std::move(song));
    }
}

bool SongManager::IsPlayable(const SongRecord& song, std::string* reason) {
    // Describes the first field that fails; later ones go unchecked. A speedPlayerRun of 0 gives
    // "speedPlayerRun is 0 (a climbing speed must be above 0 and at most 1000)".
    const auto bad = [&](const char* field, float value, const char* rule) {
        if (reason) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
            *reason = std::string(field) + " is " + buf + " (" + rule + ")";
        }
        return false;
    };
    // isfinite is tested on its own because NaN makes both comparisons false and would otherwise
    // pass.
    for (auto [field, value] : {std::pair{"speedPlayerRun", song.speedPlayerRun}, {"speedPlayerRun2", song.speedPlayerRun2}})
        if (!std::isfinite(value) || value <= 0.f || value > kMaxSpeed)
            return bad(field, value, "a climbing speed must be above 0 and at most 1000");
    for (auto [field, value] : {std::pair{"spaceTileTop", song.spaceTileTop}, {"spaceTileBottom", song.spaceTileBottom}})
        if (!std::isfinite(value) || std::fabs(value) > kMaxSpaceTile)
            return bad(field, value, "a wall margin must lie within 100");
    if (!std::isfinite(song.timeOffsetPerfect) || std::fabs(song.timeOffsetPerfect) > kMaxTimeOffsetPerfect)
        return bad("timeOffsetPerfect", song.timeOffsetPerfect, "the perfect offset must lie within 10 s");
    return true;
}

void SongManager::GetDataSongCurrent() {
    if (listSongsData.empty()) {
        songDataCurrent = nullptr;
        if (!reportedEmpty_) {
            LogError("The song library is empty: no song can be shown or played");
            reportedEmpty_ = true;
        }
        return;
    }
    const int id = DataManager::GetInt(SaveTag::SongId, 0);
    const bool known = std::any_of(listSongsData.begin(), listSongsData.end(), [id](const SongRecord& s) { return s.id == id; });
    if (!known) {
        LogWarning("Stored SongId " + std::to_string(id) + " is not a song of the library (" +
                   std::to_string(listSongsData.size()) + " songs); the first song is current");
        // The stored SongId itself is left unchanged.
        songDataCurrent = &listSongsData.front();
        return;
    }
    // Ids equal positions unless an unplayable song was left out: look the id up.
    auto it = std::find_if(listSongsData.begin(), listSongsData.end(), [id](const SongRecord& s) { return s.id == id; });
    songDataCurrent = it != listSongsData.end() ? &*it : &listSongsData.front();
}

bool SongManager::RemoveSong(int id) {
    auto it = std::find_if(listSongsData.begin(), listSongsData.end(), [id](const SongRecord& s) { return s.id == id; });
    if (it == listSongsData.end()) return false;
    const std::size_t at = static_cast<std::size_t>(it - listSongsData.begin());
    // Read before the erase: erasing from a deque can invalidate every pointer into it,
    // songDataCurrent included. -1 stands for no current song.
    const int currentId = songDataCurrent ? songDataCurrent->id : -1;
    listSongsData.erase(it);
    songDataCurrent = nullptr;
    if (listSongsData.empty()) return true;
    if (currentId == id) {
        // With ids 0, 1, 2, 3, removing the current song 2 selects index 1. Removing a current
        // song at index 0 selects the new index 0, formerly the second song.
        songDataCurrent = &listSongsData[at > 0 ? at - 1 : 0];
        return true;
    }
    // Another song was removed, so the current one is looked up again by id, as its address may
    // have changed.
    for (const SongRecord& s : listSongsData)
        if (s.id == currentId) songDataCurrent = &s;
    return true;
}

// With starUnlock 30, a total of 30 opens the song; at 29 only the stored ownership flag does.
bool SongManager::IsUnlocked(const SongRecord& song, int totalStar) {
    return DataManager::GetBool(SaveTag::Key(SaveTag::IsSongOwner, song.id), false) || totalStar >= song.starUnlock;
}

const SongRecord* SongManager::GetNewSong() const {
    const int total = GameManager::TotalStar(listSongsData);
    for (const auto& song : listSongsData) {
        // This is the negation of IsUnlocked written out, so a change to the unlock rule has to be
        // made in both.
        if (total < song.starUnlock && !DataManager::GetBool(SaveTag::Key(SaveTag::IsSongOwner, song.id), false))
            continue;
        // An absent flag reads as true, so a song counts as new until false is stored for it.
        if (DataManager::GetBool(SaveTag::Key(SaveTag::isNewSong, song.id), true)) return &song;
    }
    return nullptr;
}

bool SongManager::ValidateSongsJson(std::string_view text, std::string* reason) {
    auto fail = [&](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    // The last argument turns parse exceptions off, so bad text gives a discarded value instead.
    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_array()) return fail("not a JSON array");
    if (doc.empty()) return fail("no songs");
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const auto& song = doc[i];
        const std::string at = "song " + std::to_string(i);
        if (!song.is_object()) return fail(at + " is not an object");
        auto id = song.find("id");
        // Gaps, repeats and reordering all fail here: ids 0, 2 stop at song 1. Deleting an element
        // before the last would put the following ids out of step with their positions.
        if (id == song.end() || !id->is_number_integer() || id->get<long long>() != static_cast<long long>(i))
            return fail(at + " does not have the id " + std::to_string(i));
        auto name = song.find("nameSongGetFile");
        if (name == song.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
            return fail(at + " has no nameSongGetFile");
    }
    return true;
}

}  // namespace zen
