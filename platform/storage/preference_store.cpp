/*
 * Keeps key-value preferences in an in-memory map and mirrors each change into one SQLite table.
 * Getters read only the map. A set or delete changes the map first, then queues a Pending entry
 * that Write and Flush hand to Persist, which looks up the current value in the map by key.
 * Opening goes through OpenWritable, which checks the schema, prepares the statements and loads
 * every row; if that fails, LoadReadOnly tries to fill the map while the database handle stays
 * closed. Changes that cannot be written wait in order in pending_, and later writes, Retry or the
 * destructor try them again.
 */
#include "platform/storage/preference_store.hpp"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <system_error>

#include "platform/core/log.hpp"
#include "platform/core/wall_clock.hpp"

namespace zen {
namespace fs = std::filesystem;

namespace {

// These numbers are stored in the kind column of every row, so changing or reusing one would make
// existing files load with the wrong type.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindText = 2;
// Shortest gap between two unforced attempts to reopen a closed file; Flush applies it.
constexpr auto kRetryInterval = std::chrono::seconds(1);
// Keys named in the error line of changes lost at close.
constexpr std::size_t kKeysNamed = 12;

// Decides whether OpenWritable may move the file aside and start afresh, so a passing condition
// such as a lock or a full disk must not be listed here.
bool IsDamage(int code) {
    // Extended result codes keep the primary code in their low byte: SQLITE_IOERR_WRITE is 778,
    // and 778 & 0xff gives 10, SQLITE_IOERR.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
           primary == SQLITE_ERROR || primary == SQLITE_MISMATCH;
}

/// Why a call on the store in `folder` failed, in words a player understands where the cause is a
/// common one.
std::string Reason(sqlite3* db, int rc, const fs::path& folder) {
    // The tests run from the most specific evidence to the least: SQLite's own code and the saved
    // errno first, then the state of the folder, and last SQLite's general message.
    const int primary = rc & 0xff;
    const int err = db ? sqlite3_system_errno(db) : 0;
    if (primary == SQLITE_FULL || err == ENOSPC || err == EDQUOT) return "the disk is full";
    if (primary == SQLITE_READONLY || err == EROFS || err == EACCES || err == EPERM)
        return "the data folder is read-only";
    // Tested before the folder is probed, so that a lock is not blamed on a disk that happens to
    // be full as well.
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return "the store is locked by another program";
    // SQLite does not always keep the system's reason (opening the journal's side files): ask the folder.
    struct statvfs fsInfo {};
    // A bare file name has an empty parent path, which statvfs would reject, so the current
    // directory is asked instead.
    if (::statvfs((folder.empty() ? fs::path(".") : folder).c_str(), &fsInfo) == 0) {
        if (fsInfo.f_flag & ST_RDONLY) return "the data folder is read-only";
        // f_bavail counts the blocks open to unprivileged processes, so it can reach zero while
        // some blocks are still reserved for root.
        if (fsInfo.f_bavail == 0) return "the disk is full";
    }
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// Local time as fixed-width digits, year first, so the names MoveAside builds from it sort by
// time.
std::string Stamp() {
    const DateTime t = WallClock::NowLocal();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

/// A file name as an SQLite URI path: the characters that end or escape a path are percent-encoded.
std::string UriPath(const std::string& path) {
    // For example "a?b#1%.db" becomes "file:a%3Fb%231%25.db". Without the encoding SQLite would
    // take everything after the "?" as URI parameters and open another file.
    std::string out = "file:";
    // The byte must be unsigned: as a signed char, the bytes of a non-ASCII UTF-8 letter would be
    // negative and pass the test for control characters.
    for (unsigned char c : path) {
        if (c == '?' || c == '#' || c == '%' || c < 0x20) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Words for the warning in LoadAll; a NULL column takes the default branch.
const char* TypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER: return "an integer";
        case SQLITE_FLOAT: return "a float";
        case SQLITE_TEXT: return "a text";
        case SQLITE_BLOB: return "a blob";
        default: return "a null";
    }
}

}  // namespace

// file_ stays empty, and that is what marks a memory-only store: the setters, Retry and the
// destructor test it before they touch SQLite.
PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const fs::path& file) : file_(file) {
    std::error_code ec;
    // An error here is not examined, because a folder that could not be made shows up as a failed
    // open just below, with a reason for the player.
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    std::string error;
    if (OpenWritable(cache_, &error)) return;
    // Not writable (read-only folder, no space, locked): what the file holds is still the player's.
    LoadReadOnly();
    // Called after LoadReadOnly, whose attempts leave db_ closed. nextRetry_ is still at its
    // initial value, so the first write tries to reopen without waiting.
    SetProblem(error);
}

PreferenceStore::~PreferenceStore() {
    if (!file_.empty() && !pending_.empty()) {
        // A last forced attempt, which ignores the retry interval. Whatever still waits after it
        // is lost with the object, hence the error line.
        Retry();
        if (!pending_.empty()) {
            std::string keys;
            std::size_t named = 0;
            for (const auto& p : pending_) {
                // With 13 waiting changes, the first 12 are named and the line ends in ", ...".
                if (named == kKeysNamed) {
                    keys += ", ...";
                    break;
                }
                keys += (named++ ? ", " : "") + (p.eraseAll ? std::string("(delete all)") : p.key);
            }
            LogError("Preference store " + file_.string() + ": " + std::to_string(pending_.size()) +
                     " changes could not be saved (" + problem_ + "): " + keys);
        }
    }
    CloseDb();
}

// Can be called in any state and more than once, since every pointer is nulled. The statements
// belong to the connection and are finalized before it is closed.
void PreferenceStore::CloseDb() {
    if (upsert_) sqlite3_finalize(upsert_);
    if (erase_) sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Fills `into` only on success and leaves it empty after a failed open or load. It makes at most
// two attempts, the second only when the first found damage; a locked or full store is left where
// it is.
bool PreferenceStore::OpenWritable(Map& into, std::string* error) {
    if (!fault_.empty()) {
        *error = fault_;
        return false;
    }
    bool damaged = false;
    if (OpenFile(error, &damaged) && LoadAll(into, error, &damaged)) return true;
    // Needed even when the open itself failed, since sqlite3_open_v2 usually hands back a handle
    // then too. It also releases the file before MoveAside renames it.
    CloseDb();
    into.clear();
    if (!damaged) return false;
    MoveAside(*error);
    error->clear();
    damaged = false;
    // The path is normally free now, so this creates an empty store. If the rename failed, the
    // same file is met again and the attempt ends in the warning below.
    if (OpenFile(error, &damaged) && LoadAll(into, error, &damaged)) return true;
    CloseDb();
    into.clear();
    LogWarning("Preference store " + file_.string() + " could not be recreated (" + *error + ")");
    return false;
}

bool PreferenceStore::OpenFile(std::string* error, bool* damaged) {
    // SQLite reads the file lazily, so this can succeed on a file that is no database at all; the
    // first query in CheckSchema then reports it.
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        *error = Reason(db_, rc, file_.parent_path());
        *damaged = IsDamage(rc);
        return false;
    }
    // A lock held by another connection is waited for up to 250 ms, and the calling thread blocks
    // for that time.
    sqlite3_busy_timeout(db_, 250);
    // From here on result codes carry extra detail in their upper bits, so comparisons with
    // primary codes must mask them with 0xff first.
    sqlite3_extended_result_codes(db_, 1);
    // SQLite falls back to a read-only handle on a read-only file system; such a handle never
    // takes a write, even once the folder is writable again.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        *error = "the data folder is read-only";
        return false;
    }
    // Must come before the setup statements, which would switch another program's database to WAL
    // and add a table to it.
    if (!CheckSchema(error, damaged)) return false;
    // WAL with synchronous NORMAL: a commit is in the journal file before the call returns, so a
    // killed process loses nothing that was acknowledged; only a power cut may drop the latest commits.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
    char* msg = nullptr;
    rc = sqlite3_exec(db_, setup, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        *error = IsDamage(rc) && msg ? std::string(msg) : Reason(db_, rc, file_.parent_path());
        sqlite3_free(msg);
        *damaged = IsDamage(rc);
        return false;
    }
    // Prepared only after the table exists, since compiling a statement against a missing table
    // fails. REPLACE relies on key being the primary key: a second set of a key overwrites its
    // row.
    rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                            &upsert_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr);
    if (rc != SQLITE_OK) {
        *error = Reason(db_, rc, file_.parent_path());
        *damaged = IsDamage(rc);
        return false;
    }
    return true;
}

