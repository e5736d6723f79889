/*
 * Runs leaderboard reads and writes over one SQLite connection, opened in the constructor. Opening
 * checks the table's layout and rows, renames a bad table or moves a bad file out of the way, then
 * creates the table if it is absent; when the file still cannot be used, the boards fall back to
 * an in-memory database. Submitting compares and writes inside one transaction, while the list and
 * single-entry queries use the same tie order so that their ranks agree. Without a connection,
 * reads come back empty and submissions fail.
 */
#include "platform/storage/score_board_store.hpp"

#include <sqlite3.h>

#include <cstdio>

#include "platform/core/log.hpp"
#include "platform/core/wall_clock.hpp"

namespace zen {
namespace fs = std::filesystem;

namespace {

// Statement with its own clean-up; text arguments bound by copy.
class Stmt {
public:
    // If preparing fails, s_ stays null and ok() is false, so callers test ok() before binding or
    // stepping. Finalizing a null statement does nothing.
    Stmt(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &s_, nullptr); }
    ~Stmt() { sqlite3_finalize(s_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    bool ok() const { return rc_ == SQLITE_OK && s_; }
    // Parameter numbers start at 1, while the column numbers taken by Text and Int start at 0.
    void Bind(int i, std::string_view t) {
        sqlite3_bind_text(s_, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    void Bind(int i, std::int64_t v) { sqlite3_bind_int64(s_, i, v); }
    int Step() { return sqlite3_step(s_); }
    std::string Text(int c) const {
        // The text is fetched before its byte count, so the count refers to the UTF-8 form. An SQL
        // NULL becomes an empty string.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, c));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s_, c))) : std::string();
    }
    std::int64_t Int(int c) const { return sqlite3_column_int64(s_, c); }

private:
    sqlite3_stmt* s_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS leaderboard_scores("
    "board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, time TEXT NOT NULL,"
    "PRIMARY KEY(board, player))";

// Zero-padded fields keep the width fixed: a time of 7:08:09 ends in "_070809". The result has no
// spaces or colons, so it suits both file and table names.
std::string Stamp() {
    const DateTime t = WallClock::NowLocal();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d_%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

}  // namespace

// file_ and persistent_ are set only after a successful open, so in the memory fallback file() is
// empty and persistent() is false.
ScoreBoardStore::ScoreBoardStore(const fs::path& file) {
    std::string error;
    if (!file.empty()) {
        std::error_code ec;
        if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
        bool ok = Open(file, &error);
        // Only a file SQLite reports as corrupt or not a database is moved. Other failures, such
        // as a lock or missing permission, leave it in place and go to the memory fallback. The
        // retry happens once.
        if (!ok && damagedFile_) {
            MoveFileAside(file, error);
            error.clear();
            ok = Open(file, &error);
        }
        if (ok) {
            file_ = file;
            persistent_ = true;
            return;
        }
        LogWarning("Leaderboards: the store " + file.string() + " cannot be used (" + error +
                   "); boards are kept in memory for this session");
    }
    if (!Open(":memory:", &error)) LogError("Leaderboards: no store at all (" + error + ")");
}

ScoreBoardStore::~ScoreBoardStore() {
    if (db_) sqlite3_close_v2(db_);
}

bool ScoreBoardStore::Exec(const char* sql, std::string* error) const {
    char* msg = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
    // A null error means the caller does not want the text, as with the rollback in Submit.
    if (rc != SQLITE_OK && error) *error = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return rc == SQLITE_OK;
}

// Can be called again on the same object: the earlier connection is closed and the damage flag
// reset first, so neither carries over from a failed attempt.
bool ScoreBoardStore::Open(const fs::path& file, std::string* error) {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    damagedFile_ = false;
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A failed open can still hand back a connection. Its message must be copied before the close,
    // which frees it.
    if (rc != SQLITE_OK) {
        *error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
        return false;
    }
    // Waits up to 250 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 250);
    // The preference store shares the file and its journal; both write through WAL.
    if (file != ":memory:" && !Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error)) {
        const int code = sqlite3_errcode(db_) & 0xff;
        damagedFile_ = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        return false;
    }
    // The check has to precede the create statement, because IF NOT EXISTS would accept a table of
    // the wrong shape. After a rename the name is free and an empty table is made.
    std::string why;
    if (!TableIsSound(&why) && !MoveAside(why)) {
        *error = "the damaged board table could not be moved aside";
        return false;
    }
    return Exec(kCreate, error);
}

// Returns true for a missing table or one whose columns and rows pass. An SQLite error while
// checking also counts as unsound, with its message in why.
bool ScoreBoardStore::TableIsSound(std::string* why) const {
    {
        Stmt exists(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'leaderboard_scores'");
        if (!exists.ok()) {
            *why = sqlite3_errmsg(db_);
            return false;
        }
        if (exists.Step() != SQLITE_ROW) return true;  // none yet: made fresh
    }
    // Names, declared types and order must match exactly, so an extra or reordered column also
    // sends the table aside.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"board", "TEXT"}, {"player", "TEXT"}, {"score", "INTEGER"}, {"time", "TEXT"}};
    std::vector<std::pair<std::string, std::string>> columns;
    {
        Stmt info(db_, "PRAGMA table_info(leaderboard_scores)");
        if (!info.ok()) {
            *why = sqlite3_errmsg(db_);
            return false;
        }
        while (info.Step() == SQLITE_ROW) columns.emplace_back(info.Text(1), info.Text(2));
    }
    if (columns != expected) {
        *why = "its columns are not the board layout";
        return false;
    }
    // Declared column types do not bind SQLite: the text 'abc' put into score stays text. The
    // query therefore tests the stored type of each value. A count yields one row, so anything
    // else is an error.
    Stmt bad(db_,
             "SELECT count(*) FROM leaderboard_scores WHERE typeof(board) <> 'text' OR typeof(player) <> 'text' "
             "OR typeof(score) <> 'integer' OR typeof(time) <> 'text' OR board = '' OR player = ''");
    if (!bad.ok() || bad.Step() != SQLITE_ROW) {
        *why = sqlite3_errmsg(db_);
        return false;
    }
    if (const std::int64_t n = bad.Int(0); n > 0) {
        *why = std::to_string(n) + " row(s) do not read";
        return false;
    }
    return true;
}

// The connection is closed before the rename so that SQLite no longer holds the file. It stays
// null on return, and the constructor opens again.
void ScoreBoardStore::MoveFileAside(const fs::path& file, const std::string& why) {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    const std::string base = file.string() + ".damaged-" + Stamp();
    fs::path target = base;
    std::error_code ec;
    // Tries the plain name, then "-1", "-2" and so on, so an earlier damaged copy is not
    // overwritten.
    for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) {
        LogWarning("Leaderboards: " + file.string() + " is unreadable (" + why + ") and could not be moved aside: " +
                   ec.message());
        return;
    }
    // The write-ahead log and shared-memory files belong to the old database and go with it, so
    // the fresh one does not start beside a stale log. They are often absent, hence the ignored
    // error.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignore;
        fs::rename(file.string() + suffix, target.string() + suffix, ignore);
    }
    movedAsideFile_ = target;
    LogWarning("Leaderboards: " + file.string() + " is unreadable (" + why + "); moved it to " + target.string() +
               " and started fresh boards");
}

bool ScoreBoardStore::MoveAside(const std::string& why) {
    const std::string base = std::string(kTable) + "_damaged_" + Stamp();
    std::string target = base;
    // Looks for a free name without filtering by type, since indexes and views are listed there
    // too. The statement is finalized on each pass, before the table is altered.
    for (int n = 1;; ++n) {
        Stmt taken(db_, "SELECT 1 FROM sqlite_master WHERE name = ?1");
        if (!taken.ok()) return false;
        taken.Bind(1, target);
        if (taken.Step() != SQLITE_ROW) break;
        target = base + "_" + std::to_string(n);
    }
    std::string error;
    // A table name cannot be a bound parameter, so it is joined into the text. It consists only of
    // the constant name, the stamp and a counter.
    const std::string sql = "ALTER TABLE leaderboard_scores RENAME TO \"" + target + "\"";
    if (!Exec(sql.c_str(), &error)) {
        LogWarning("Leaderboards: the board table is damaged (" + why + ") and could not be moved aside: " + error);
        return false;
    }
    movedAside_ = target;
    LogWarning("Leaderboards: the board table is damaged (" + why + "); moved it to " + target +
               " and started fresh boards");
    return true;
}

// With a best of 500, submitting 700 returns Improved and stores the new time; submitting 500
// returns Kept and leaves the row alone. Empty names are refused because TableIsSound would count
// such a row as damage at the next open.
ScoreBoardStore::Submitted ScoreBoardStore::Submit(std::string_view board, std::string_view player,
                                                   std::int64_t score, std::string_view time) {
    if (!db_ || board.empty() || player.empty()) return Submitted::Failed;
    std::string error;
    // Takes the write lock before reading, so no other connection can change the best between the
    // comparison and the write.
    if (!Exec("BEGIN IMMEDIATE", &error)) {
        LogWarning("Leaderboards: cannot write the board " + std::string(board) + " (" + error + ")");
        return Submitted::Failed;
    }
    // The message is read before the rollback, which would replace it. Each failure after BEGIN
    // goes through here, so no transaction is left open.
    auto fail = [&](const char* what) {
        LogWarning(std::string("Leaderboards: ") + what + " failed for the board " + std::string(board) + " (" +
                   sqlite3_errmsg(db_) + ")");
        Exec("ROLLBACK", nullptr);
        return Submitted::Failed;
    };
    // Stays empty when the player has no row, so a first score counts as improved even if it is
    // zero or negative.
    std::optional<std::int64_t> best;
    {
        Stmt get(db_, "SELECT score FROM leaderboard_scores WHERE board = ?1 AND player = ?2");
        if (!get.ok()) return fail("reading");
        get.Bind(1, board);
        get.Bind(2, player);
        const int rc = get.Step();
        if (rc == SQLITE_ROW) best = get.Int(0);
        else if (rc != SQLITE_DONE) return fail("reading");
    }
    const bool improved = !best || score > *best;
    if (improved) {
        Stmt put(db_, "INSERT OR REPLACE INTO leaderboard_scores(board, player, score, time) VALUES(?1, ?2, ?3, ?4)");
        if (!put.ok()) return fail("writing");
        put.Bind(1, board);
        put.Bind(2, player);
        put.Bind(3, score);
        put.Bind(4, time);
        if (put.Step() != SQLITE_DONE) return fail("writing");
    }
    // Commits in the Kept case too, which ends the transaction and releases the write lock.
    if (!Exec("COMMIT", &error)) return fail("committing");
    return improved ? Submitted::Improved : Submitted::Kept;
}

std::vector<ScoreBoardStore::Entry> ScoreBoardStore::Top(std::string_view board, int count) const {
    std::vector<Entry> out;
    if (!db_ || count <= 0) return out;
    // The player name as last key makes the order total, so tied scores still get distinct ranks,
    // numbered from 1 by position.
    Stmt q(db_,
           "SELECT player, score, time FROM leaderboard_scores WHERE board = ?1 "
           "ORDER BY score DESC, time ASC, player ASC LIMIT ?2");
    if (!q.ok()) return out;
    q.Bind(1, board);
    q.Bind(2, static_cast<std::int64_t>(count));
    while (q.Step() == SQLITE_ROW)
        out.push_back({static_cast<int>(out.size()) + 1, q.Text(0), q.Int(1), q.Text(2)});
    return out;
}

// The rank is one more than the number of rows ahead in Top's order. With scores 900, 700 and 700,
// the later 700 has two rows ahead and gets rank 3. Changing either ordering means changing both.
std::optional<ScoreBoardStore::Entry> ScoreBoardStore::EntryOf(std::string_view board, std::string_view player) const {
    if (!db_) return std::nullopt;
    Stmt q(db_,
           "SELECT s.score, s.time, (SELECT count(*) FROM leaderboard_scores o WHERE o.board = s.board AND "
           "(o.score > s.score OR (o.score = s.score AND (o.time < s.time OR (o.time = s.time AND o.player < s.player)))))"
           " FROM leaderboard_scores s WHERE s.board = ?1 AND s.player = ?2");
    if (!q.ok()) return std::nullopt;
    q.Bind(1, board);
    q.Bind(2, player);
    if (q.Step() != SQLITE_ROW) return std::nullopt;
    return Entry{static_cast<int>(q.Int(2)) + 1, std::string(player), q.Int(0), q.Text(1)};
}

// Zero also stands for a failed query, not only for an empty board.
int ScoreBoardStore::Count(std::string_view board) const {
    if (!db_) return 0;
    Stmt q(db_, "SELECT count(*) FROM leaderboard_scores WHERE board = ?1");
    if (!q.ok()) return 0;
    q.Bind(1, board);
    return q.Step() == SQLITE_ROW ? static_cast<int>(q.Int(0)) : 0;
}

}  // namespace zen
