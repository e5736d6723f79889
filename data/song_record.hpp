#pragma once
// One song of the library: a songs-table row and an element of the songs JSON, fields in column order.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage/record_field.hpp"

namespace zen {

class SongRecord {
public:
    std::int32_t id = 0;          // equals the song's position in the library
    std::string nameSongGetFile;  // "Songs/" + name (music), "Beats/" + name (chart), artwork name
    std::string displaySong;
    std::string author;
    float speedPlayerRun = 0;     // world units per second, normal layout
    float speedPlayerRun2 = 0;    // world units per second, middle layout
    float spaceTileTop = 0;       // world units
    float spaceTileBottom = 0;    // world units
    float timeOffsetPerfect = 0;  // seconds
    std::int32_t starUnlock = 0;
    std::int32_t diamondUnlock = 0;
    std::string idLeaderboard;
    bool isEnable = false;

    static const std::vector<RecordField<SongRecord>>& Fields() {
        static const std::vector<RecordField<SongRecord>> f{
            {"id", &SongRecord::id},
            {"nameSongGetFile", &SongRecord::nameSongGetFile},
            {"displaySong", &SongRecord::displaySong},
            {"author", &SongRecord::author},
            {"speedPlayerRun", &SongRecord::speedPlayerRun},
            {"speedPlayerRun2", &SongRecord::speedPlayerRun2},
            {"spaceTileTop", &SongRecord::spaceTileTop},
            {"spaceTileBottom", &SongRecord::spaceTileBottom},
            {"timeOffsetPerfect", &SongRecord::timeOffsetPerfect},
            {"starUnlock", &SongRecord::starUnlock},
            {"diamondUnlock", &SongRecord::diamondUnlock},
            {"idLeaderboard", &SongRecord::idLeaderboard},
            {"isEnable", &SongRecord::isEnable},
        };
        return f;
    }
};

}  // namespace zen