// Accepts two cases: a database without tables or views, which OpenFile then fills, and one
// holding just prefs with the expected columns. A foreign table counts as damage, so OpenWritable
// moves that file aside instead of writing into it.
bool PreferenceStore::CheckSchema(std::string* error, bool* damaged) {
    // A database of another program is not adopted: its only table must be ours, with our columns.
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND "
                                     "name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", -1, &q, nullptr);
    std::string foreign;
    bool hasPrefs = false;
    // If the prepare failed, q is null and the loop is skipped, so rc keeps the error of the
    // prepare and the test after the loop reports it.
    while (q && (rc = sqlite3_step(q)) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        const std::string name = t ? t : "";
        if (name == "prefs") hasPrefs = true;
        else if (foreign.empty()) foreign = name;
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) {
        *error = IsDamage(rc) ? std::string(sqlite3_errmsg(db_)) : Reason(db_, rc, file_.parent_path());
        *damaged = IsDamage(rc);
        return false;
    }
    if (foreign.empty() && hasPrefs) {
        std::vector<std::string> columns;
        rc = sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('prefs')", -1, &q, nullptr);
        while (q && (rc = sqlite3_step(q)) == SQLITE_ROW) {
            const auto* c = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            columns.emplace_back(c ? c : "");
        }
        sqlite3_finalize(q);
        // Names and order must both match, so adding a column to the table would make this reject
        // every existing store unless the list changes with it.
        if (columns != std::vector<std::string>{"key", "kind", "value"}) foreign = "prefs (other columns)";
    }
    if (foreign.empty()) return true;
    *error = "not a preference store (it holds the table " + foreign + ")";
    *damaged = true;
    return false;
}

