/*
 * Pins down how JSON text becomes records and back. FromJson takes a bare array and is forgiving
 * about single members but not about the outer shape, where it returns no records and logs one
 * error. ToJson wraps its array in an object, so its output must be unwrapped before it can be
 * read again.
 */
#include "data/json_helper.hpp"

#include <gtest/gtest.h>

#include "data/daily_challenge_record.hpp"
#include "data/song_record.hpp"
#include "platform/core/log.hpp"

namespace zen {
namespace {

TEST(JsonHelper, MembersMapByExactNameAndMissingOnesKeepDefaults) {
    EXPECT_TRUE(JsonHelper::FromJson<SongRecord>("[]").empty());
    const auto songs = JsonHelper::FromJson<SongRecord>(
        R"([{"id": 0, "nameSongGetFile": "alpha", "speedPlayerRun": 20, "isEnable": true, "unknown": [1, 2]},
            {"id": 1, "NameSongGetFile": "wrong case", "timeOffsetPerfect": 0.05}])");
    ASSERT_EQ(songs.size(), 2u);
    EXPECT_EQ(songs[0].nameSongGetFile, "alpha");
    EXPECT_EQ(songs[0].speedPlayerRun, 20.f);
    EXPECT_TRUE(songs[0].isEnable);
    EXPECT_EQ(songs[1].id, 1);
    EXPECT_EQ(songs[1].nameSongGetFile, "");
    EXPECT_EQ(songs[1].timeOffsetPerfect, 0.05f);
    EXPECT_FALSE(songs[1].isEnable);
}

TEST(JsonHelper, MisfitMembersKeepTheirDefaultWithAWarning) {
    LogCapture log;
    const auto days = JsonHelper::FromJson<DailyChallengeRecord>(
        R"([{"id": "7", "day": 2.5, "reward_gem": 4294967296, "challenge_1": 3, "reward_character": 2}])", "DailyChallenge");
    ASSERT_EQ(days.size(), 1u);
    // 4294967296 is 2^32, which cut to 32 bits would also give 0, so it is the count of four
    // warnings that proves the value was refused.
    EXPECT_EQ(days[0].id, 0);
    EXPECT_EQ(days[0].day, 0);
    EXPECT_EQ(days[0].reward_gem, 0);
    EXPECT_EQ(days[0].challenge_1, "");
    EXPECT_EQ(days[0].reward_character, 2);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 4u);
}

TEST(JsonHelper, TextThatIsNotAnArrayOfObjectsGivesNothing) {
    // The last text would become valid JSON if it were pasted into an "Items" wrapper, so it
    // checks that the input is parsed on its own.
    for (const char* bad : {"", "{\"Items\": []}", "[1, 2]", "[{}", "null", "[], \"Items\": [{\"id\": 1}]"}) {
        LogCapture log;
        EXPECT_TRUE(JsonHelper::FromJson<SongRecord>(bad, "songs").empty()) << bad;
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u) << bad;
    }
}

TEST(JsonHelper, ToJsonWrapsInItemsAndReadsBack) {
    SongRecord s;
    s.id = 3;
    s.nameSongGetFile = "caf\xC3\xA9";
    s.timeOffsetPerfect = 0.1f;
    s.isEnable = true;
    const std::string text = JsonHelper::ToJson(std::vector<SongRecord>{s});
    const auto doc = nlohmann::json::parse(text);
    ASSERT_TRUE(doc.is_object());
    ASSERT_EQ(doc.size(), 1u);
    ASSERT_TRUE(doc["Items"].is_array());
    // The shortest text for the float is expected; widened to double first, it would print as
    // 0.10000000149011612.
    EXPECT_EQ(doc["Items"][0]["timeOffsetPerfect"].dump(), "0.1");
    const auto back = JsonHelper::FromJson<SongRecord>(doc["Items"].dump());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].nameSongGetFile, s.nameSongGetFile);
    EXPECT_EQ(back[0].timeOffsetPerfect, 0.1f);
    EXPECT_NE(JsonHelper::ToJson(std::vector<SongRecord>{s}, true).find("\n    "), std::string::npos);
}

}  // namespace
}  // namespace zen
