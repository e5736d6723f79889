#pragma once
// The seven-day challenge programme: the days' texts and rewards from the "DailyChallenge"
// resource, and the fixed rules that tick a day's three challenges off from the player's lifetime
// records. Day d may be claimed once its three challenges are met and d - 1 calendar days have
// passed since the game was first opened. Lives across scene changes.
#include <vector>

#include "data/daily_challenge_record.hpp"
#include "platform/core/date_time.hpp"
#include "services/foundation/singleton_persistent.hpp"

namespace zen {

class DailyChallengeManager : public SingletonPersistent<DailyChallengeManager> {
public:
    std::vector<DailyChallengeRecord> listDailyChallenge;

    /// Loads the records once, on the first frame.
    void Start() override;

    /// Appends the records of the "DailyChallenge" resource (none when it is missing or malformed).
    void LoadDailyChallengeFromJson();
    /// Ticks off every challenge whose goal the stored records reach; nothing is ever cleared.
    void CheckComplete();

    /// Challenge n (1..3) of day d is met.
    static bool IsChallengeMet(int day, int challenge);
    static bool IsAllMet(int day);
    static bool IsClaimed(int day);
    /// The first-open moment plus day - 1 calendar days, at the same time of day.
    static DateTime GetUnlockTime(int day);
    /// The stored first-open moment. Missing: now. Unreadable: now, stored in its place (logged), so
    /// that the programme counts its days from today instead of never reaching day 2.
    static DateTime GetTimeFirstOpenGame();
    /// Pays the day's diamonds and makes its character owned, once; false when it was claimed already.
    static bool ClaimReward(const DailyChallengeRecord& record);
};

}  // namespace zen
