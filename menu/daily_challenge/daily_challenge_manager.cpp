/*
 * Decides which challenges are met, when a day opens and whether its reward has been paid.
 * Progress lives in DataManager under keys made from day and challenge numbers, so the static
 * queries need no instance; the instance itself holds only the loaded records. CheckComplete turns
 * stored scores, stars and unlocked songs into met flags by walking a fixed goal table, and the
 * queries read those flags back. ClaimReward pays a day and sets its claimed flag, which blocks a
 * second payment.
 */
#include "menu/daily_challenge/daily_challenge_manager.hpp"

#include <algorithm>

#include "data/config_manager.hpp"
#include "data/data_manager.hpp"
#include "data/game_manager.hpp"
#include "data/handle_text_file.hpp"
#include "data/json_helper.hpp"
#include "data/save_tag.hpp"
#include "data/song_manager.hpp"
#include "menu/calendar/local_calendar.hpp"
#include "platform/core/log.hpp"

namespace zen {

namespace {

enum class Input { S, U, T, G3, G5, B };

// One rule: when the input reaches the threshold, that challenge of that day is met. The table
// covers challenges 1 to 3 of days 1 to 7 exactly once each, 21 goals in all.
struct Goal {
    Input input;
    int threshold;
    int day;
    int challenge;
};

// Grouped by input in the order the inputs are checked; thresholds ascending within an input.
constexpr Goal kGoals[] = {
    {Input::S, 50, 1, 1},   {Input::S, 5000, 3, 1},  {Input::S, 8000, 5, 1},  {Input::S, 10000, 7, 1},
    {Input::U, 1, 1, 2},    {Input::U, 3, 2, 2},     {Input::U, 10, 3, 3},    {Input::U, 15, 5, 2},
    {Input::U, 20, 7, 2},   {Input::T, 1, 1, 3},     {Input::T, 15, 2, 3},    {Input::T, 25, 4, 1},
    {Input::T, 40, 5, 3},   {Input::G3, 3, 4, 2},    {Input::G3, 10, 6, 1},   {Input::G5, 1, 4, 3},
    {Input::G5, 3, 6, 2},   {Input::B, 30, 2, 1},    {Input::B, 50, 3, 2},    {Input::B, 70, 6, 3},
    {Input::B, 100, 7, 3},
};

// Songs with ids from 0 to this count - 1 take part in the star-grade goals.
constexpr int kGradedSongs = 25;

}  // namespace

void DailyChallengeManager::Start() { LoadDailyChallengeFromJson(); }

// Each call adds to the list, so a second call would hold every day twice.
void DailyChallengeManager::LoadDailyChallengeFromJson() {
    const std::string text = HandleTextFile::ReadDailyChallenge();
    if (text.empty()) return;
    auto days = JsonHelper::FromJson<DailyChallengeRecord>(text, HandleTextFile::kDailyChallengeResource);
    listDailyChallenge.insert(listDailyChallenge.end(), days.begin(), days.end());
}

void DailyChallengeManager::CheckComplete() {
    GameManager* game = GameManager::Instance();
    const int S = DataManager::GetInt(SaveTag::ScoreCurrent, 0);
    const int B = DataManager::GetInt(SaveTag::ComboPerfectCurrent, 0);
    // Without a game manager the star total counts as 0, and without a song manager no song counts
    // as unlocked; flags already stored are unaffected.
    const int T = game ? game->GetTotalStar() : 0;
    int U = 0;
    if (SongManager* songs = SongManager::Instance())
        for (const SongRecord& song : songs->listSongsData) U += SongManager::IsUnlocked(song, T) ? 1 : 0;
    LogInfo("countSongsUnlock: " + std::to_string(U));
    int G3 = 0, G5 = 0;
    for (int id = 0; id < kGradedSongs; ++id) {
        const int stars = DataManager::GetInt(SaveTag::Key(SaveTag::Star, id), 0);
        // A song with 5 stars counts towards both totals, one with 3 or 4 only towards the first.
        G3 += stars >= 3 ? 1 : 0;
        G5 += stars == 5 ? 1 : 0;
    }
    auto value = [&](Input in) {
        switch (in) {
            case Input::S: return S;
            case Input::U: return U;
            case Input::T: return T;
            case Input::G3: return G3;
            case Input::G5: return G5;
            case Input::B: return B;
        }
        return 0;
    };
    // Once a goal fails, the rest of its group is skipped, which is right only while thresholds
    // ascend and each input's goals stay adjacent. With S at 6000, the goals 50 and 5000 are met,
    // 8000 fails and 10000 is not compared; U then starts afresh.
    bool passed = true;
    for (std::size_t i = 0; i < std::size(kGoals); ++i) {
        const Goal& g = kGoals[i];
        if (i == 0 || kGoals[i - 1].input != g.input) passed = true;  // a new input starts afresh
        if (!passed) continue;
        passed = value(g.input) >= g.threshold;
        if (passed) DataManager::SetInt(SaveTag::ChallengeKey(g.day, g.challenge), 1);
    }
}

bool DailyChallengeManager::IsChallengeMet(int day, int challenge) {
    return DataManager::GetInt(SaveTag::ChallengeKey(day, challenge), 0) != 0;
}

bool DailyChallengeManager::IsAllMet(int day) {
    return IsChallengeMet(day, 1) && IsChallengeMet(day, 2) && IsChallengeMet(day, 3);
}

bool DailyChallengeManager::IsClaimed(int day) {
    return DataManager::GetInt(SaveTag::Key(SaveTag::GetRewardChallenge, day), 0) != 0;
}

DateTime DailyChallengeManager::GetUnlockTime(int day) {
    // Day 1 opens at the first-open moment itself, day 3 two calendar days later.
    return LocalCalendar::AddDays(GetTimeFirstOpenGame(), day - 1);
}

DateTime DailyChallengeManager::GetTimeFirstOpenGame() {
    if (!DataManager::HasKey(SaveTag::TimeFirstOpenGame)) return LocalCalendar::Now();
    const std::string text = DataManager::GetString(SaveTag::TimeFirstOpenGame, "");
    if (auto t = DateTime::Parse(text)) return *t;
    // Taken once, so that the logged, stored and returned moments are the same.
    const DateTime now = LocalCalendar::Now();
    LogWarning("Stored date-time under " + std::string(SaveTag::TimeFirstOpenGame) + " does not read (\"" + text +
               "\"); the challenge days count from now (" + now.ToString() + ")");
    DataManager::SetDateTime(SaveTag::TimeFirstOpenGame, now);
    return now;
}

// Checks only the claimed flag; the goals and the unlock moment are enforced by the cell, through
// the state of its button.
bool DailyChallengeManager::ClaimReward(const DailyChallengeRecord& record) {
    if (IsClaimed(record.day)) return false;
    // A negative gem count in the record pays nothing instead of taking diamonds away.
    if (GameManager* game = GameManager::Instance()) game->AddDiamond(std::max(0, record.reward_gem));
    // Ownership is written only for a character found in the catalogue, so a wrong id in the
    // record leaves no stray key in the save.
    const auto* players = ConfigManager::configPlayers.get();
    if (players && players->GetPlayerById(record.reward_character))
        DataManager::SetBool(SaveTag::Key(SaveTag::IsPlayerOwner, record.reward_character), true);
    else
        LogWarning("Daily challenge day " + std::to_string(record.day) + ": reward character " +
                   std::to_string(record.reward_character) + " is not in the player catalogue; only the diamonds are paid");
    // Set even when the character was unknown, so the diamonds cannot be collected again.
    DataManager::SetInt(SaveTag::Key(SaveTag::GetRewardChallenge, record.day), 1);
    return true;
}

}  // namespace zen