// Checks the file's integrity, then copies each valid row into `into`. A failure midway leaves the
// rows read so far in the map, so the callers clear it.
bool PreferenceStore::LoadAll(Map& into, std::string* error, bool* damaged) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        // A healthy database gives the single row "ok"; otherwise the first row already describes
        // a fault, so one step is enough.
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            if (!text || std::string_view(text) != "ok") {
                *error = std::string("integrity check failed: ") + (text ? text : "?");
                *damaged = true;
                sqlite3_finalize(check);
                return false;
            }
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        *error = IsDamage(rc) ? std::string(sqlite3_errmsg(db_)) : Reason(db_, rc, file_.parent_path());
        *damaged = IsDamage(rc);
        return false;
    }

    sqlite3_stmt* all = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &all, nullptr);
    if (rc != SQLITE_OK) {
        *error = IsDamage(rc) ? std::string(sqlite3_errmsg(db_)) : Reason(db_, rc, file_.parent_path());
        *damaged = IsDamage(rc);
        return false;
    }
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        // The length comes from SQLite rather than from a terminator, so keys with embedded zero
        // bytes survive. It is asked for after the text, as the text call may convert the value
        // and change its size.
        const int keyLen = sqlite3_column_bytes(all, 0);
        std::string key(k ? k : "", static_cast<std::size_t>(keyLen));
        // Read before the value itself, because SQLite leaves the reported type undefined once a
        // column call has converted the value.
        const int type = sqlite3_column_type(all, 2);
        const int kind = sqlite3_column_int(all, 1);
        const char* expected = nullptr;
        switch (kind) {
            case kKindInt: {
                const sqlite3_int64 v = sqlite3_column_int64(all, 2);
                // SQLite integers have 64 bits. A stored 2147483648 is one above the maximum and
                // is refused here, where a plain cast would turn it into a negative number.
                if (type == SQLITE_INTEGER && v >= std::numeric_limits<std::int32_t>::min() &&
                    v <= std::numeric_limits<std::int32_t>::max())
                    into[key] = static_cast<std::int32_t>(v);
                else
                    expected = "a 32-bit integer";
                break;
            }
            case kKindFloat:
                // A whole number stored as an integer is accepted too and converted to float.
                if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
                    into[key] = static_cast<float>(sqlite3_column_double(all, 2));
                else
                    expected = "a float";
                break;
            case kKindText: {
                if (type != SQLITE_TEXT) {
                    expected = "a text";
                    break;
                }
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(all, 2));
                into[key] = std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(all, 2)));
                break;
            }
            default: LogWarning("Preference store: key " + key + " has an unknown kind and is ignored"); break;
        }
        // Only this row is skipped and the load goes on. The row stays in the file, and a later
        // set of the same key replaces it.
        if (expected)
            LogWarning("Preference store: key " + key + " holds " + TypeName(type) + " where " + expected +
                       " belongs; it reads as absent");
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) {
        *error = IsDamage(rc) ? std::string(sqlite3_errmsg(db_)) : Reason(db_, rc, file_.parent_path());
        *damaged = IsDamage(rc);
        return false;
    }
    return true;
}

