/*
 * Exercises ScoreBoardStore against real SQLite files, each test in its own temporary folder. One
 * test fills two boards, closes the store and opens it again, then checks ranking, ties and
 * lookups on what was read back from disk. The other plants damaged tables or a junk file before
 * the store opens, then checks that the old data is set aside, the move is logged and new scores
 * are accepted. Two helpers use SQLite directly, so damage can be planted and leftovers inspected
 * without going through the store.
 */
#include "platform/storage/score_board_store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "tests/storage/temp_folder.hpp"

namespace zen {
namespace {

// Opens or creates the database and runs every statement in the string. A failed ASSERT_EQ leaves
// only this helper, not the calling test.
void Sql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* msg = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
    sqlite3_free(msg);
    sqlite3_close(db);
}

// Errors are not reported here: if the open or the prepare fails, stepping yields no row and the
// list comes back empty, which the caller's search then reports as a missing table.
std::vector<std::string> Tables(const std::filesystem::path& file) {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

class ScoreBoards : public ::testing::Test {
protected:
    testing::TempFolder dir_;
    // Must stay declared after dir_, since its initializer reads dir_ and members are built in
    // declaration order.
    std::filesystem::path file_ = dir_ / ScoreBoardStore::kFileName;
};

TEST_F(ScoreBoards, EachPlayerKeepsABestRankedByScoreThenByTheEarlierTimeAndItSurvivesAReopen) {
    {
        ScoreBoardStore boards(file_);
        ASSERT_TRUE(boards.persistent());
        // Scores run from 0 to 1100 and the day wraps after i = 9, so p10 gets 1000 on the 20th
        // and p11 gets 1100 on the 21st. Even p0's score of 0 counts as Improved, being a first
        // entry.
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(boards.Submit("lb_a", "p" + std::to_string(i), 100 * i, "2026-12-2" + std::to_string(i % 10) + " 10:00:00,000"),
                      ScoreBoardStore::Submitted::Improved);
        // p3 already holds 300, so 250 changes nothing; the 1000 that follows ties p10 at a later
        // time.
        EXPECT_EQ(boards.Submit("lb_a", "p3", 250, "2026-12-29 10:00:00,000"), ScoreBoardStore::Submitted::Kept);
        EXPECT_EQ(boards.Submit("lb_a", "p3", 1000, "2026-12-30 10:00:00,000"), ScoreBoardStore::Submitted::Improved);
        EXPECT_EQ(boards.Submit("lb_b", "p3", 5, "2026-12-30 10:00:00,000"), ScoreBoardStore::Submitted::Improved);
    }
    ScoreBoardStore boards(file_);
    EXPECT_EQ(boards.Count("lb_a"), 12);
    EXPECT_EQ(boards.Count("lb_b"), 1);
    const auto top = boards.Top("lb_a", 10);
    ASSERT_EQ(top.size(), 10u);
    // p10 (1000, made on the 20th) ranks before p3 (1000, made on the 30th).
    const std::vector<std::string> order{"p11", "p10", "p3", "p9", "p8", "p7", "p6", "p5", "p4", "p2"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(top[i].player, order[i]) << i;
        EXPECT_EQ(top[i].rank, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(top[2].score, 1000);
    EXPECT_EQ(top[2].time, "2026-12-30 10:00:00,000");
    // p0 at rank 12 lies outside the top ten, so ranks must come from the whole board.
    for (const auto& [player, rank] : std::vector<std::pair<std::string, int>>{{"p10", 2}, {"p3", 3}, {"p0", 12}}) {
        const auto e = boards.EntryOf("lb_a", player);
        ASSERT_TRUE(e) << player;
        EXPECT_EQ(e->rank, rank) << player;
    }
    EXPECT_FALSE(boards.EntryOf("lb_a", "nobody"));
    EXPECT_EQ(boards.Submit("", "p1", 1, "t"), ScoreBoardStore::Submitted::Failed);
}

TEST_F(ScoreBoards, ADamagedTableOrFileIsMovedAsideAndFreshBoardsStart) {
    // The second case has a valid schema: SQLite's INTEGER affinity stores the text 'lots' as it
    // is, so the fault shows only when rows are read.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"other columns", "CREATE TABLE leaderboard_scores(board TEXT, who TEXT, points REAL);"
                          "INSERT INTO leaderboard_scores VALUES('lb_a', 'x', 1.5);"},
        {"a row that does not read",
         "CREATE TABLE leaderboard_scores(board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL,"
         " time TEXT NOT NULL, PRIMARY KEY(board, player));"
         "INSERT INTO leaderboard_scores VALUES('lb_a', 'ok', 10, '2026-12-24 10:00:00,000');"
         "INSERT INTO leaderboard_scores VALUES('lb_a', 'bad', 'lots', '2026-12-24 10:00:00,000');"},
    };
    for (const auto& [what, sql] : cases) {
        SCOPED_TRACE(what);
        std::filesystem::remove(file_);
        Sql(file_, sql);
        // Has to exist before the store, whose constructor does the move and logs it.
        LogCapture log;
        ScoreBoardStore boards(file_);
        EXPECT_TRUE(boards.persistent());
        ASSERT_FALSE(boards.movedAside().empty());
        EXPECT_TRUE(log.Contains("moved it to " + boards.movedAside()));
        // Zero in the second case too: the readable 'ok' row is not carried over.
        EXPECT_EQ(boards.Count("lb_a"), 0);
        EXPECT_EQ(boards.Submit("lb_a", "p", 7, "2026-12-25 10:00:00,000"), ScoreBoardStore::Submitted::Improved);
        const auto tables = Tables(file_);
        EXPECT_NE(std::find(tables.begin(), tables.end(), boards.movedAside()), tables.end());  // kept to inspect
    }
    // A file that is not a database at all goes aside whole, bytes intact.
    std::filesystem::remove(file_);
    const std::string junk(4096, 'x');
    { std::ofstream(file_, std::ios::binary) << junk; }
    LogCapture log;
    ScoreBoardStore boards(file_);
    EXPECT_TRUE(boards.persistent());
    ASSERT_FALSE(boards.movedAsideFile().empty());
    EXPECT_TRUE(log.Contains("moved it to " + boards.movedAsideFile().string()));
    std::ifstream kept(boards.movedAsideFile(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), junk);
    EXPECT_EQ(boards.Submit("lb_a", "p", 7, "2026-12-25 10:00:00,000"), ScoreBoardStore::Submitted::Improved);
}

}  // namespace
}  // namespace zen
