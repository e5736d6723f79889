#include "platform/storage/preference_store.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "platform/core/log.hpp"
#include "platform/core/wall_clock.hpp"

namespace zen {
namespace fs = std::filesystem;

namespace {

constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindText = 2;

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
           primary == SQLITE_ERROR || primary == SQLITE_MISMATCH;
}

std::string Stamp() {
    const DateTime t = WallClock::NowLocal();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const fs::path& file) : file_(file) {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    std::string error;
    bool damaged = false;
    if (OpenFile(&error, &damaged) && LoadAll(&error, &damaged)) return;
    CloseDb();
    cache_.clear();
    if (!damaged) {
        // Not writable (locked, read-only, no space): keep what it holds readable for this session.
        LoadReadOnly();
        LogWarning("Preference store " + file_.string() + " cannot be used (" + error +
                   "); values are kept in memory for this session and the file is left untouched");
        return;
    }
    MoveAside(error);
    error.clear();
    damaged = false;
    if (OpenFile(&error, &damaged) && LoadAll(&error, &damaged)) return;
    CloseDb();
    cache_.clear();
    LogWarning("Preference store " + file_.string() + " could not be recreated (" + error +
               "); values are kept in memory for this session");
}

PreferenceStore::~PreferenceStore() { CloseDb(); }

void PreferenceStore::CloseDb() {
    if (upsert_) sqlite3_finalize(upsert_);
    if (erase_) sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PreferenceStore::OpenFile(std::string* error, bool* damaged) {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        *error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        *damaged = IsDamage(rc);
        return false;
    }
    sqlite3_busy_timeout(db_, 250);
    sqlite3_extended_result_codes(db_, 1);
    // WAL with synchronous NORMAL: a commit is in the journal file before the call returns, so a
    // killed process loses nothing that was acknowledged; only a power cut may drop the latest commits.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
    char* msg = nullptr;
    rc = sqlite3_exec(db_, setup, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        *error = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        *damaged = IsDamage(rc);
        return false;
    }
    rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                            &upsert_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr);
    if (rc != SQLITE_OK) {
        *error = sqlite3_errmsg(db_);
        *damaged = IsDamage(rc);
        return false;
    }
    return true;
}

bool PreferenceStore::LoadAll(std::string* error, bool* damaged) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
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
        *error = sqlite3_errmsg(db_);
        *damaged = IsDamage(rc);
        return false;
    }

    sqlite3_stmt* all = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &all, nullptr);
    if (rc != SQLITE_OK) {
        *error = sqlite3_errmsg(db_);
        *damaged = IsDamage(rc);
        return false;
    }
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        const int keyLen = sqlite3_column_bytes(all, 0);
        std::string key(k ? k : "", static_cast<std::size_t>(keyLen));
        switch (sqlite3_column_int(all, 1)) {
            case kKindInt: cache_[key] = static_cast<std::int32_t>(sqlite3_column_int(all, 2)); break;
            case kKindFloat: cache_[key] = static_cast<float>(sqlite3_column_double(all, 2)); break;
            case kKindText: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(all, 2));
                cache_[key] = std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(all, 2)));
                break;
            }
            default: LogWarning("Preference store: key " + key + " has an unknown kind and is ignored"); break;
        }
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) {
        *error = sqlite3_errmsg(db_);
        *damaged = IsDamage(rc);
        return false;
    }
    return true;
}

void PreferenceStore::LoadReadOnly() {
    std::error_code ec;
    if (!fs::is_regular_file(file_, ec)) return;
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        std::string ignored;
        bool damaged = false;
        sqlite3_busy_timeout(db_, 250);
        if (!LoadAll(&ignored, &damaged)) cache_.clear();
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PreferenceStore::MoveAside(const std::string& reason) {
    // A second damaged store within the same second must not replace the copy kept of the first.
    const std::string base = file_.string() + ".damaged-" + Stamp();
    fs::path target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec) || fs::exists(target.string() + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(file_, target, ec);
    if (ec) {
        LogWarning("Preference store " + file_.string() + " is unreadable (" + reason +
                   ") and could not be moved aside: " + ec.message());
        return;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignore;
        const fs::path side = file_.string() + suffix;
        if (fs::exists(side, ignore)) fs::rename(side, target.string() + suffix, ignore);
    }
    movedAside_ = target;
    LogWarning("Preference store " + file_.string() + " is unreadable (" + reason + "); moved it to " +
               target.string() + " and started a fresh store");
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second;
}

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
    pending_.clear();
    Pending p{{}, false, true};
    if (!Persist(p)) pending_.push_back(std::move(p));
}

bool PreferenceStore::Persist(const Pending& p) {
    if (!db_) {
        if (!warnedUnwritable_) {
            LogWarning("Preference store " + file_.string() + " is not open; changes stay in memory");
            warnedUnwritable_ = true;
        }
        return false;
    }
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
        rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    } else {
        sqlite3_bind_text(erase_, 1, p.key.data(), static_cast<int>(p.key.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(erase_);
        sqlite3_reset(erase_);
        sqlite3_clear_bindings(erase_);
    }
    if (rc == SQLITE_DONE || rc == SQLITE_OK) {
        if (warnedUnwritable_) {
            LogInfo("Preference store " + file_.string() + " is writable again");
            warnedUnwritable_ = false;
        }
        return true;
    }
    if (!warnedUnwritable_) {
        LogWarning("Preference store " + file_.string() + " refused a write (" + sqlite3_errmsg(db_) +
                   "); the value is kept in memory and written later");
        warnedUnwritable_ = true;
    }
    return false;
}

void PreferenceStore::Write(Pending p) {
    Flush();
    // Older writes that are still waiting go first, so a pending DeleteAll cannot wipe a newer value.
    if (pending_.empty() && Persist(p)) return;
    std::erase_if(pending_, [&](const Pending& q) { return !q.eraseAll && q.key == p.key; });
    pending_.push_back(std::move(p));
}

void PreferenceStore::Flush() {
    if (pending_.empty() || !db_) return;
    std::vector<Pending> todo;
    todo.swap(pending_);
    for (std::size_t i = 0; i < todo.size(); ++i) {
        if (!Persist(todo[i])) {
            pending_.insert(pending_.end(), todo.begin() + static_cast<long>(i), todo.end());
            return;
        }
    }
}

std::vector<std::pair<std::string, PreferenceStore::Value>> PreferenceStore::Entries() const {
    std::vector<std::pair<std::string, Value>> out(cache_.begin(), cache_.end());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

}  // namespace zen
