// libFuzzer target: JsonHelper::FromJson on every record type read from JSON, plus a write-back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/achievement_record.hpp"
#include "data/daily_challenge_record.hpp"
#include "data/daily_reward_record.hpp"
#include "data/json_helper.hpp"
#include "data/player_record.hpp"
#include "data/song_manager.hpp"
#include "data/song_record.hpp"
#include "platform/core/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static initialiser runs on the first input only; the comma expression gives the void
    // call a value to store.
    static bool quiet = (zen::SetConsoleLogEnabled(false), true);
    (void)quiet;
    // Building from pointer and size keeps zero bytes inside the input.
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto songs = zen::JsonHelper::FromJson<zen::SongRecord>(text);
    (void)zen::JsonHelper::ToJson(songs);
    (void)zen::JsonHelper::FromJson<zen::DailyChallengeRecord>(text);
    (void)zen::JsonHelper::FromJson<zen::PlayerRecord>(text);
    (void)zen::JsonHelper::FromJson<zen::AchievementRecord>(text);
    (void)zen::JsonHelper::FromJson<zen::DailyRewardRecord>(text);
    // Text accepted by the validator must yield at least one record. The trap aborts the process,
    // which makes the fuzzer keep the input.
    if (zen::SongManager::ValidateSongsJson(text) && songs.empty()) __builtin_trap();
    return 0;
}
