#include "presentation/results_services.hpp"

#include "data/game_manager.hpp"
#include "data/song_manager.hpp"
#include "data/song_record.hpp"
#include "platform/core/log.hpp"
#include "platform/render/sprites.hpp"

namespace zen {

const SongRecord* ResultsServices::CurrentSong() { return SongManager::Instance()->songDataCurrent; }

std::vector<const SongRecord*> ResultsServices::Songs() {
    std::vector<const SongRecord*> out;
    for (const SongRecord& s : SongManager::Instance()->listSongsData) out.push_back(&s);
    return out;
}

const SongRecord* ResultsServices::GetNewSong() { return SongManager::Instance()->GetNewSong(); }

void ResultsServices::GetDataSongCurrent() { SongManager::Instance()->GetDataSongCurrent(); }

void ResultsServices::SetModeGamePlayMiddle() { GameManager::Instance()->modeGamePlay = ModeGamePlay::middle; }

void ResultsServices::TrackingEvent(const std::string& name) { LogInfo("Analytics event " + name); }

void ResultsServices::TrackingEvent(const std::string& name, const std::string& key, const std::string& value) {
    LogInfo("Analytics event " + name + " " + key + "=" + value);
}

void ResultsServices::TrackingCountMatches() { LogInfo("Analytics count matches"); }

void ResultsServices::TrackingCountSongs() { LogInfo("Analytics count songs"); }

SpritePtr ResultsServices::GetArtwork(const std::string& nameSongGetFile) {
    if (nameSongGetFile.empty()) return nullptr;
    return Sprites::TryLoad("Artwork/" + nameSongGetFile);
}

}  // namespace zen
