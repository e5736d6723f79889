#pragma once
// The song library (loaded once per launch from the songs JSON) and the current song, plus the rule
// that picks the next new song to offer.
#include <deque>
#include <string>
#include <string_view>

#include "data/song_record.hpp"
#include "services/foundation/singleton_mono.hpp"

namespace zen {

class SongManager : public SingletonMono<SongManager> {
public:
    /// The song being previewed, played or just offered; null until set (or while the library is empty).
    const SongRecord* songDataCurrent = nullptr;
    /// Library order; a song's id equals its position. Records stay where they are once loaded,
    /// until RemoveSong takes one out.
    std::deque<SongRecord> listSongsData;

    void Awake() override;

    /// LoadSongsFromJson, then GetDataSongCurrent. Once per launch.
    void LoadSongsDataFromFile();
    /// Appends the songs of the songs file (or, without a usable file, of the shipped resource).
    /// A song that cannot be played (see IsPlayable) is left out with a warning naming it.
    void LoadSongsFromJson();
    /// Makes the song whose id is the stored SongId current (its position, unless an unplayable song
    /// was left out before it); an id outside the library makes the first song current (with a
    /// warning), an empty library leaves none (reported once).
    void GetDataSongCurrent();
    /// Takes the song with this id out of the loaded library (an imported song the player removed;
    /// the songs file keeps its place switched off). The records after it move, so pointers to them
    /// are to be taken again; songDataCurrent is: the same song, or the one before the removed song
    /// (the first when there is none before it, null when the library is left empty). False when no
    /// song has the id.
    bool RemoveSong(int id);
    /// The first unlocked song, in library order, never played yet; null when there is none.
    const SongRecord* GetNewSong() const;

    /// Bought with diamonds, or the total stars reach its requirement.
    static bool IsUnlocked(const SongRecord& song, int totalStar);
    /// Whether `text` is a JSON array of at least one song object, each with a non-empty
    /// nameSongGetFile and ids 0, 1, 2 ... in order. `reason` says what is wrong.
    static bool ValidateSongsJson(std::string_view text, std::string* reason = nullptr);
    /// Whether a run of the song can be played: climbing speeds finite and above 0 (at most
    /// kMaxSpeed), wall margins finite (within kMaxSpaceTile), the perfect offset finite (within
    /// kMaxTimeOffsetPerfect seconds). `reason` names the field and its value.
    static bool IsPlayable(const SongRecord& song, std::string* reason = nullptr);
    static constexpr float kMaxSpeed = 1000.f;             // world units per second
    static constexpr float kMaxSpaceTile = 100.f;          // world units
    static constexpr float kMaxTimeOffsetPerfect = 10.f;  // seconds

private:
    bool reportedEmpty_ = false;
};

}  // namespace zen
