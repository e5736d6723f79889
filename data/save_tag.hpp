#pragma once
// Every preference key of the player's progress: the field name is what code uses, the text is what
// is stored. Per-item keys append the item's id in decimal: SaveTag::Key(SaveTag::Star, 12) is "Star12".
#include <string>
#include <string_view>

namespace zen {

class SaveTag {
public:
    static constexpr std::string_view CountMatches = "CountMatches";
    static constexpr std::string_view CountSongs = "CountSongs";
    static constexpr std::string_view CountSongsTracking = "CountSongsTracking";
    static constexpr std::string_view SongId = "SongId";
    static constexpr std::string_view IsPlayerOwner = "IsPlayerOwner";
    static constexpr std::string_view IsSongOwner = "IsSongOwner";
    static constexpr std::string_view HighScore = "HighScore";
    static constexpr std::string_view PlayerUsed = "PlayerUsed";
    static constexpr std::string_view Diamond = "Diamond";
    static constexpr std::string_view Heart = "Heart";
    static constexpr std::string_view Star = "Star";
    static constexpr std::string_view UnlockWithDiamond = "UnlockWithDiamond";
    static constexpr std::string_view isOffEffect = "isOffEffect";
    static constexpr std::string_view isNewSong = "isNewSong";
    static constexpr std::string_view LanguageCode = "LanguageCode";
    static constexpr std::string_view LanguageName = "LanguageName";
    static constexpr std::string_view DateTimeBefore = "DateTimeBefore";
    static constexpr std::string_view ViewTutorial = "Tutorial";
    static constexpr std::string_view QuanlityGamePlay = "QuanlityGamePlay";
    static constexpr std::string_view IsClaimDailyReward = "IsGetReward";
    static constexpr std::string_view IsCompleteDailyReward = "IsCompleteDailyReward";
    static constexpr std::string_view IsClaimAchievement = "IsClaimAchievement";
    static constexpr std::string_view IsCompleteAchievement = "IsCompleteAchievement";
    static constexpr std::string_view TimeGetDailyReward = "TimeGetDailyReward";
    static constexpr std::string_view IdDailyRewardGetNext = "IdDailyRewardGetNext";
    static constexpr std::string_view DateTimeGetDailyReward = "DateTimeHasDailyReward";
    static constexpr std::string_view ScoreCurrent = "ScoreCurrent";
    static constexpr std::string_view ComboPerfectCurrent = "ComboPerfectCurrent";
    static constexpr std::string_view RevivalCount = "RevivalCount";
    static constexpr std::string_view ReplayCount = "ReplayCount";
    static constexpr std::string_view IsCompleteTutorialMode1 = "IsCompleteTutorialMode1";
    static constexpr std::string_view IsCompleteTutorialMode2 = "IsCompleteTutorialMode2";
    static constexpr std::string_view mode_main = "mode_main";
    static constexpr std::string_view auto_change_mode = "auto_change_mode";
    static constexpr std::string_view mode_choose_default = "mode_choose_default";
    /// Not a preference key: the remote-configuration key that carries the song library text.
    static constexpr std::string_view list_song_data = "list_song_data";
    static constexpr std::string_view TimeFirstOpenGame = "TimeFirstOpenGame";

    // Keys written from literals elsewhere.
    static constexpr std::string_view isFirstSceneInit = "isFirstSceneInit";
    static constexpr std::string_view isFirstSceneMenu = "isFirstSceneMenu";
    static constexpr std::string_view cor_open_session = "cor_open_session";
    static constexpr std::string_view GetRewardChallenge = "GetRewardChallenge";

    /// Per-item key: the key text followed by the id in decimal, no separator.
    static std::string Key(std::string_view key, long long id) { return std::string(key) + std::to_string(id); }
    /// "1challenge_1" ... "7challenge_3": challenge n of day d is met.
    static std::string ChallengeKey(int day, int challenge) {
        return std::to_string(day) + "challenge_" + std::to_string(challenge);
    }
};

}  // namespace zen