// Uses db_ only for the length of the load and closes it again, so the store does not count as
// persistent afterwards. Success means cache_ holds the contents of the file; failure leaves it
// empty.
bool PreferenceStore::LoadFrom(const std::string& uri, int flags) {
    bool ok = sqlite3_open_v2(uri.c_str(), &db_, flags | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
    if (ok) {
        std::string ignored;
        bool damaged = false;
        sqlite3_busy_timeout(db_, 250);
        ok = CheckSchema(&ignored, &damaged) && LoadAll(cache_, &ignored, &damaged);
    }
    if (!ok) cache_.clear();
    CloseDb();
    return ok;
}

// Tries three sources in order of completeness and stops at the first that loads. If none does,
// the store starts empty.
void PreferenceStore::LoadReadOnly() {
    std::error_code ec;
    if (!fs::is_regular_file(file_, ec)) return;
    // 1. In place: works while the journal's side files exist or can be made.
    if (LoadFrom(UriPath(file_.string()), SQLITE_OPEN_READONLY)) return;
    // 2. A private copy of the file and its journal (a read-only folder cannot take the side files).
    static std::atomic<int> serial{0};
    const fs::path dir = fs::temp_directory_path(ec) /
                         ("zen-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    // create_directories returns true only when it made something new, so a folder left behind
    // under the same name is not reused. The process id and the serial number keep concurrent
    // stores apart.
    if (!ec && fs::create_directories(dir, ec)) {
        const fs::path copy = dir / file_.filename();
        bool copied = fs::copy_file(file_, copy, ec) && !ec;
        const fs::path wal = file_.string() + "-wal";
        // SQLite finds the journal by the database name plus "-wal", so the copy needs the same
        // suffix. If a journal exists but cannot be copied, this attempt is dropped rather than
        // loading without the newest commits.
        if (copied && fs::exists(wal, ec)) copied = fs::copy_file(wal, copy.string() + "-wal", ec) && !ec;
        const bool ok = copied && LoadFrom(UriPath(copy.string()), SQLITE_OPEN_READWRITE);
        // Safe to remove at this point because LoadFrom has already closed its handle on the copy.
        fs::remove_all(dir, ec);
        if (ok) return;
    }
    // 3. The main file alone, without its journal: better than nothing.
    if (LoadFrom(UriPath(file_.string()) + "?immutable=1", SQLITE_OPEN_READONLY))
        LogWarning("Preference store " + file_.string() + ": read without its journal; the latest changes may be missing");
}

void PreferenceStore::MoveAside(const std::string& reason) {
    // A second damaged store within the same second must not replace the copy kept of the first.
    const std::string base = file_.string() + ".damaged-" + Stamp();
    fs::path target = base;
    std::error_code ec;
    // Tries base, then base-1, base-2 and so on. The journal name is tested as well, because the
    // side files move along under the same new name.
    for (int n = 1; fs::exists(target, ec) || fs::exists(target.string() + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(file_, target, ec);
    if (ec) {
        LogWarning("Preference store " + file_.string() + " is unreadable (" + reason +
                   ") and could not be moved aside: " + ec.message());
        return;
    }
    // An old journal left beside the path could be taken for that of the fresh store, and the kept
    // copy would lack its latest commits. Errors here are ignored, since the main file has already
    // moved.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignore;
        const fs::path side = file_.string() + suffix;
        if (fs::exists(side, ignore)) fs::rename(side, target.string() + suffix, ignore);
    }
    movedAside_ = target;
    LogWarning("Preference store " + file_.string() + " is unreadable (" + reason + "); moved it to " +
               target.string() + " and started a fresh store");
}

bool PreferenceStore::Reopen() {
    // Loaded into a separate map, because OpenWritable clears its target on failure and would
    // otherwise wipe the live values.
    Map onDisk;
    std::string error;
    if (!OpenWritable(onDisk, &error)) {
        SetProblem(error);
        return false;
    }
    // Values the session could not read before are taken in, unless this session changed them.
    const bool wiped = std::any_of(pending_.begin(), pending_.end(), [](const Pending& p) { return p.eraseAll; });
    // After a DeleteAll that is still waiting, the rows on disk are already deleted from the
    // session's view and must not come back.
    if (!wiped) {
        for (auto& entry : onDisk) {
            const std::string& key = entry.first;
            const bool touched =
                std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.key == key; });
            // Both tests matter: a key deleted in this session is missing from cache_ but has a
            // waiting entry, while a key already in cache_ keeps the session's value.
            if (!touched && !cache_.contains(key)) cache_.emplace(key, std::move(entry.second));
        }
    }
    return true;
}

void PreferenceStore::SetProblem(const std::string& reason) {
    // Warns only on the change from working to failing. Further failures just update the reason,
    // so a long outage does not fill the log.
    if (problem_.empty())
        LogWarning("Preference store " + file_.string() + ": progress cannot be saved (" + reason +
                   "); changes are kept in memory and saving is retried");
    problem_ = reason;
}

void PreferenceStore::ClearProblem() {
    if (problem_.empty()) return;
    LogInfo("Preference store " + file_.string() + " is writable again; every change is saved");
    problem_.clear();
}

// The pointer leads into cache_ and is valid only until that entry is erased, so it should not be
// kept across a set or delete.
const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second;
}

