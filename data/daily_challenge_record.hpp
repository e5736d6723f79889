#pragma once
// One day of the seven-day challenge programme (an element of the "DailyChallenge" JSON).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage/record_field.hpp"

namespace zen {

class DailyChallengeRecord {
public:
    std::int32_t id = 0;
    std::int32_t day = 0;  // 1-based day since the first start
    std::string challenge_1;
    std::string challenge_2;
    std::string challenge_3;
    std::int32_t reward_gem = 0;        // diamonds on claim
    std::int32_t reward_character = 0;  // player id given on claim

    static const std::vector<RecordField<DailyChallengeRecord>>& Fields() {
        static const std::vector<RecordField<DailyChallengeRecord>> f{
            {"id", &DailyChallengeRecord::id},
            {"day", &DailyChallengeRecord::day},
            {"challenge_1", &DailyChallengeRecord::challenge_1},
            {"challenge_2", &DailyChallengeRecord::challenge_2},
            {"challenge_3", &DailyChallengeRecord::challenge_3},
            {"reward_gem", &DailyChallengeRecord::reward_gem},
            {"reward_character", &DailyChallengeRecord::reward_character},
        };
        return f;
    }
};

}  // namespace zen
