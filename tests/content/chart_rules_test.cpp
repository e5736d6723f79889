// Every generated chart must pass the game's chart checker and follow the chart-making rules on top of
// it: every wall kind in use, fever runs that start with the fever key, colour changes every 8 to 32
// beats, and boss runs in at least half of the songs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "data/chart_checker.hpp"
#include "tests/content/content_folder.hpp"

namespace zen::content_test {
namespace {

struct Beat {
    double time = 0;
    int type = 0;
    int key = 0;
};

// Values of a chart the game's checker has accepted. Column 4 must also be written with plain digits
// and a '.' only: the game's number format would read a comma as a group separator.
std::vector<Beat> Values(const std::string& text, std::string& error) {
    std::vector<Beat> beats;
    auto lines = ContentFolder::Split(text, '\n');
    for (std::size_t i = 1; i < lines.size(); ++i) {
        auto cols = ContentFolder::Split(lines[i], '\t');
        if (cols.size() < 4) return {};
        if (cols[3].find_first_not_of("0123456789.") != std::string::npos) {
            error = "line " + std::to_string(i + 1) + ": time not written with digits and '.': " + cols[3];
            return {};
        }
        beats.push_back({std::stod(cols[3]), std::atoi(cols[1].c_str()), std::atoi(cols[2].c_str())});
    }
    return beats;
}

// [first, last] index pairs of consecutive runs of `type`.
std::vector<std::pair<int, int>> Runs(const std::vector<Beat>& b, int type) {
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        if (b[i].type != type) continue;
        if (i == 0 || b[i - 1].type != type) runs.emplace_back(i, i);
        runs.back().second = i;
    }
    return runs;
}

class ChartRules : public ::testing::TestWithParam<std::string> {
protected:
    std::vector<Beat> Load() {
        auto path = ContentFolder::Generated() / "Beats" / (GetParam() + ".txt");
        if (!fs::exists(path)) {
            ADD_FAILURE() << "missing chart " << path;
            return {};
        }
        const std::string text = ContentFolder::Read(path);
        for (const auto& problem : ChartChecker::Check(text)) ADD_FAILURE() << ChartChecker::Format(path.string(), problem);
        std::string error;
        auto beats = Values(text, error);
        EXPECT_TRUE(error.empty()) << path << ": " << error;
        return beats;
    }
};

TEST_P(ChartRules, TheGameReadsItAndItFitsTheMusic) {
    auto b = Load();
    ASSERT_GE(b.size(), 2u);
    EXPECT_GT(b.front().time, 0.0);
    // the song length is taken from the second-to-last beat: it must leave most of the music in play
    EXPECT_GT(b[b.size() - 2].time, 80.0);
}

TEST_P(ChartRules, UsesEveryWallKindAndValidKeys) {
    auto b = Load();
    ASSERT_FALSE(b.empty());
    std::set<int> types;
    for (const auto& x : b) {
        ASSERT_GE(x.type, 0);
        ASSERT_LE(x.type, 5);
        ASSERT_GE(x.key, 0);
        ASSERT_LE(x.key, 2);
        types.insert(x.type);
    }
    for (int t : {0, 1, 2, 3, 5}) EXPECT_TRUE(types.count(t)) << "no beat of type " << t;
}

TEST_P(ChartRules, FeverRunsStayInsideTheChartAndCarryTheFeverKey) {
    auto b = Load();
    ASSERT_GE(b.size(), 2u);
    auto fever = Runs(b, 5);
    ASSERT_FALSE(fever.empty());
    EXPECT_NE(b.front().type, 5) << "a fever run may not open the chart";
    EXPECT_NE(b.back().type, 5) << "a fever run reaching the last beat would never be placed";
    for (auto [first, last] : fever) {
        EXPECT_GE(last - first + 1, 4) << "fever run at " << first << " is too short to feel";
        EXPECT_EQ(b[first].key, 2) << "fever run at " << first << " should start with the fever colour key";
    }
    auto boss = Runs(b, 4);
    for (auto [first, last] : boss) {
        EXPECT_GT(first, 0) << "a boss beat at index 0 starts no boss section";
        EXPECT_LT(last, static_cast<int>(b.size()) - 1);
    }
}

TEST_P(ChartRules, ColourChangesComeEvery8To32Beats) {
    auto b = Load();
    ASSERT_FALSE(b.empty());
    // Gaps are checked both between all colour changes and between plain changes only.
    for (bool plainOnly : {false, true}) {
        int last = 0;
        int changes = 0;
        for (int i = 1; i < static_cast<int>(b.size()); ++i) {
            bool change = plainOnly ? b[i].key == 1 : b[i].key != 0 && !(b[i].type == 5 && b[i - 1].type == 5);
            if (!change) continue;
            ++changes;
            EXPECT_GE(i - last, 8) << "change at beat " << i << (plainOnly ? " (plain)" : "");
            EXPECT_LE(i - last, 32) << "change at beat " << i << (plainOnly ? " (plain)" : "");
            last = i;
        }
        EXPECT_GT(changes, 0);
        EXPECT_LE(static_cast<int>(b.size()) - 1 - last, 40) << "no colour change near the end";
    }
}

INSTANTIATE_TEST_SUITE_P(Songs, ChartRules, ::testing::ValuesIn(ContentFolder::SongFiles()),
                         [](const auto& info) { return info.param; });

TEST(ChartSet, AtLeastHalfTheSongsHaveABossSection) {
    auto songs = ContentFolder::SongFiles();
    ASSERT_FALSE(songs.empty());
    int withBoss = 0;
    for (const auto& s : songs) {
        std::string error;
        auto b = Values(ContentFolder::Read(ContentFolder::Generated() / "Beats" / (s + ".txt")), error);
        withBoss += !Runs(b, 4).empty();
    }
    EXPECT_GE(withBoss * 2, static_cast<int>(songs.size()));
}

}  // namespace
}  // namespace zen::content_test
