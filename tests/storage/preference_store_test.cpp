/*
 * Exercises PreferenceStore against real SQLite files: values must survive reopening, unusable
 * files must be moved aside, and writes the file cannot take must wait in memory and be applied in
 * order later. To see what reached the disk, a test opens another store on the same file, since
 * the first could answer from memory. Raw sqlite3 connections play the other program, holding a
 * lock or building a foreign file. PlayerPrefs is checked as a static front for one open store.
 */
#include "platform/storage/preference_store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "platform/core/log.hpp"
#include "platform/storage/player_prefs.hpp"
#include "tests/storage/temp_folder.hpp"

namespace zen {
namespace {

using testing::TempFolder;

using namespace std::string_literals;
// Quotes, SQL and an embedded NUL: the value must come back byte for byte.
const std::string kTricky = "o'hara\"; DROP TABLE prefs; --\0x"s;

TEST(PreferenceStore, ValuesSurviveReopenWithTheirKinds) {
    TempFolder dir;
    const auto file = dir / "prefs.db";
    {
        // The inner scope closes this store, so the checks after it read what the file holds.
        PreferenceStore s(file);
        ASSERT_TRUE(s.persistent());
        s.SetInt("Diamond", -7);
        // 0.1f has no exact binary form; the equality below holds only if the stored value
        // converts back to the same float.
        s.SetFloat("Volume", 0.1f);
        s.SetString("Name", kTricky);
        // An empty text still counts as present, which HasKey confirms after reopening.
        s.SetString("it's a key", "");
        s.SetInt("Gone", 1);
        s.DeleteKey("Gone");
    }
    PreferenceStore s(file);
    EXPECT_EQ(s.GetInt("Diamond", 0), -7);
    EXPECT_EQ(s.GetFloat("Volume", 0), 0.1f);
    EXPECT_EQ(s.GetString("Name"), kTricky);
    EXPECT_TRUE(s.HasKey("it's a key"));
    EXPECT_FALSE(s.HasKey("Gone"));
    // A value read as another kind gives the caller's default.
    EXPECT_EQ(s.GetInt("Volume", 42), 42);
    EXPECT_EQ(s.GetString("Diamond", "d"), "d");
    EXPECT_EQ(s.GetFloat("Missing", 2.5f), 2.5f);
}

TEST(PreferenceStore, DeleteAllEmptiesTheFile) {
    TempFolder dir;
    const auto file = dir / "prefs.db";
    {
        PreferenceStore s(file);
        s.SetInt("a", 1);
        s.SetString("b", "x");
        s.DeleteAll();
        // Set after DeleteAll, so it must outlast the wipe.
        s.SetInt("c", 3);
    }
    PreferenceStore s(file);
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_EQ(s.GetInt("c"), 3);
}

TEST(PreferenceStore, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
    TempFolder dir;
    const auto file = dir / "prefs.db";
    // Replaces the whole file with x bytes, which lack the header SQLite expects; the size later
    // tells the two copies apart.
    auto damage = [&](std::size_t bytes) {
        std::ofstream junk(file, std::ios::binary | std::ios::trunc);
        junk << std::string(bytes, 'x');
    };
    damage(4096);
    std::filesystem::path firstCopy;
    {
        LogCapture log;
        PreferenceStore s(file);
        EXPECT_TRUE(s.persistent());
        ASSERT_FALSE(s.movedAside().empty());
        firstCopy = s.movedAside();
        EXPECT_TRUE(std::filesystem::exists(firstCopy));  // the old bytes are kept for inspection
        EXPECT_EQ(std::filesystem::file_size(firstCopy), 4096u);
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
        s.SetInt("Heart", 20);
        // Opened while s is still open: the fresh file must be usable and not be moved aside a
        // second time.
        PreferenceStore again(file);
        EXPECT_EQ(again.GetInt("Heart"), 20);
        EXPECT_TRUE(again.movedAside().empty());
    }
    // Damaged again at once (within the same second): the first copy is kept beside the second.
    damage(2048);
    PreferenceStore third(file);
    ASSERT_FALSE(third.movedAside().empty());
    EXPECT_NE(third.movedAside(), firstCopy);
    EXPECT_EQ(std::filesystem::file_size(firstCopy), 4096u);
    EXPECT_EQ(std::filesystem::file_size(third.movedAside()), 2048u);
}

TEST(PreferenceStore, LockedFileKeepsValuesInMemoryAndWritesThemLater) {
    TempFolder dir;
    const auto file = dir / "prefs.db";
    PreferenceStore s(file);
    s.SetInt("before", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The exclusive transaction keeps other connections from writing until the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        s.SetInt("during", 2);
        s.SetString("during2", "x");
        EXPECT_EQ(s.GetInt("during"), 2);  // the reader sees the value at once
        EXPECT_EQ(s.pendingWrites(), 2u);
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);  // one warning, not one per write
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // With the lock gone, this set also carries the two waiting writes to the file, leaving none
    // pending.
    s.SetInt("after", 3);
    EXPECT_EQ(s.pendingWrites(), 0u);
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetInt("before"), 1);
    EXPECT_EQ(reopened.GetInt("during"), 2);
    EXPECT_EQ(reopened.GetString("during2"), "x");
    EXPECT_EQ(reopened.GetInt("after"), 3);
}

TEST(PreferenceStore, PendingDeleteAllNeverWipesALaterValue) {
    TempFolder dir;
    const auto file = dir / "prefs.db";
    PreferenceStore s(file);
    s.SetInt("old", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // DeleteAll and the set after it both wait behind the lock. They must take effect in this
    // order: the other way round, the wipe would remove new as well.
    s.DeleteAll();
    s.SetInt("new", 2);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Comes after the lock is gone and gives the waiting changes their chance to reach the file.
    s.SetInt("flush", 0);
    PreferenceStore reopened(file);
    EXPECT_FALSE(reopened.HasKey("old"));
    EXPECT_EQ(reopened.GetInt("new"), 2);
}

TEST(PreferenceStore, FolderInTheWayIsLeftAloneAndValuesStayInMemory) {
    TempFolder dir;
    const auto file = dir / "prefs.db";
    // A non-empty folder under the file's name: SQLite cannot open it as a database, and the store
    // must not move it away either.
    std::filesystem::create_directories(file / "child");
    LogCapture log;
    PreferenceStore s(file);
    EXPECT_FALSE(s.persistent());
    EXPECT_TRUE(s.movedAside().empty());
    EXPECT_TRUE(std::filesystem::exists(file / "child"));
    s.SetInt("x", 5);
    EXPECT_EQ(s.GetInt("x"), 5);
    EXPECT_FALSE(log.Texts(LogLevel::Warning).empty());
}

TEST(PlayerPrefs, FacadeUsesTheOpenedStore) {
    TempFolder dir;
    PlayerPrefs::Open(dir / "p.db");
    PlayerPrefs::SetInt("k", 9);
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir / "p.db");  // reopening the same file sees what was written
    EXPECT_EQ(PlayerPrefs::GetInt("k", 0), 9);
    EXPECT_TRUE(PlayerPrefs::HasKey("k"));
    // Switching without Close replaces the file store, so k is no longer visible.
    PlayerPrefs::OpenInMemory();
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    PlayerPrefs::Close();
}

}  // namespace
}  // namespace zen

