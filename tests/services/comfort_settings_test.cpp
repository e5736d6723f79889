// The comfort and timing choices in the store: keys of their own, values kept in range whatever
// the store holds, and the tap keys reaching the input layer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "platform/input/input.hpp"
#include "platform/storage/player_prefs.hpp"
#include "services/comfort/comfort_settings.hpp"

namespace zen::test {

// Works on the static settings, store and input layer without an engine. Each test starts with an
// empty store, so a setting reads as its default until the test writes it.
class ComfortSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::OpenInMemory();
        Input::Reset();
    }
    void TearDown() override {
        // Needed besides Reset, which leaves the chosen tap keys in place: in the tap key test
        // they go on working after the reset that follows each probe. Without this line they would
        // reach later tests.
        Input::SetTapKeys(Input::DefaultTapKeys());
        Input::Reset();
    }
};

TEST_F(ComfortSettingsTest, KeysShareNoNameOrPrefixWithProgressKeys) {
    // Both lists are written out by hand, so a key added to SaveTag is compared only after it is
    // added here, to this list if it is used whole and to the next one if an id follows it.
    const std::string_view plain[] = {
        SaveTag::CountMatches, SaveTag::SongId, SaveTag::PlayerUsed, SaveTag::Diamond, SaveTag::Heart,
        SaveTag::UnlockWithDiamond, SaveTag::isOffEffect, SaveTag::LanguageCode, SaveTag::LanguageName,
        SaveTag::DateTimeBefore, SaveTag::ViewTutorial, SaveTag::QuanlityGamePlay, SaveTag::TimeGetDailyReward,
        SaveTag::IdDailyRewardGetNext, SaveTag::DateTimeGetDailyReward, SaveTag::ScoreCurrent,
        SaveTag::ComboPerfectCurrent, SaveTag::RevivalCount, SaveTag::ReplayCount, SaveTag::IsCompleteTutorialMode1,
        SaveTag::IsCompleteTutorialMode2, SaveTag::mode_main, SaveTag::auto_change_mode, SaveTag::mode_choose_default,
        SaveTag::TimeFirstOpenGame, SaveTag::isFirstSceneInit, SaveTag::isFirstSceneMenu, SaveTag::cor_open_session};
    // Keys followed by an item id: a new key starting with one of them could be read as an item.
    const std::string_view perItem[] = {
        SaveTag::CountSongs, SaveTag::CountSongsTracking, SaveTag::IsPlayerOwner, SaveTag::IsSongOwner,
        SaveTag::HighScore, SaveTag::Star, SaveTag::isNewSong, SaveTag::IsClaimDailyReward,
        SaveTag::IsCompleteDailyReward, SaveTag::IsClaimAchievement, SaveTag::IsCompleteAchievement,
        SaveTag::GetRewardChallenge};
    // These keys start with a number, so there is no fixed prefix to compare. "3challenge_12"
    // would match; regex_match needs the whole key to fit.
    const std::regex challenge("[0-9]+challenge_[0-9]+");
    for (std::string_view key : ComfortSettings::Keys) {
        SCOPED_TRACE(std::string(key));
        for (std::string_view k : plain) EXPECT_NE(key, k);
        for (std::string_view k : perItem) EXPECT_FALSE(key.starts_with(k));
        EXPECT_FALSE(std::regex_match(std::string(key), challenge));
    }
}

TEST_F(ComfortSettingsTest, StoredValuesAreReadWithinRange) {
    EXPECT_EQ(ComfortSettings::MusicVolumePercent(), 100);  // never set
    EXPECT_EQ(ComfortSettings::InputOffsetMs(), 0);
    // A spread below zero means that none has been stored, which keeps it apart from a real spread
    // of 0.
    EXPECT_LT(ComfortSettings::InputSpreadMs(), 0);
    // The value is limited when read, so a store holding -20 gives 0 and one holding 250 gives
    // 100. These rows are written past the setters on purpose.
    const struct {
        int stored, read;
    } volumes[] = {{55, 55}, {-20, 0}, {250, 100}};
    for (const auto& v : volumes) {
        DataManager::SetInt(ComfortSettings::EffectsVolumeKey, v.stored);
        EXPECT_EQ(ComfortSettings::EffectsVolumePercent(), v.read) << v.stored;
    }
    // Offsets are held between -300 and 300 ms. NaN needs a case of its own and reads as 0: its
    // comparisons are false, so a plain clamp would return it unchanged. 42.5 is exact as a float,
    // which allows the comparison with EXPECT_EQ.
    const struct {
        float stored;
        double read;
    } offsets[] = {{42.5f, 42.5}, {-1000, -300}, {1000, 300}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& o : offsets) {
        DataManager::SetFloat(ComfortSettings::InputOffsetKey, o.stored);
        EXPECT_EQ(ComfortSettings::InputOffsetMs(), o.read) << o.stored;
    }
    // The setter limits the value too: -450 is stored as -300, not just read that way. The spread
    // is saved in the same call.
    ComfortSettings::SetInputOffset(-450, 12);
    EXPECT_EQ(DataManager::GetFloat(ComfortSettings::InputOffsetKey, 0), -300.f);
    EXPECT_EQ(ComfortSettings::InputSpreadMs(), 12);
}

