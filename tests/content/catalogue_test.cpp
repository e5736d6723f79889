// The shipped catalogues must agree with each other and with the song descriptions, and every goal
// they set must be reachable with the content that ships.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "tests/content/content_folder.hpp"

namespace zen::content_test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Loads a table with its header row, checks that at least one data row follows and that each row
// has the expected column count, then drops the header. Index 0 of the result is therefore the
// first data row, and the position checks in the tests below rely on that.
Rows Catalogue(const std::string& name, std::size_t columns) {
    auto rows = ContentFolder::Table(ContentFolder::Resources() / "Configs" / (name + ".txt"));
    EXPECT_GE(rows.size(), 2u) << name;
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].size(), columns) << name << " line " << i + 1 << " (blank or short lines are dropped by the loader)";
    if (!rows.empty()) rows.erase(rows.begin());
    return rows;
}

// std::stoi throws on empty or non-numeric text, which fails the running test, but it stops at the
// first character after the digits, so "12x" reads as 12.
int Int(const std::string& s) { return std::stoi(s); }

// True when `text` holds `n` as a whole number (not as part of a longer one).
bool MentionsNumber(const std::string& text, int n) {
    const std::string num = std::to_string(n);
    // A hit inside a longer number doesn't end the search. Looking for 50 in "Score 5000 then 50",
    // the hit at index 6 is rejected because a 0 follows it, and the one at index 16 is accepted.
    // The digits must be contiguous, so "5,000" doesn't count as 5000.
    for (auto at = text.find(num); at != std::string::npos; at = text.find(num, at + 1)) {
        // The cast matters for non-ASCII text: std::isdigit is undefined for negative values,
        // which a plain char can hold.
        bool before = at > 0 && std::isdigit(static_cast<unsigned char>(text[at - 1]));
        bool after = at + num.size() < text.size() && std::isdigit(static_cast<unsigned char>(text[at + num.size()]));
        if (!before && !after) return true;
    }
    return false;
}

