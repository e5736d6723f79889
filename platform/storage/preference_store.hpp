#pragma once
// The player's key-value store: integers, floats and texts under text keys, kept in one SQLite file
// (WAL journal) and written through on every set, so a value whose set has returned survives a
// killed process. Reads come from an in-memory copy. A file that cannot be read is moved aside and a
// fresh store started; a store that cannot be written (locked, disk full) keeps the values in memory,
// warns and retries on the next write. Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zen {

class PreferenceStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    /// A store that lives in memory only (tests, or when no data folder is known).
    PreferenceStore();
    /// Opens (or creates) the store file; never throws, see the class comment for failures.
    explicit PreferenceStore(const std::filesystem::path& file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    // Each set is committed to the file before it returns (unless the file is unwritable).
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Every key with its value, sorted by key.
    std::vector<std::pair<std::string, Value>> Entries() const;

    const std::filesystem::path& file() const { return file_; }
    /// True while the values live in a file (false for memory-only stores and after open failures).
    bool persistent() const { return db_ != nullptr; }
    /// Writes that could not reach the file yet (locked or full store).
    std::size_t pendingWrites() const { return pending_.size(); }
    /// Where a damaged file was moved at open, else empty.
    const std::filesystem::path& movedAside() const { return movedAside_; }

    /// Why changes are not reaching the file ("the disk is full", "the data folder is read-only" ...);
    /// empty while every change is saved.
    const std::string& saveProblem() const { return problem_; }
    /// Reopens the file if it is closed and writes what is waiting. True when nothing is left waiting.
    bool Retry();
    /// Test seam: while `reason` is not empty, every open and write of the file fails with it.
    void SetWriteFault(std::string reason) { fault_ = std::move(reason); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Pending {
        std::string key;
        bool erase = false;   // delete instead of write
        bool eraseAll = false;
    };

    using Map = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;

    bool OpenFile(std::string* error, bool* damaged);
    bool CheckSchema(std::string* error, bool* damaged);
    bool LoadAll(Map& into, std::string* error, bool* damaged);
    bool OpenWritable(Map& into, std::string* error);
    void CloseDb();
    void LoadReadOnly();
    bool LoadFrom(const std::string& uri, int flags);
    void MoveAside(const std::string& reason);
    bool Reopen();
    void SetProblem(const std::string& reason);
    void ClearProblem();
    void Set(std::string_view key, Value value);
    bool Persist(const Pending& p);
    void Write(Pending p);
    bool Flush(bool force);
    const Value* Find(std::string_view key) const;

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    Map cache_;
    std::vector<Pending> pending_;
    std::string problem_;
    std::string fault_;
    std::chrono::steady_clock::time_point nextRetry_{};  // reopening a closed file: not before
};

}  // namespace zen
