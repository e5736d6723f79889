#pragma once
// The effect sounds of the game; the value is the index into SoundManager::audioList.
enum class AUDIOLIST {
    btn_tap = 0,
    count_down = 1,
    high_score = 2,
    player_dead = 3,
    popup_show = 4,
    claps = 5,
    get_gem = 6,
    success = 7,
};
inline constexpr int kAudioListCount = 8;
