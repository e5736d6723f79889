#pragma once
// One player character of the store catalogue.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage/record_field.hpp"

namespace zen {

class PlayerRecord {
public:
    std::int32_t id = 0;  // position in the store list; template "Prefabs/Players/Player_" + id
    std::string name;
    std::int32_t diamond = 0;     // price in diamonds
    bool isViewVideoAds = false;  // unlocked by a rewarded video instead of diamonds
    bool isEnable = false;

    static const std::vector<RecordField<PlayerRecord>>& Fields() {
        static const std::vector<RecordField<PlayerRecord>> f{
            {"id", &PlayerRecord::id},
            {"name", &PlayerRecord::name},
            {"diamond", &PlayerRecord::diamond},
            {"isViewVideoAds", &PlayerRecord::isViewVideoAds},
            {"isEnable", &PlayerRecord::isEnable},
        };
        return f;
    }
};

}  // namespace zen
