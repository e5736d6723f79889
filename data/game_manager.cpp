/*
 * Prepares the process-wide state when the manager awakes and answers star and currency totals
 * from the preference store. Totals are not cached here: each call goes back to DataManager. The
 * screen size is read once, in Awake, so a size source must be set before then to have an effect.
 */
#include "data/game_manager.hpp"

#include <limits>

#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "data/song_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"

namespace zen {

// A function-local static is built on first use, so a source can be set at any point of start-up.
// Returning a reference lets the setter replace it.
std::function<std::pair<int, int>()>& GameManager::ScreenSizeSource() {
    static std::function<std::pair<int, int>()> source;
    return source;
}

void GameManager::SetScreenSizeSource(std::function<std::pair<int, int>()> source) {
    ScreenSizeSource() = std::move(source);
}

void GameManager::Awake() {
    GameObject::DontDestroyOnLoad(&gameObject());
    Time::SetTargetFrameRate(60);
    // (No garbage collector to run here.)
    SetDataDefaul();
    // Calling an empty std::function throws, hence the test before the call.
    const auto size = ScreenSizeSource() ? ScreenSizeSource()() : std::pair<int, int>{1080, 1920};
    ScreenWidth = size.first;
    ScreenHeight = size.second;
}

// The HasKey guards keep later starts from overwriting progress: a player who has spent down to 0
// diamonds stays at 0 and does not get 100 again.
void GameManager::SetDataDefaul() {
    if (!DataManager::HasKey(SaveTag::Heart)) DataManager::SetInt(SaveTag::Heart, 20);
    if (!DataManager::HasKey(SaveTag::Diamond)) DataManager::SetInt(SaveTag::Diamond, 100);
    if (!DataManager::HasKey(SaveTag::isOffEffect)) DataManager::SetBool(SaveTag::isOffEffect, false);
    if (!DataManager::HasKey(SaveTag::QuanlityGamePlay))
        DataManager::SetInt(SaveTag::QuanlityGamePlay, static_cast<int>(QuanlityGamePlay::medium));
    if (!DataManager::HasKey(SaveTag::mode_main)) DataManager::SetInt(SaveTag::mode_main, 0);
    if (!DataManager::HasKey(SaveTag::mode_choose_default)) DataManager::SetInt(SaveTag::mode_choose_default, 0);
    if (!DataManager::HasKey(SaveTag::auto_change_mode)) DataManager::SetBool(SaveTag::auto_change_mode, true);
    // This return skips only the time stamp, but a default added below it would be missed by
    // existing installations.
    if (DataManager::HasKey(SaveTag::TimeFirstOpenGame)) return;
    DataManager::SetDateTime(SaveTag::TimeFirstOpenGame, DateTime::Now());
}

int GameManager::TotalStar(const std::deque<SongRecord>& songs) {
    // Summed in a wider type and then clamped, so a large total cannot wrap; a song without a
    // stored value adds 0.
    long long total = 0;
    for (const auto& song : songs) total += DataManager::GetInt(SaveTag::Key(SaveTag::Star, song.id), 0);
    if (total > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (total < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(total);
}

int GameManager::GetTotalStar() const {
    SongManager* songs = SongManager::Instance();
    // Without a SongManager the answer is 0, the same as for a player with no stars.
    return songs ? TotalStar(songs->listSongsData) : 0;
}

int GameManager::GetHeart() const { return DataManager::GetInt(SaveTag::Heart, 0); }
int GameManager::GetDiamond() const { return DataManager::GetInt(SaveTag::Diamond, 0); }

void GameManager::AddDiamond(int amount) {
    // Widening before the addition avoids int overflow: 2147483647 plus 1 is stored as 2147483647.
    // A negative amount can take the balance below zero.
    long long sum = static_cast<long long>(DataManager::GetInt(SaveTag::Diamond, 0)) + amount;
    if (sum > std::numeric_limits<std::int32_t>::max()) sum = std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) sum = std::numeric_limits<std::int32_t>::min();
    DataManager::SetInt(SaveTag::Diamond, static_cast<std::int32_t>(sum));
}

}  // namespace zen
