#pragma once
// The songs catalogue ("Configs/ConfigSongs"); the game plays from the songs JSON instead.
#include <string>
#include <string_view>

#include "data/song_record.hpp"
#include "data/sg_config_data_table.hpp"

namespace zen {

class ConfigSongs : public SGConfigDataTable<SongRecord> {
public:
    static constexpr const char* kResourcePath = "Configs/ConfigSongs";

    /// Every field, in field order, with its own type as key.
    void RebuildIndex() override {
        RebuildIndexByField<std::int32_t>("id");
        RebuildIndexByField<std::string>("nameSongGetFile");
        RebuildIndexByField<std::string>("displaySong");
        RebuildIndexByField<std::string>("author");
        RebuildIndexByField<float>("speedPlayerRun");
        RebuildIndexByField<float>("speedPlayerRun2");
        RebuildIndexByField<float>("spaceTileTop");
        RebuildIndexByField<float>("spaceTileBottom");
        RebuildIndexByField<float>("timeOffsetPerfect");
        RebuildIndexByField<std::int32_t>("starUnlock");
        RebuildIndexByField<std::int32_t>("diamondUnlock");
        RebuildIndexByField<std::string>("idLeaderboard");
        RebuildIndexByField<bool>("isEnable");
    }

    /// The first row whose id equals `id`, or null.
    const SongRecord* GetPlayerById(int id) const { return GetRecordByIndex<std::int32_t>("id", id); }
    /// The enabled rows in file order (the index's own list), or null when none is enabled.
    const RecordList* GetEnableItems() const { return GetRecordsByIndex<bool>("isEnable", true); }
};

}  // namespace zen