namespace zen {
namespace {

// Files of other programs, and rows whose value does not match its kind.
struct ForeignCase {
    // Becomes the last part of the test name, so it keeps to letters, digits and underscores as
    // gtest requires.
    const char* name;
    // Run on an empty database to build the file that the store then opens.
    const char* sql;
    // True when the whole file is set aside; false when it stays in use and its bad rows are
    // skipped.
    bool movedAside;
};

class ForeignStore : public ::testing::TestWithParam<ForeignCase> {};

TEST_P(ForeignStore, IsMovedAsideOrItsBadRowsReadAsAbsent) {
    const auto& c = GetParam();
    testing::TempFolder dir;
    const auto file = dir / "prefs.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);

    LogCapture log;
    PreferenceStore s(file);
    EXPECT_TRUE(s.persistent());
    EXPECT_EQ(!s.movedAside().empty(), c.movedAside);
    EXPECT_FALSE(log.Texts(LogLevel::Warning).empty());
    if (c.movedAside) {
        EXPECT_TRUE(std::filesystem::exists(s.movedAside()));  // the other program's file is kept
        EXPECT_TRUE(s.Entries().empty());
        return;
    }
    // Bad rows are dropped one by one, so the good row beside them still reads.
    EXPECT_EQ(s.GetInt("Good", -1), 5);
    for (const char* key : {"Diamond", "Huge", "Volume", "Name"}) {
        EXPECT_FALSE(s.HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(std::string("key ") + key + " holds")) << key;
    }
}

// The second case has the right table name but other columns. In the third, the value column has
// no declared type, so SQLite keeps text and blobs as given; 1099511627776 is 2 to the power 40,
// too large for a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Files, ForeignStore,
    ::testing::Values(ForeignCase{"OtherProgramsTables", "CREATE TABLE users(id INTEGER, name TEXT);", true},
                      ForeignCase{"OurTableNameOtherColumns", "CREATE TABLE prefs(k TEXT, v);", true},
                      ForeignCase{"WrongTypedValues",
                                  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                                  "INSERT INTO prefs VALUES('Good',0,5),('Diamond',0,'lots'),"
                                  "('Huge',0,1099511627776),('Volume',1,'loud'),('Name',2,x'00ff');",
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zen