TEST_F(ComfortSettingsTest, UnmuteGoesBackToTheLevelBeforeTheMute) {
    // Muting remembers the last level above 0. After 100, 10, 0 that is 10, and in 60, 0, 0 the
    // second mute does not replace 60 with 0. A remembered level outside 1 to 100 counts as none
    // and gives 100; limiting -5 to 0 would leave the effects silent after an unmute.
    const struct {
        const char* what;
        std::vector<int> levels;  // set one after the other through the settings
        // Empty means that nothing is written, while 0 is written as a value.
        std::optional<int> storedVolume, storedBeforeMute;  // then written straight to the store
        int after;                                          // the level after UnmuteEffects
    } cases[] = {
        {"muted from 70", {70, 0}, {}, {}, 70},
        {"stepped down from 10", {100, 10, 0}, {}, {}, 10},
        {"muted twice keeps the first level", {60, 0, 0}, {}, {}, 60},
        {"muted in the store, never through the settings", {}, 0, {}, 100},
        {"remembered 0", {}, 0, 0, 100},
        {"remembered below 0", {}, 0, -5, 100},
        {"remembered above 100", {}, 0, 250, 100},
        {"not muted: left as it is", {70, 0, 40}, {}, {}, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store for each case, so that a level remembered by one case cannot answer for the
        // next.
        PlayerPrefs::OpenInMemory();
        for (int level : c.levels) ComfortSettings::SetEffectsVolumePercent(level);
        if (c.storedVolume) DataManager::SetInt(ComfortSettings::EffectsVolumeKey, *c.storedVolume);
        if (c.storedBeforeMute) DataManager::SetInt(ComfortSettings::EffectsBeforeMuteKey, *c.storedBeforeMute);
        // Read before UnmuteEffects, which changes it. An unmute that has work to do reports one
        // change, and one that finds the effects on reports none.
        const bool muted = ComfortSettings::EffectsVolumePercent() == 0;
        int changes = 0;
        // Subscribed after the levels are set, so their own changes are not counted, and removed
        // in the same pass because the lambda refers to a local counter.
        const EventToken t = ComfortSettings::OnChanged.Subscribe([&] { ++changes; });
        ComfortSettings::UnmuteEffects();
        ComfortSettings::OnChanged.Unsubscribe(t);
        EXPECT_EQ(ComfortSettings::EffectsVolumePercent(), c.after);
        EXPECT_EQ(DataManager::GetInt(ComfortSettings::EffectsVolumeKey, -1), c.after);  // stored, not only read
        EXPECT_EQ(changes, muted ? 1 : 0);
    }
}

TEST_F(ComfortSettingsTest, TapKeysDecideWhichKeysTap) {
    // An injected key counts from the next BeginFrame on. The reset afterwards clears it, so one
    // probe cannot make the next one succeed.
    auto tapsWith = [](KeyCode k) {
        Input::InjectKey(k);
        Input::BeginFrame();
        const bool tap = Input::TapDown();
        Input::Reset();
        return tap;
    };
    EXPECT_TRUE(tapsWith(KeyCode::Space));
    EXPECT_FALSE(tapsWith(KeyCode::F));
    int changes = 0;
    const EventToken t = ComfortSettings::OnChanged.Subscribe([&] { ++changes; });
    // The repeated F is dropped and the order of first use is kept, giving "f,j" in the store and
    // "F + J" as the label. The whole choice is reported as one change.
    ASSERT_TRUE(ComfortSettings::SetTapKeys({KeyCode::F, KeyCode::J, KeyCode::F}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(DataManager::GetString(ComfortSettings::TapKeysKey, ""), "f,j");
    EXPECT_TRUE(tapsWith(KeyCode::F));
    EXPECT_TRUE(tapsWith(KeyCode::J));
    EXPECT_FALSE(tapsWith(KeyCode::Space));
    EXPECT_EQ(ComfortSettings::TapKeysLabel(), "F + J");
    // An empty choice would leave a keyboard player without a tap: refused, nothing changes.
    EXPECT_FALSE(ComfortSettings::SetTapKeys({}));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(tapsWith(KeyCode::F));
    // A store edited by hand: unknown names are skipped, nothing usable falls back to the default.
    DataManager::SetString(ComfortSettings::TapKeysKey, "hyperdrive, ,k");
    // The text went into the store without SetTapKeys, so TapKeys has to read the store itself.
    // The unknown name and the blank entry drop out and K remains.
    EXPECT_EQ(ComfortSettings::TapKeys(), std::vector<KeyCode>{KeyCode::K});
    DataManager::SetString(ComfortSettings::TapKeysKey, "nothing");
    EXPECT_EQ(ComfortSettings::TapKeys(), Input::DefaultTapKeys());
    ComfortSettings::OnChanged.Unsubscribe(t);
}

}  // namespace zen::test