// The stored type must match exactly, with no conversion: after SetInt on a key, GetFloat returns
// its default although HasKey is true.
std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const Value* v = Find(key);
    const auto* i = v ? std::get_if<std::int32_t>(v) : nullptr;
    return i ? *i : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    const auto* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    const auto* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// The map is updated before Write, since Persist takes the value from there. A key may change its
// type, as the whole variant is replaced.
void PreferenceStore::Set(std::string_view key, Value value) {
    auto it = cache_.find(key);
    if (it == cache_.end())
        cache_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    if (file_.empty()) return;
    Write(Pending{std::string(key)});
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return;
    cache_.erase(it);
    if (file_.empty()) return;
    Write(Pending{std::string(key), true});
}

void PreferenceStore::DeleteAll() {
    cache_.clear();
    if (file_.empty()) return;
    // Earlier waiting changes are void once everything is deleted. Clearing them also means a
    // delete-all entry is always the first in the queue.
    pending_.clear();
    Write(Pending{{}, false, true});
}

// Writes one waiting change and returns true once SQLite has accepted it. On failure it records
// the reason and leaves the queue to Flush.
bool PreferenceStore::Persist(const Pending& p) {
    if (!fault_.empty()) {
        SetProblem(fault_);
        return false;
    }
    if (!db_) return false;
    int rc;
    if (p.eraseAll) {
        rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    } else if (const Value* v = p.erase ? nullptr : Find(p.key)) {
        sqlite3_bind_text(upsert_, 1, p.key.data(), static_cast<int>(p.key.size()), SQLITE_TRANSIENT);
        if (const auto* i = std::get_if<std::int32_t>(v)) {
            sqlite3_bind_int(upsert_, 2, kKindInt);
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const auto* f = std::get_if<float>(v)) {
            sqlite3_bind_int(upsert_, 2, kKindFloat);
            sqlite3_bind_double(upsert_, 3, *f);
        } else {
            const auto& s = std::get<std::string>(*v);
            sqlite3_bind_int(upsert_, 2, kKindText);
            sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        // The result is kept before the reset, which makes the statement ready for its next use;
        // clearing the bindings also frees the copies SQLite took of the texts.
        rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    } else {
        sqlite3_bind_text(erase_, 1, p.key.data(), static_cast<int>(p.key.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(erase_);
        sqlite3_reset(erase_);
        sqlite3_clear_bindings(erase_);
    }
    // A stepped statement ends with SQLITE_DONE, while sqlite3_exec reports SQLITE_OK.
    if (rc == SQLITE_DONE || rc == SQLITE_OK) return true;
    SetProblem(Reason(db_, rc, file_.parent_path()));
    // A handle that lost its file (remounted read-only, moved, I/O error) is reopened on the next retry.
    const int primary = rc & 0xff;
    // Runs after Reason, which still needs the handle. A busy or full store keeps its handle, so
    // the next write tries again at once instead of waiting for the retry interval.
    if (primary == SQLITE_READONLY || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) CloseDb();
    return false;
}

void PreferenceStore::Write(Pending p) {
    // Older writes that are still waiting go first, so a pending DeleteAll cannot wipe a newer value.
    if (!p.eraseAll) std::erase_if(pending_, [&](const Pending& q) { return !q.eraseAll && q.key == p.key; });
    // A key has at most one entry waiting, placed at its latest change: setting a, b and a again
    // while the store is locked leaves b, a.
    pending_.push_back(std::move(p));
    Flush(false);
}

bool PreferenceStore::Flush(bool force) {
    if (pending_.empty()) return true;
    if (!db_) {
        // Reopening costs a few file operations: not on every write of a busy frame.
        const auto now = std::chrono::steady_clock::now();
        if (!force && now < nextRetry_) return false;
        // Set before the attempt, so a failed reopen also starts a new interval.
        nextRetry_ = now + kRetryInterval;
        if (!Reopen()) return false;
    }
    std::size_t done = 0;
    while (done < pending_.size() && Persist(pending_[done])) ++done;
    // Persist stops at the first failure to keep the order. If the second of three changes fails,
    // the first is removed and the other two wait for the next call.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(done));
    if (!pending_.empty()) return false;
    ClearProblem();
    return true;
}

bool PreferenceStore::Retry() {
    if (file_.empty()) return true;
    if (!pending_.empty()) return Flush(true);
    // Nothing waits, but the file may have been unwritable at open: reopening takes in its values
    // and makes the store persistent again. A failure still returns true, as no change is left
    // unsaved.
    if (!db_ && Reopen()) ClearProblem();
    return true;
}

std::vector<std::pair<std::string, PreferenceStore::Value>> PreferenceStore::Entries() const {
    // A sorted copy, since the hash map has no useful order; later changes to the store do not
    // affect it.
    std::vector<std::pair<std::string, Value>> out(cache_.begin(), cache_.end());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

}  // namespace zen
