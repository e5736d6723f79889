/*
 * Covers the chart parser on literal text and then the file readers that feed it. ParseChart skips
 * the header line and turns the rows into three parallel arrays, or returns nothing and explains
 * why through the optional reason. The fixture tests add the lookup of charts under Beats and the
 * songs text, where a file written to the data folder takes precedence over the shipped resource.
 */
#include "data/handle_text_file.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/data/data_fixture.hpp"

namespace zen {
namespace {

// Turns enum values into integers so that numbers without an enumerator can be compared too.
template <class E>
std::vector<int> Ints(const std::vector<E>& v) {
    std::vector<int> out;
    for (E e : v) out.push_back(static_cast<int>(e));
    return out;
}

// The columns are row number, type, key and time. There is no line feed after the last row,
// because the parser refuses an empty last line.
const std::string kPlain = "n\ttype\tkey\ttime\n1\t0\t0\t0.5\n2\t1\t1\t1.0\n3\t4\t2\t1.5";

TEST(ChartParse, EquivalentChartsReadTheSameArrays) {
    const ChartData expected{{0.5f, 1.0f, 1.5f},
                             {TypeTile::normal, TypeTile::opposite, TypeTile::boss},
                             {TypeKeyBeat::normal, TypeKeyBeat::changeColor, TypeKeyBeat::changeColorFever}};
    // Each text is a variation of the same three beats. In the last case the first column is
    // empty, which passes because the row number is not used.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"plain", kPlain},
        {"byte-order mark and free header", "\xEF\xBB\xBFwhatever\tyou\tlike\n1\t0\t0\t0.5\n2\t1\t1\t1.0\n3\t4\t2\t1.5"},
        {"CR LF", "n\r\n1\t0\t0\t0.5\r\n2\t1\t1\t1.0\r\n3\t4\t2\t1.5"},
        {"extra columns", "n\n1\t0\t0\t0.5\tx\n2\t1\t1\t1.0\t\t\n3\t4\t2\t1.5\tlast"},
        {"white space and signs", "n\n\t 0\t+0 \t 0.5 \n\t1\t1\t1e0\n\t+4\t2\t+1.5"},
    };
    for (const auto& c : cases) {
        std::string reason;
        auto chart = HandleTextFile::ParseChart(c.text, "Beats/t", &reason);
        // The arrays are read through the optional below, so a failed parse has to end the test
        // here and show its reason.
        ASSERT_TRUE(chart) << c.what << ": " << reason;
        EXPECT_EQ(chart->beatsArray, expected.beatsArray) << c.what;
        EXPECT_EQ(chart->typeBeatsArray, expected.typeBeatsArray) << c.what;
        EXPECT_EQ(chart->typeKeysArray, expected.typeKeysArray) << c.what;
    }
}

TEST(ChartParse, DecimalCommaIsAGroupSeparator) {
    auto chart = HandleTextFile::ParseChart("n\n1\t0\t0\t2,5\n2\t0\t0\t2.5\n3\t0\t0\t1,000.25", "Beats/t");
    ASSERT_TRUE(chart);
    // Commas are dropped before conversion, so "2,5" becomes 25 and "1,000.25" becomes 1000.25.
    // The result also shows that times need not ascend.
    EXPECT_EQ(chart->beatsArray, (std::vector<float>{25.f, 2.5f, 1000.25f}));
}

TEST(ChartParse, FailuresNameTheChartAndLineAndReturnNothing) {
    const struct {
        std::string text, reason;
    } cases[] = {
        {kPlain + "\n", "Beats/t line 5: empty last line (the chart must not end with a line feed)"},
        {"n\n1\t0\t0\t0.5\n\n2\t0\t0\t1", "Beats/t line 3: blank line"},
        {"n\n1\t0\t0\t0.5\n2\t0\t0", "Beats/t line 3: expected 4 tab-separated columns, found 3"},
        {"n\n1\t0\t0\t0.5\n2\tx\t0\t1", "Beats/t line 3: beat type \"x\" is not an integer"},
        {"n\n1\t0\t0\t0.5\n2\t0\t1.5\t1", "Beats/t line 3: key \"1.5\" is not an integer"},
        {"n\n1\t0\t0\t0.5\n2\t0\t0\tsoon\r", "Beats/t line 3: time \"soon\\r\" is not a number"},
        {"n\n1\t0\t0\t0.5\n2\t0\t0\t1e39", "Beats/t line 3: time \"1e39\" is not a number"},
        {"n\n1\t99999999999\t0\t0.5\n2\t0\t0\t1", "Beats/t line 2: beat type \"99999999999\" is not an integer"},
        {"n\n1\t0\t0\t0.5", "Beats/t: 1 beat(s); a chart needs at least two"},
        {"only a header", "Beats/t: 0 beat(s); a chart needs at least two"},
        {"n\n1\t5\t2\t0.5\n2\t0\t0\t1", "Beats/t line 2: the first beat may not be of type crazy (5)"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_FALSE(HandleTextFile::ParseChart(c.text, "Beats/t", &reason)) << c.reason;
        // The whole text is compared, so any change of wording in the parser has to be made here
        // as well.
        EXPECT_EQ(reason, c.reason);
    }
}

// Unknown numbers pass through unchanged, so code that switches on these values must cope with
// ones that have no enumerator.
TEST(ChartParse, OutOfRangeTypesAndKeysAreKept) {
    auto chart = HandleTextFile::ParseChart("n\n1\t9\t-3\t0.5\n2\t0\t7\t1", "Beats/t");
    ASSERT_TRUE(chart);
    EXPECT_EQ(Ints(chart->typeBeatsArray), (std::vector<int>{9, 0}));
    EXPECT_EQ(Ints(chart->typeKeysArray), (std::vector<int>{-3, 7}));
}

class HandleTextFileTest : public testing::DataFixture {};

TEST_F(HandleTextFileTest, ThreeReadsOfAResourceChartAreParallel) {
    auto beats = HandleTextFile::ReadFileBeat("song_alpha");
    auto types = HandleTextFile::ReadFileTypeBeat("song_alpha");
    auto keys = HandleTextFile::ReadFileKeyBeat("song_alpha");
    ASSERT_TRUE(beats && types && keys);
    EXPECT_EQ(*beats, (std::vector<float>{0.5f, 1.f, 1.5f, 2.25f}));
    // Type 5 is accepted here because it is the third beat; the parser refuses it only on the
    // first.
    EXPECT_EQ(Ints(*types), (std::vector<int>{0, 1, 5, 0}));
    EXPECT_EQ(Ints(*keys), (std::vector<int>{0, 1, 2, 0}));
    std::string reason;
    EXPECT_FALSE(HandleTextFile::ReadFileBeat("no_such_song", &reason));
    EXPECT_EQ(reason, "Beats/no_such_song: chart not found");
    // The name is looked up below Beats, and one that climbs out of that folder yields no chart.
    EXPECT_FALSE(HandleTextFile::ReadFileBeat("../Configs/ConfigPlayers", &reason));
}

TEST_F(HandleTextFileTest, SongsTextComesFromTheDataFolderFileOnceWritten) {
    EXPECT_EQ(HandleTextFile::PathSongData(), (data_ / "SongsDataJson.txt").string());
    EXPECT_NE(HandleTextFile::ReadString().find("song_gamma"), std::string::npos);  // the shipped resource
    ASSERT_TRUE(HandleTextFile::WriteString("[{\"id\": 0, \"nameSongGetFile\": \"remote\"}]"));
    EXPECT_EQ(HandleTextFile::ReadString(), "[{\"id\": 0, \"nameSongGetFile\": \"remote\"}]");
    // The new text is shorter than the old one, so anything left from the earlier write would show
    // up behind it.
    ASSERT_TRUE(HandleTextFile::WriteString("[]"));  // whole content replaced, not appended
    EXPECT_EQ(HandleTextFile::ReadString(), "[]");
    EXPECT_NE(HandleTextFile::ReadDailyChallenge().find("\"day\": 2"), std::string::npos);
}

}  // namespace
}  // namespace zen
