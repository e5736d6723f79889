// The shipped content read by the game's own readers, from the same resource roots the game uses:
// no catalogue row dropped, every JSON member filled, every chart read in full.

#include <gtest/gtest.h>

#include "data/achievement_record.hpp"
#include "data/config_achievements.hpp"
#include "data/config_daily_rewards.hpp"
#include "data/config_players.hpp"
#include "data/config_songs.hpp"
#include "data/daily_challenge_record.hpp"
#include "data/handle_text_file.hpp"
#include "data/json_helper.hpp"
#include "data/song_record.hpp"
#include "platform/core/resources.hpp"
#include "platform/storage/app_paths.hpp"
#include "tests/content/content_folder.hpp"
#include "tests/storage/temp_folder.hpp"

namespace zen::content_test {
namespace {

// The resource roots and the data path are static settings shared by the whole process. Each test
// therefore sets them anew and TearDown puts them back, so that later tests do not read from these
// folders.
class GameReaders : public ::testing::Test {
protected:
    void SetUp() override {
        // an empty data folder, so no player file can stand in for a shipped table
        AppPaths::SetPersistentDataPath(data_.path());
        Resources::SetRoots({ContentFolder::Generated(), ContentFolder::Resources()});
    }
    void TearDown() override {
        Resources::ResetRoots();
        AppPaths::SetPersistentDataPath({});
    }
    // Counts the raw lines less the header, independently of the game's readers. A line feed at
    // the end of the table counts as one more line, because Split returns the empty piece after
    // it.
    static std::size_t DataLines(const std::string& table) {
        return ContentFolder::Table(ContentFolder::Resources() / "Configs" / (table + ".txt")).size() - 1;
    }
    // Being a member, the folder object is new for each test and is destroyed only after TearDown
    // has withdrawn its path.
    zen::testing::TempFolder data_{"zen-content-"};
};

TEST_F(GameReaders, CatalogueTablesLoadEveryRow) {
    ConfigSongs songs;
    songs.LoadFromAssetPath(ConfigSongs::kResourcePath);
    ConfigPlayers players;
    players.LoadFromAssetPath(ConfigPlayers::kResourcePath);
    ConfigAchievements achievements;
    achievements.LoadFromAssetPath(ConfigAchievements::kResourcePath);
    ConfigDailyRewards rewards;
    rewards.LoadFromAssetPath(ConfigDailyRewards::kResourcePath);
    // Comparing with the raw line count reveals a row that a reader skipped without reporting it.
    EXPECT_EQ(songs.Records().size(), DataLines("ConfigSongs"));
    EXPECT_EQ(players.Records().size(), DataLines("ConfigPlayers"));
    EXPECT_EQ(achievements.Records().size(), DataLines("ConfigAchievements"));
    EXPECT_EQ(rewards.Records().size(), DataLines("ConfigDailyRewards"));
    ASSERT_NE(songs.GetEnableItems(), nullptr);
    // Equal sizes mean that the list of enabled items leaves out none of the shipped rows.
    EXPECT_EQ(songs.GetEnableItems()->size(), songs.Records().size());
    ASSERT_NE(players.GetEnableItems(), nullptr);
    EXPECT_EQ(players.GetEnableItems()->size(), players.Records().size());
}

TEST_F(GameReaders, SongLibraryAndDailyChallengesReadWithoutWarnings) {
    std::string error;
    std::vector<std::string> warnings;
    auto songs = JsonHelper::TryFromJson<SongRecord>(*Resources::TryLoadText(HandleTextFile::kSongsResource), &error,
                                                     &warnings);
    ASSERT_TRUE(songs) << error;
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(songs->size(), ContentFolder::SongFiles().size());
    for (std::size_t i = 0; i < songs->size(); ++i) {
        // Ids must count up from 0 without gaps, and each entry must name the same file as the
        // catalogue row at its position: entry 0 belongs to the first row after the header.
        EXPECT_EQ((*songs)[i].id, static_cast<int>(i));
        EXPECT_EQ((*songs)[i].nameSongGetFile, ContentFolder::SongFiles()[i]);
    }
    auto days = JsonHelper::TryFromJson<DailyChallengeRecord>(*Resources::TryLoadText(HandleTextFile::kDailyChallengeResource),
                                                              &error, &warnings);
    ASSERT_TRUE(days) << error;
    // The list is still the one passed for the songs, so a warning left from that read would fail
    // here as well.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(days->size(), 7u);
}

TEST_F(GameReaders, EveryChartReadsInFull) {
    for (const auto& song : ContentFolder::SongFiles()) {
        std::string reason;
        auto chart = HandleTextFile::ReadChart(song, &reason);
        // Stops at the first chart that cannot be read, because the lines below dereference the
        // result.
        ASSERT_TRUE(chart) << reason;
        const auto lines = ContentFolder::Split(ContentFolder::Read(ContentFolder::Generated() / "Beats" / (song + ".txt")), '\n');
        // The first line of a chart is not a beat, so a file of 301 lines must give 300 beats. The
        // type and key arrays run parallel to the beat times and must have the same length.
        EXPECT_EQ(chart->beatsArray.size(), lines.size() - 1) << song;
        EXPECT_EQ(chart->typeBeatsArray.size(), chart->beatsArray.size());
        EXPECT_EQ(chart->typeKeysArray.size(), chart->beatsArray.size());
    }
}

}  // namespace
}  // namespace zen::content_test
