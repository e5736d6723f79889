#pragma once
// One achievement; type is a TypeAchievement member name ("share", "score", ...).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage/record_field.hpp"

namespace zen {

class AchievementRecord {
public:
    std::int32_t id = 0;
    std::string name;
    std::string description;  // shown to the player
    std::int32_t reward = 0;  // diamonds on claim
    std::string type;
    std::int32_t require = 0;  // threshold for the type
    bool isEnable = false;

    static const std::vector<RecordField<AchievementRecord>>& Fields() {
        static const std::vector<RecordField<AchievementRecord>> f{
            {"id", &AchievementRecord::id},
            {"name", &AchievementRecord::name},
            {"description", &AchievementRecord::description},
            {"reward", &AchievementRecord::reward},
            {"type", &AchievementRecord::type},
            {"require", &AchievementRecord::require},
            {"isEnable", &AchievementRecord::isEnable},
        };
        return f;
    }
};

}  // namespace zen
