#pragma once
// One daily reward quest; type is a TypeQuest member name ("daily" or "star").
#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage/record_field.hpp"

namespace zen {

class DailyRewardRecord {
public:
    std::int32_t id = 0;
    std::string name;
    std::string description;  // shown to the player
    std::int32_t reward = 0;  // diamonds on claim
    std::string type;
    std::int32_t require = 0;  // threshold for the type
    bool isEnable = false;

    static const std::vector<RecordField<DailyRewardRecord>>& Fields() {
        static const std::vector<RecordField<DailyRewardRecord>> f{
            {"id", &DailyRewardRecord::id},
            {"name", &DailyRewardRecord::name},
            {"description", &DailyRewardRecord::description},
            {"reward", &DailyRewardRecord::reward},
            {"type", &DailyRewardRecord::type},
            {"require", &DailyRewardRecord::require},
            {"isEnable", &DailyRewardRecord::isEnable},
        };
        return f;
    }
};

}  // namespace zen
