#pragma once
// The player-character catalogue ("Configs/ConfigPlayers").
#include <string>
#include <string_view>

#include "data/player_record.hpp"
#include "data/sg_config_data_table.hpp"

namespace zen {

class ConfigPlayers : public SGConfigDataTable<PlayerRecord> {
public:
    static constexpr const char* kResourcePath = "Configs/ConfigPlayers";

    /// Every field, in field order, with its own type as key.
    void RebuildIndex() override {
        RebuildIndexByField<std::int32_t>("id");
        RebuildIndexByField<std::string>("name");
        RebuildIndexByField<std::int32_t>("diamond");
        RebuildIndexByField<bool>("isViewVideoAds");
        RebuildIndexByField<bool>("isEnable");
    }

    /// The first row whose id equals `id`, or null.
    const PlayerRecord* GetPlayerById(int id) const { return GetRecordByIndex<std::int32_t>("id", id); }
    /// The enabled rows in file order (the index's own list), or null when none is enabled.
    const RecordList* GetEnableItems() const { return GetRecordsByIndex<bool>("isEnable", true); }
};

}  // namespace zen
