#pragma once
// The song library, global mode and analytics as the results screen needs them, in one place so
// the panels read them the same way whichever services the build carries.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zen {

class SongRecord;
class AudioClip;

class ResultsServices {
public:
    static const SongRecord* CurrentSong();
    /// The library in list order.
    static std::vector<const SongRecord*> Songs();
    /// The first playable song still flagged new, or null.
    static const SongRecord* GetNewSong();
    /// Makes the song stored under SongId current.
    static void GetDataSongCurrent();
    static void SetModeGamePlayMiddle();
    static void TrackingEvent(const std::string& name);
    static void TrackingEvent(const std::string& name, const std::string& key, const std::string& value);
    static void TrackingCountMatches();
    static void TrackingCountSongs();
    /// The artwork sprite registered under the song's file name (null when none).
    static std::shared_ptr<const class Sprite> GetArtwork(const std::string& nameSongGetFile);
};

}  // namespace zen
