/*
 * Gives the results screen static access to the song library, the game mode and analytics. Apart
 * from Songs and GetArtwork, the functions pass straight through to a singleton and keep no state
 * here, so a change made through them is visible to the rest of the game.
 */
#include "presentation/results_services.hpp"

#include "data/game_manager.hpp"
#include "data/song_manager.hpp"
#include "data/song_record.hpp"
#include "platform/core/log.hpp"
#include "services/analytics/analytics_tracker.hpp"
#include "platform/render/sprites.hpp"

namespace zen {

const SongRecord* ResultsServices::CurrentSong() { return SongManager::Instance()->songDataCurrent; }

// The pointers refer to the manager's own records, so use them before the song list is changed or
// rebuilt.
std::vector<const SongRecord*> ResultsServices::Songs() {
    std::vector<const SongRecord*> out;
    for (const SongRecord& s : SongManager::Instance()->listSongsData) out.push_back(&s);
    return out;
}

const SongRecord* ResultsServices::GetNewSong() { return SongManager::Instance()->GetNewSong(); }

void ResultsServices::GetDataSongCurrent() { SongManager::Instance()->GetDataSongCurrent(); }

void ResultsServices::SetModeGamePlayMiddle() { GameManager::Instance()->modeGamePlay = ModeGamePlay::middle; }

void ResultsServices::TrackingEvent(const std::string& name) { AnalyticsTracker::Instance()->TrackingEvent(name); }

void ResultsServices::TrackingEvent(const std::string& name, const std::string& key, const std::string& value) {
    AnalyticsTracker::Instance()->TrackingEvent(name, key, value);
}

void ResultsServices::TrackingCountMatches() { AnalyticsTracker::Instance()->TrackingCountMatches(); }

void ResultsServices::TrackingCountSongs() { AnalyticsTracker::Instance()->TrackingCountSongs(); }

SpritePtr ResultsServices::GetArtwork(const std::string& nameSongGetFile) {
    // Without a name there is nothing to look up; a name such as "abc" is looked up as
    // "Artwork/abc".
    if (nameSongGetFile.empty()) return nullptr;
    return Sprites::TryLoad("Artwork/" + nameSongGetFile);
}

}  // namespace zen