// Reads "key = value" lines into a map. The split is at the first '=', so "title = A=B # note"
// gives title the value "A=B". Lines without '=' are skipped, and a repeated key keeps its last
// value.
std::map<std::string, std::string> Description(const fs::path& p) {
    std::map<std::string, std::string> d;
    for (auto line : ContentFolder::Split(ContentFolder::Read(p), '\n')) {
        line = line.substr(0, line.find('#'));
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        auto trim = [](std::string s) {
            // A string of blanks alone comes out empty: the first erase removes everything, and
            // the second starts at npos + 1, which wraps to 0. Stripping '\r' makes files with
            // Windows line endings read the same.
            s.erase(0, s.find_first_not_of(" \t\r"));
            s.erase(s.find_last_not_of(" \t\r") + 1);
            return s;
        };
        d[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    return d;
}

TEST(Catalogues, SongsTableMatchesTheDescriptionsAndTheLibrary) {
    auto rows = Catalogue("ConfigSongs", 13);
    std::map<int, std::map<std::string, std::string>> descriptions;
    for (const auto& e : fs::directory_iterator(ContentFolder::SongDescriptions()))
        if (e.path().extension() == ".song") {
            auto d = Description(e.path());
            // Keyed by id, so two descriptions sharing an id leave the map smaller than the number
            // of files. A description without an id reaches Int as an empty string and throws.
            descriptions[Int(d["id"])] = d;
        }
    ASSERT_EQ(rows.size(), descriptions.size());
    auto library = nlohmann::json::parse(ContentFolder::Read(ContentFolder::Resources() / "SongsDataJson.json"));
    ASSERT_TRUE(library.is_array());
    // Fatal, because the loop below indexes the library by row number.
    ASSERT_EQ(library.size(), rows.size());
    // In the order of the table's columns, so one index c picks both the table cell and the JSON
    // field.
    const char* fields[] = {"id", "nameSongGetFile", "displaySong", "author", "speedPlayerRun", "speedPlayerRun2",
                            "spaceTileTop", "spaceTileBottom", "timeOffsetPerfect", "starUnlock", "diamondUnlock",
                            "idLeaderboard", "isEnable"};
    std::set<std::string> files;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        SCOPED_TRACE("song " + std::to_string(i));
        EXPECT_EQ(Int(r[0]), static_cast<int>(i)) << "ids are library positions";
        // An id with no description yields an empty map here, and the comparisons below then
        // report the mismatch.
        auto& d = descriptions[static_cast<int>(i)];
        EXPECT_EQ(r[1], d["file"]);
        EXPECT_EQ(r[2], d["title"]);
        EXPECT_EQ(r[3], d["author"]);
        EXPECT_GE(r[1].size(), 5u) << "analytics use the first five characters";
        EXPECT_TRUE(files.insert(r[1]).second) << "duplicate file name " << r[1];
        // std::stof would stop at a comma in the default locale and read "1,5" as 1 without an
        // error.
        for (int c : {4, 5, 6, 7, 8}) EXPECT_EQ(r[c].find(','), std::string::npos) << "decimal comma in " << r[c];
        EXPECT_EQ(r[12], "true");
        const auto& j = library[i];
        // Fatal, since reading an absent key through a const json object is undefined.
        for (std::size_t c = 0; c < 13; ++c) ASSERT_TRUE(j.contains(fields[c])) << fields[c];
        EXPECT_EQ(j["id"].get<int>(), Int(r[0]));
        for (int c : {1, 2, 3, 11}) EXPECT_EQ(j[fields[c]].get<std::string>(), r[c]) << fields[c];
        // Compared as numbers, so "1.50" in the table matches 1.5 in the library.
        for (int c : {4, 5, 6, 7, 8}) EXPECT_FLOAT_EQ(j[fields[c]].get<float>(), std::stof(r[c])) << fields[c];
        for (int c : {9, 10}) EXPECT_EQ(j[fields[c]].get<int>(), Int(r[c])) << fields[c];
        EXPECT_TRUE(j["isEnable"].get<bool>());
    }
}

TEST(Catalogues, SongsUnlockInOrderAndEveryOneCanBeReachedByStars) {
    auto rows = Catalogue("ConfigSongs", 13);
    ASSERT_GE(rows.size(), 3u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int stars = Int(rows[i][9]), price = Int(rows[i][10]);
        if (i < 2) {
            EXPECT_EQ(stars, 0) << "the first two songs are open from the start";
            continue;
        }
        EXPECT_GT(stars, Int(rows[i - 1][9])) << "song " << i;
        EXPECT_GT(price, 0) << "song " << i;
        EXPECT_GE(price, Int(rows[i - 1][10])) << "song " << i;
        // Five stars at most from each of the i songs before this one: the song at index 3 may ask
        // for up to 15.
        EXPECT_LE(stars, 5 * static_cast<int>(i)) << "song " << i << " needs more stars than the songs before it give";
    }
}

TEST(Catalogues, MiddleTilesAreNeverDroppedAtTheSongsClimbingSpeed) {
    // Middle tiles closer than 4.7 units are skipped, so the closest beats times the middle climbing
    // speed must stay above that spacing.
    for (const auto& r : Catalogue("ConfigSongs", 13)) {
        auto lines = ContentFolder::Split(ContentFolder::Read(ContentFolder::Generated() / "Beats" / (r[1] + ".txt")), '\n');
        double minGap = 1e9;
        // Starting at 2 makes lines[1] the first beat read; lines[0] is never parsed. With a
        // closest gap of 0.4 and a speed of 12 the product is 4.8 and passes, while a gap of 0.39
        // gives 4.68 and fails.
        for (std::size_t i = 2; i < lines.size(); ++i)
            minGap = std::min(minGap, std::stod(ContentFolder::Split(lines[i], '\t')[3]) -
                                          std::stod(ContentFolder::Split(lines[i - 1], '\t')[3]));
        EXPECT_GE(minGap * std::stod(r[5]), 4.7) << r[1];
    }
}

TEST(Catalogues, PlayersStartWithOneFreeCharacterAndPriceTheOthers) {
    auto rows = Catalogue("ConfigPlayers", 5);
    ASSERT_GE(rows.size(), 8u);
    int video = 0, bought = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(Int(rows[i][0]), static_cast<int>(i)) << "player ids are store positions";
        EXPECT_EQ(rows[i][4], "true");
        const bool byVideo = rows[i][3] == "true";
        if (i == 0) {
            EXPECT_EQ(Int(rows[i][2]), 0);
            EXPECT_FALSE(byVideo);
            continue;
        }
        // A character unlocked by video has no price requirement; the others must cost something.
        // The counts at the end make sure both kinds occur.
        if (byVideo) ++video;
        else {
            ++bought;
            EXPECT_GT(Int(rows[i][2]), 0) << "player " << i;
        }
    }
    EXPECT_GT(video, 0);
    EXPECT_GT(bought, 0);
}

