/*
 * Exercises the saved player state: defaults on first start, dates, stars, diamonds and the texts
 * used as keys. Creating a GameManager fills the store through DataManager, and the tests then
 * read or overwrite the same keys directly to see what the manager makes of them. GetTotalStar
 * also needs a SongManager, because its song list decides which star entries count.
 */
#include <gtest/gtest.h>

#include "data/data_manager.hpp"
#include "data/game_manager.hpp"
#include "data/save_tag.hpp"
#include "data/song_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "tests/data/data_fixture.hpp"

namespace zen {
namespace {

// The engine is a member, so it exists before a test creates its first game object.
class GameStateTest : public testing::DataFixture {
protected:
    void TearDown() override {
        // Objects go first, while the store and folder of the base fixture are still in place.
        engine_.DestroyAll();
        DataFixture::TearDown();
    }
    // Adding the component is enough to write the defaults; the tests step no frame before reading
    // them.
    GameManager* CreateGameManager() { return GameObject::Create("GameManager")->AddComponent<GameManager>(); }
    SongManager* CreateSongManager() { return GameObject::Create("SongManager")->AddComponent<SongManager>(); }
    Engine engine_;
};

TEST_F(GameStateTest, FirstStartWritesDefaultsAndALaterStartKeepsThePlayersValues) {
    const DateTime before = DateTime::Now();
    GameManager* gm = CreateGameManager();
    const DateTime after = DateTime::Now();
    EXPECT_EQ(gm->stageScreen, StageScreen::loading);
    EXPECT_EQ(gm->modeGamePlay, ModeGamePlay::both);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_EQ(GameManager::ScreenWidth, 1080);
    EXPECT_EQ(gm->GetHeart(), 20);
    EXPECT_EQ(gm->GetDiamond(), 100);
    // The fallback passed to each of these reads differs from the expected value, so a key that
    // was never written fails the check.
    EXPECT_EQ(DataManager::GetInt(SaveTag::QuanlityGamePlay, -1), 1);
    EXPECT_EQ(DataManager::GetInt(SaveTag::mode_main, -1), 0);
    EXPECT_EQ(DataManager::GetInt(SaveTag::mode_choose_default, -1), 0);
    EXPECT_TRUE(DataManager::GetBool(SaveTag::auto_change_mode, false));
    EXPECT_TRUE(DataManager::HasKey(SaveTag::isOffEffect));
    EXPECT_FALSE(DataManager::GetBool(SaveTag::isOffEffect, true));
    const DateTime first = DataManager::GetDateTime(SaveTag::TimeFirstOpenGame);
    // The stored text has to keep milliseconds. Cut to whole seconds, the time would usually fall
    // before the moment taken ahead of creation.
    EXPECT_LE(before.TotalMilliseconds(), first.TotalMilliseconds());
    EXPECT_GE(after.TotalMilliseconds(), first.TotalMilliseconds());

    DataManager::SetInt(SaveTag::Heart, 3);
    // Zero and false are deliberate values: defaults must be filled in by missing key, and a test
    // for "empty" values would wrongly restore 100 diamonds here.
    DataManager::SetInt(SaveTag::Diamond, 0);
    DataManager::SetBool(SaveTag::auto_change_mode, false);
    DataManager::SetInt(SaveTag::QuanlityGamePlay, 2);
    const std::string firstText = DataManager::GetString(SaveTag::TimeFirstOpenGame, "");
    // Calling this again plays the part of a later start on a store that is already filled.
    gm->SetDataDefaul();
    EXPECT_EQ(gm->GetHeart(), 3);
    EXPECT_EQ(gm->GetDiamond(), 0);
    EXPECT_FALSE(DataManager::GetBool(SaveTag::auto_change_mode, true));
    EXPECT_EQ(DataManager::GetInt(SaveTag::QuanlityGamePlay, -1), 2);
    EXPECT_EQ(DataManager::GetString(SaveTag::TimeFirstOpenGame, ""), firstText);
}

TEST_F(GameStateTest, UnparsableDateTimeReadsAsNowWithAWarningAndIsNotRewritten) {
    DataManager::SetString(SaveTag::TimeFirstOpenGame, "12/23/2026 3:04:05 PM");
    LogCapture log;
    const DateTime got = DataManager::GetDateTime(SaveTag::TimeFirstOpenGame);
    // The fallback time is taken during the read, so a tolerance of 5 seconds in either direction
    // allows for a slow run.
    EXPECT_LE(std::llabs(got.TotalMilliseconds() - DateTime::Now().TotalMilliseconds()), 5000);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains("TimeFirstOpenGame"));
    // As the stored text stays as it was, the next read would again fall back to the time of that
    // read.
    EXPECT_EQ(DataManager::GetString(SaveTag::TimeFirstOpenGame, ""), "12/23/2026 3:04:05 PM");
}

TEST_F(GameStateTest, TotalStarsCountOnlyLibrarySongsAndDiamondsMayGoNegative) {
    GameManager* gm = CreateGameManager();
    SongManager* sm = CreateSongManager();
    EXPECT_EQ(gm->GetTotalStar(), 0);  // empty library
    sm->listSongsData.resize(3);
    // Star keys are built from the song id, so the blank records need distinct ids.
    for (int i = 0; i < 3; ++i) sm->listSongsData[static_cast<std::size_t>(i)].id = i;
    DataManager::SetInt(SaveTag::Key(SaveTag::Star, 0), 3);
    DataManager::SetInt(SaveTag::Key(SaveTag::Star, 2), 5);
    DataManager::SetInt(SaveTag::Key(SaveTag::Star, 12), 4);  // not in the library
    // 3 + 5 = 8: the 4 stars of id 12 are ignored, and a value above 3 is not cut down.
    EXPECT_EQ(gm->GetTotalStar(), 8);
    // 100 - 130 = -30, with no stop at zero.
    gm->AddDiamond(-130);
    EXPECT_EQ(gm->GetDiamond(), -30);
    gm->AddDiamond(20);
    EXPECT_EQ(gm->GetDiamond(), -10);
    DataManager::SetInt(SaveTag::Diamond, INT32_MAX - 1);
    // The sum would pass the 32-bit range by 4, so it stops at the maximum instead of wrapping to
    // a negative balance.
    gm->AddDiamond(5);
    EXPECT_EQ(gm->GetDiamond(), INT32_MAX);
}

TEST_F(GameStateTest, KeysAndBooleanEncoding) {
    EXPECT_EQ(SaveTag::Key(SaveTag::HighScore, 3), "HighScore3");
    // The stored text differs from the constant's name. Saved data is found by the text, so
    // changing it would lose existing values.
    EXPECT_EQ(SaveTag::Key(SaveTag::IsClaimDailyReward, 12), "IsGetReward12");
    EXPECT_EQ(SaveTag::ChallengeKey(7, 3), "7challenge_3");
    EXPECT_EQ(SaveTag::ViewTutorial, "Tutorial");
    EXPECT_EQ(SaveTag::DateTimeGetDailyReward, "DateTimeHasDailyReward");
    DataManager::SetInt("IsSongOwner4", 7);  // written directly as an int elsewhere
    // Any non-zero integer reads as true, while SetBool itself writes 1.
    EXPECT_TRUE(DataManager::GetBool("IsSongOwner4", false));
    DataManager::SetBool("b", true);
    EXPECT_EQ(DataManager::GetInt("b", 0), 1);
    EXPECT_TRUE(DataManager::GetBool(SaveTag::Key(SaveTag::isNewSong, 9), true));
}

}  // namespace
}  // namespace zen
