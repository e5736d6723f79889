#pragma once
// High-score boards kept in a SQLite file of their own beside the player's preference store: one
// row per board and player name, holding that player's best score and when it was made. Every
// submission is one committed transaction (WAL journal). A table that is not in our layout, or
// holds rows that do not read, is renamed aside (kept in the file for inspection); a file that is
// not a database at all is moved aside like the preference store. Either way a warning says where
// it went and fresh boards start. Main thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace zen {

class ScoreBoardStore {
public:
    static constexpr const char* kTable = "leaderboard_scores";
    /// File name of the boards in the player's data folder.
    static constexpr const char* kFileName = "leaderboards.db";

    struct Entry {
        int rank = 0;  // 1 = best
        std::string player;
        std::int64_t score = 0;
        std::string time;  // when the best was made, "yyyy-MM-dd HH:mm:ss,fff" local time
    };
    enum class Submitted { Improved, Kept, Failed };

    /// Opens the table in `file` (created when missing); an empty path keeps the boards in memory.
    explicit ScoreBoardStore(const std::filesystem::path& file);
    ~ScoreBoardStore();
    ScoreBoardStore(const ScoreBoardStore&) = delete;
    ScoreBoardStore& operator=(const ScoreBoardStore&) = delete;

    /// Records `score` for `player` on `board`: a better score replaces the player's best (with
    /// `time`), a lower or equal one keeps it. Failed when the store cannot be written.
    Submitted Submit(std::string_view board, std::string_view player, std::int64_t score, std::string_view time);
    /// The best `count` entries, best first (equal scores: the earlier one first).
    std::vector<Entry> Top(std::string_view board, int count) const;
    /// The player's entry with its rank on the board, or none.
    std::optional<Entry> EntryOf(std::string_view board, std::string_view player) const;
    int Count(std::string_view board) const;

    const std::filesystem::path& file() const { return file_; }
    /// True while the boards live in a file.
    bool persistent() const { return persistent_; }
    /// Name the damaged table was renamed to at open, else empty.
    const std::string& movedAside() const { return movedAside_; }
    /// Where a damaged file was moved at open, else empty.
    const std::filesystem::path& movedAsideFile() const { return movedAsideFile_; }

private:
    bool Open(const std::filesystem::path& file, std::string* error);
    bool TableIsSound(std::string* why) const;
    bool MoveAside(const std::string& why);
    void MoveFileAside(const std::filesystem::path& file, const std::string& why);
    bool Exec(const char* sql, std::string* error) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    bool persistent_ = false;
    bool damagedFile_ = false;  // the last Open found a file that is not a database
    std::string movedAside_;
    std::filesystem::path movedAsideFile_;
};

}  // namespace zen
