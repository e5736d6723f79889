/*
 * Exercises the daily challenge manager from saved records to paid reward. The tests write score,
 * combo and star records, call CheckComplete through Check, and read the stored results back with
 * IsChallengeMet. Unlock times are derived from the saved first-open moment, and ClaimReward turns
 * a day's record into diamonds and character ownership. State passes between these steps through
 * the save store, so the order of writes and calls decides each outcome.
 */
#include "menu/daily_challenge/daily_challenge_manager.hpp"

#include <functional>

#include "data/save_tag.hpp"
#include "platform/core/log.hpp"
#include "tests/menu/menu_fixture.hpp"

namespace zen::test {
namespace {

// Id 2 is here so that a claim can grant that character. The claim test relies on 42 having no
// row.
const char* kPlayers =
    "id\tname\tdiamond\tisViewVideoAds\tisEnable\n"
    "0\tA\t0\tfalse\ttrue\n"
    "1\tB\t100\tfalse\ttrue\n"
    "2\tC\t0\ttrue\ttrue\n";

class DailyChallenges : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        LoadCatalogues(kPlayers, "", "");
        // Thirty songs leave indexes 25 and up in the catalogue but outside the graded range,
        // which the cases for songs 25 and 26 need.
        SetSongs(30, {0, 1, 2, 3, 4});  // songs 5.. unlock at 0 stars too
    }
    static bool Met(int day, int n) { return DailyChallengeManager::IsChallengeMet(day, n); }
    // Static, like its neighbours, so that the captureless lambdas in the case table can call it
    // without an object.
    static void Star(int song, int stars) { DataManager::SetInt(SaveTag::Key(SaveTag::Star, song), stars); }
    static void Check() { DailyChallengeManager::Instance()->CheckComplete(); }
};

// Pairs values on either side of a limit: 5000 meets day 3 challenge 1 and 4999 does not. Song
// indexes start at 0, so song 24 is the 25th and last one graded. In the song 26 case two graded
// songs have 3 or more stars, one short of the three that day 4 challenge 2 asks for.
TEST_F(DailyChallenges, ThresholdsAreInclusiveAndOnlyTheFirst25SongsGrade) {
    struct Case {
        const char* what;
        std::function<void()> records;
        int day, challenge;
        bool met;
    } cases[] = {
        {"score 5000", [] { DataManager::SetInt(SaveTag::ScoreCurrent, 5000); }, 3, 1, true},
        {"score 4999", [] { DataManager::SetInt(SaveTag::ScoreCurrent, 4999); }, 3, 1, false},
        {"combo 30", [] { DataManager::SetInt(SaveTag::ComboPerfectCurrent, 30); }, 2, 1, true},
        {"combo 29", [] { DataManager::SetInt(SaveTag::ComboPerfectCurrent, 29); }, 2, 1, false},
        {"combo 100", [] { DataManager::SetInt(SaveTag::ComboPerfectCurrent, 100); }, 7, 3, true},
        {"5 stars on song 24", [] { Star(24, 5); }, 4, 3, true},
        {"5 stars on song 25", [] { Star(25, 5); }, 4, 3, false},
        {"3 songs with 3+ stars", [] { Star(0, 3); Star(1, 4); Star(2, 5); }, 4, 2, true},
        {"2 songs with 3+ stars and one on song 26", [] { Star(0, 3); Star(1, 4); Star(26, 5); }, 4, 2, false},
        {"15 stars in total", [] { Star(0, 5); Star(1, 5); Star(2, 5); }, 2, 3, true},
    };
    for (const auto& c : cases) {
        // A fresh store per case is essential because a met challenge stays met. Without it the
        // 4999 case would still see the result left by the 5000 case.
        PlayerPrefs::OpenInMemory();
        c.records();
        Check();
        EXPECT_EQ(Met(c.day, c.challenge), c.met) << c.what;
    }
}

TEST_F(DailyChallenges, ANewPlayerTicksOnlyTheUnlockedSongThenAFirstRunTicksDayOne) {
    // Only the first song opens at 0 stars, which is enough for day 1 challenge 2 and leaves the
    // other twenty challenges unmet.
    SetSongs(3, {0, 5, 9});
    Check();
    for (int day = 1; day <= 7; ++day)
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(Met(day, n), day == 1 && n == 2) << day << "challenge_" << n;
    DataManager::SetInt(SaveTag::ScoreCurrent, 50);
    Star(0, 1);
    Check();
    EXPECT_TRUE(Met(1, 1) && Met(1, 2) && Met(1, 3));
    // Nothing is ever cleared, even when the records read lower later.
    PlayerPrefs::SetInt(SaveTag::ScoreCurrent, 0);
    Check();
    EXPECT_TRUE(Met(1, 1));
}

