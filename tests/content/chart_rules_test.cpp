// Every generated chart must be readable by the game and follow the chart-making rules: rising times at
// least 0.25 s apart, every wall kind in use, fever runs that neither open nor close the chart, colour
// changes every 8 to 32 beats, and boss runs in at least half of the songs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "tests/content/content_folder.hpp"

namespace zen::content_test {
namespace {

struct Beat {
    long long ms = 0;  // time in whole milliseconds as written
    int type = 0;
    int key = 0;
};

bool IsInteger(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Reads a chart strictly: the text must have a header, no blank or short line, no line feed at the end,
// and only plain integers and '.' decimals, so it reads the same on every device.
std::vector<Beat> ReadChart(const std::string& text, std::string& error) {
    std::vector<Beat> beats;
    auto lines = ContentFolder::Split(text, '\n');
    if (lines.size() < 3) {
        error = "fewer than two beats";
        return {};
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        auto cols = ContentFolder::Split(lines[i], '\t');
        const std::string where = "line " + std::to_string(i + 1) + ": ";
        if (cols.size() < 4) {
            error = where + "fewer than four columns (blank line or line feed at the end?)";
            return {};
        }
        const std::string& t = cols[3];
        auto dot = t.find('.');
        if (!IsInteger(cols[1]) || !IsInteger(cols[2]) || dot == std::string::npos || !IsInteger(t.substr(0, dot)) ||
            !IsInteger(t.substr(dot + 1)) || t.size() - dot - 1 > 3) {
            error = where + "malformed numbers: " + lines[i];
            return {};
        }
        std::string frac = t.substr(dot + 1);
        frac.resize(3, '0');
        beats.push_back({std::atoll(t.substr(0, dot).c_str()) * 1000 + std::atoll(frac.c_str()), std::atoi(cols[1].c_str()),
                         std::atoi(cols[2].c_str())});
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
        std::string error;
        auto beats = ReadChart(ContentFolder::Read(path), error);
        EXPECT_TRUE(error.empty()) << path << ": " << error;
        return beats;
    }
};

TEST_P(ChartRules, TimesRiseAtLeastAQuarterSecondApart) {
    auto b = Load();
    ASSERT_GE(b.size(), 2u);
    EXPECT_GT(b.front().ms, 0);
    for (std::size_t i = 1; i < b.size(); ++i)
        ASSERT_GE(b[i].ms - b[i - 1].ms, 250) << "beats " << i - 1 << " and " << i;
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
        auto b = ReadChart(ContentFolder::Read(ContentFolder::Generated() / "Beats" / (s + ".txt")), error);
        withBoss += !Runs(b, 4).empty();
    }
    EXPECT_GE(withBoss * 2, static_cast<int>(songs.size()));
}

TEST(ChartReader, RejectsWhatTheGameCannotRead) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"trailing line feed", "h\n0\t0\t0\t1.000\n1\t0\t0\t2.000\n"},
        {"blank line", "h\n0\t0\t0\t1.000\n\n1\t0\t0\t2.000"},
        {"decimal comma", "h\n0\t0\t0\t1,500\n1\t0\t0\t2.000"},
        {"short line", "h\n0\t0\t1.000\n1\t0\t0\t2.000"},
        {"single beat", "h\n0\t0\t0\t1.000"},
    };
    for (const auto& [name, text] : cases) {
        std::string error;
        ReadChart(text, error);
        EXPECT_FALSE(error.empty()) << name;
    }
    std::string error;
    auto ok = ReadChart("index\ttype\tkey\ttime\n0\t0\t0\t1.5\n1\t5\t2\t2.25\textra", error);
    EXPECT_TRUE(error.empty()) << error;
    ASSERT_EQ(ok.size(), 2u);
    EXPECT_EQ(ok[0].ms, 1500);
    EXPECT_EQ(ok[1].ms, 2250);
    EXPECT_EQ(ok[1].type, 5);
}

}  // namespace
}  // namespace zen::content_test