TEST(Catalogues, AchievementsCoverEveryTypeWithRisingThresholds) {
    auto rows = Catalogue("ConfigAchievements", 7);
    std::map<std::string, std::vector<int>> byType;
    std::set<int> ids;
    for (const auto& r : rows) {
        EXPECT_TRUE(ids.insert(Int(r[0])).second) << "duplicate id " << r[0];
        EXPECT_GT(Int(r[3]), 0) << r[1];
        EXPECT_GT(Int(r[5]), 0) << r[1];
        // Thresholds are kept in table order, so the sort check below tests the order of the rows
        // themselves. Equal neighbours pass.
        byType[r[4]].push_back(Int(r[5]));
    }
    for (const char* t : {"share", "score", "perfect", "song", "replay", "revival"}) EXPECT_TRUE(byType.count(t)) << t;
    // With the six names above all present, a size of six rules out any other type.
    EXPECT_EQ(byType.size(), 6u) << "unknown achievement type";
    const int songs = static_cast<int>(ContentFolder::SongFiles().size());
    for (auto& [type, req] : byType) {
        EXPECT_TRUE(std::is_sorted(req.begin(), req.end())) << type;
        if (type == "song") {
            // The last threshold is the largest once the list is sorted, so checking it covers the
            // rest.
            EXPECT_LE(req.back(), songs) << "more songs required than ship";
        }
    }
}

TEST(Catalogues, DailyRewardsRunInConsecutiveDaysAndReachableStarGoals) {
    auto rows = Catalogue("ConfigDailyRewards", 7);
    int nextDaily = 1, star = 0;
    const int maxStars = 5 * static_cast<int>(ContentFolder::SongFiles().size());
    for (const auto& r : rows) {
        ASSERT_TRUE(r[4] == "daily" || r[4] == "star") << r[4];
        EXPECT_GT(Int(r[3]), 0);
        if (r[4] == "daily") {
            // Only daily rows advance the counter, so star rows may stand between them: daily 1,
            // star, daily 2 is accepted.
            EXPECT_EQ(Int(r[0]), nextDaily) << "a gap in daily ids stops the daily sequence";
            ++nextDaily;
        } else {
            ++star;
            EXPECT_LE(Int(r[5]), maxStars);
        }
    }
    EXPECT_GT(nextDaily, 1);
    EXPECT_GT(star, 0);
}

TEST(Catalogues, DailyChallengesDescribeTheFixedGoalsAndRewardRealCharacters) {
    auto days = nlohmann::json::parse(ContentFolder::Read(ContentFolder::Resources() / "DailyChallenge.json"));
    // Fatal, because both the days and the goals below are indexed from 0 to 6.
    ASSERT_EQ(days.size(), 7u);
    const int players = static_cast<int>(Catalogue("ConfigPlayers", 5).size());
    const int songs = static_cast<int>(ContentFolder::SongFiles().size());
    // The thresholds the game checks for each day's three challenges, in order.
    const int goals[7][3] = {{50, 1, 1},   {30, 3, 15}, {5000, 50, 10}, {25, 3, 1},
                             {8000, 15, 40}, {10, 3, 70}, {10000, 20, 100}};
    // Days 1..7 ask for up to this many unlocked songs: all of them must ship.
    EXPECT_GE(songs, 20);
    for (int d = 0; d < 7; ++d) {
        const auto& r = days[static_cast<std::size_t>(d)];
        EXPECT_EQ(r["day"].get<int>(), d + 1);
        EXPECT_GT(r["reward_gem"].get<int>(), 0);
        const int character = r["reward_character"].get<int>();
        EXPECT_GT(character, 0) << "character 0 is owned from the start";
        // Character ids are row positions with the header excluded, so the highest valid id is
        // players - 1.
        EXPECT_LT(character, players);
        for (int c = 0; c < 3; ++c) {
            auto text = r["challenge_" + std::to_string(c + 1)].get<std::string>();
            // Ties the wording to the threshold: day 1's first text must contain 50 as a number of
            // its own, and 500 wouldn't do.
            EXPECT_TRUE(MentionsNumber(text, goals[d][c]))
                << "day " << d + 1 << " challenge " << c + 1 << ": " << text;
        }
    }
}

}  // namespace
}  // namespace zen::content_test
