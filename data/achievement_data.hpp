#pragma once
// An achievements-list row: a catalogue achievement plus its saved flags.
#include "data/achievement_record.hpp"

namespace zen {

class AchievementData {
public:
    const AchievementRecord* achievementRecord = nullptr;  // owned by the catalogue
    bool isComplete = false;
    bool isClaim = false;
};

}  // namespace zen
