#pragma once
// The daily-reward quest catalogue ("Configs/ConfigDailyRewards").
#include <string>
#include <string_view>

#include "data/daily_reward_record.hpp"
#include "data/sg_config_data_table.hpp"
#include "data/enumerations.hpp"

namespace zen {

class ConfigDailyRewards : public SGConfigDataTable<DailyRewardRecord> {
public:
    static constexpr const char* kResourcePath = "Configs/ConfigDailyRewards";

    /// Every field, in field order, with its own type as key.
    void RebuildIndex() override {
        RebuildIndexByField<std::int32_t>("id");
        RebuildIndexByField<std::string>("name");
        RebuildIndexByField<std::string>("description");
        RebuildIndexByField<std::int32_t>("reward");
        RebuildIndexByField<std::string>("type");
        RebuildIndexByField<std::int32_t>("require");
        RebuildIndexByField<bool>("isEnable");
    }

    /// The first row whose id equals `id`, or null.
    const DailyRewardRecord* GetPlayerById(int id) const { return GetRecordByIndex<std::int32_t>("id", id); }
    /// The enabled rows in file order (the index's own list), or null when none is enabled.
    const RecordList* GetEnableItems() const { return GetRecordsByIndex<bool>("isEnable", true); }
    /// The rows whose type text equals `type` exactly, or null.
    const RecordList* GetByType(std::string_view type) const {
        return GetRecordsByIndex<std::string>("type", std::string(type));
    }
    const RecordList* GetByType(TypeQuest type) const { return GetByType(EnumName(type)); }
};

}  // namespace zen
