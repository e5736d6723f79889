#pragma once
// A daily-rewards-list row: a catalogue reward plus its saved flags.
#include "data/daily_reward_record.hpp"

namespace zen {

class DailyReward {
public:
    const DailyRewardRecord* dailyRewardRecord = nullptr;  // owned by the catalogue
    bool isComplete = false;
    bool isClaim = false;
};

}  // namespace zen