// Day n opens n - 1 calendar days after the first open, so day 1 opens at that very moment. Berlin
// moves its clocks forward on 29 March 2026, making 28 March 09:30 to 30 March 09:30 last 48 - 1 =
// 47 hours while the local time of day stays the same.
TEST_F(DailyChallenges, ADayUnlocksWholeCalendarDaysAfterTheFirstOpenAtTheSameTimeOfDay) {
    SetZone(kBerlin);
    DataManager::SetDateTime(SaveTag::TimeFirstOpenGame, At("2026-03-28 09:30:00,000"));
    EXPECT_EQ(DailyChallengeManager::GetUnlockTime(1).ToString(), "2026-03-28 09:30:00,000");
    EXPECT_EQ(DailyChallengeManager::GetUnlockTime(3).ToString(), "2026-03-30 09:30:00,000");
    SetNow("2026-03-28 09:30:00,000");
    // Over the spring-forward night day 3 is 47 real hours away.
    EXPECT_DOUBLE_EQ(LocalCalendar::SecondsBetween(LocalCalendar::Now(), DailyChallengeManager::GetUnlockTime(3)), 47 * 3600.0);
}

// The first query falls back to the current time, 10 March 10:00, so day 2 opens on 11 March at
// 10:00. The second query runs at 12:00 on 11 March. Restarting again would give 12 March 12:00,
// so the unchanged answer shows that the replacement start was kept.
TEST_F(DailyChallenges, AnUnreadableFirstOpenRestartsTheCountFromNowOnce) {
    DataManager::SetString(SaveTag::TimeFirstOpenGame, "28.03.2026 09:30");
    SetNow("2026-03-10 10:00:00,000");
    LogCapture log;
    EXPECT_EQ(DailyChallengeManager::GetUnlockTime(2).ToString(), "2026-03-11 10:00:00,000");
    EXPECT_TRUE(log.Contains("TimeFirstOpenGame"));
    SetNow("2026-03-11 12:00:00,000");
    EXPECT_EQ(DailyChallengeManager::GetUnlockTime(2).ToString(), "2026-03-11 10:00:00,000") << "kept, not moved";
}

TEST_F(DailyChallenges, AClaimPaysTheDiamondsAndTheCharacterOnce) {
    const int before = GameManager::Instance()->GetDiamond();
    DailyChallengeRecord day1;
    day1.day = 1;
    day1.reward_gem = 50;
    day1.reward_character = 2;
    EXPECT_TRUE(DailyChallengeManager::ClaimReward(day1));
    EXPECT_FALSE(DailyChallengeManager::ClaimReward(day1));
    EXPECT_EQ(GameManager::Instance()->GetDiamond(), before + 50);
    EXPECT_TRUE(DataManager::GetBool(SaveTag::Key(SaveTag::IsPlayerOwner, 2), false));
    EXPECT_TRUE(DailyChallengeManager::IsClaimed(1));

    // The copy keeps the 50 diamonds, which is why the balance ends at before + 100. Changing the
    // day makes it a separate claim. The unknown character is logged and gets no ownership key,
    // yet the claim still succeeds and pays.
    DailyChallengeRecord day2 = day1;
    day2.day = 2;
    day2.reward_character = 42;  // not in the catalogue
    LogCapture log;
    EXPECT_TRUE(DailyChallengeManager::ClaimReward(day2));
    EXPECT_EQ(GameManager::Instance()->GetDiamond(), before + 100);
    EXPECT_FALSE(DataManager::HasKey(SaveTag::Key(SaveTag::IsPlayerOwner, 42)));
    EXPECT_TRUE(log.Contains("reward character 42"));
}

TEST_F(DailyChallenges, TheRecordsComeFromTheResourceAndAMalformedOneGivesNoDays) {
    auto* m = DailyChallengeManager::Instance();
    m->LoadDailyChallengeFromJson();
    ASSERT_EQ(m->listDailyChallenge.size(), 7u) << "the shipped programme";
    EXPECT_EQ(m->listDailyChallenge[2].day, 3);
    // Emptied first so that the seven entries from the good load cannot be mistaken for a result
    // of the malformed one.
    m->listDailyChallenge.clear();
    WriteResource("DailyChallenge.json", "[{\"day\": 1,");
    m->LoadDailyChallengeFromJson();
    EXPECT_TRUE(m->listDailyChallenge.empty());
}

}  // namespace
}  // namespace zen::test
