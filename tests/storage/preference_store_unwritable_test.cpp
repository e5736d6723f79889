// The store on a folder it cannot write: the stored progress still shows, the reason is told once,
// changes wait in memory and reach the file once it can take them; changes that never do are named
// at close. Each condition runs the same script; mounted ones skip where mounting is not allowed.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>

#include "platform/core/log.hpp"
#include "platform/storage/preference_store.hpp"
#include "tests/storage/mount_point.hpp"
#include "tests/storage/temp_folder.hpp"

namespace zen {
namespace {

using testing::MountPoint;
using testing::TempFolder;
namespace fs = std::filesystem;

enum class Condition { InjectedFault, ReadOnlyFolder, FullDisk };

struct Case {
    const char* name;
    Condition condition;
    /// The last session was killed: its latest value lives only in the journal file.
    bool killedWriter;
    const char* reason;  // part of saveProblem()
};

void Seed(const fs::path& file, bool killedWriter) {
    {
        PreferenceStore s(file);
        s.SetInt("Diamond", 250);
        s.SetInt("HighScore3", 77);
    }
    if (!killedWriter) return;
    const pid_t child = fork();
    if (child == 0) {
        auto* s = new PreferenceStore(file);  // never closed: the process dies with its journal
        s->SetInt("HighScore3", 91);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

void FillDisk(const fs::path& dir) {
    std::ofstream fill(dir / "fill", std::ios::binary);
    const std::string block(4096, 'x');
    while (fill.write(block.data(), block.size())) fill.flush();
}

/// Sets the condition up around a seeded store; `fix` lifts it again.
struct Scene {
    TempFolder dir;
    std::optional<MountPoint> mount;
    fs::path file;
    std::function<void(PreferenceStore&)> afterOpen = [](PreferenceStore&) {};
    std::function<void()> fix;
    std::string skip;

    explicit Scene(const Case& c) {
        switch (c.condition) {
            case Condition::InjectedFault:
                file = dir / "prefs.db";
                Seed(file, c.killedWriter);
                afterOpen = [](PreferenceStore& s) { s.SetWriteFault("injected write failure"); };
                fix = [this] { fixStore->SetWriteFault({}); };
                break;
            case Condition::ReadOnlyFolder:
                Seed(dir / "src" / "prefs.db", c.killedWriter);
                mount.emplace(MountPoint::ReadOnlyView(dir / "src", dir / "view"));
                file = dir / "view" / "prefs.db";
                fix = [this] { ASSERT_TRUE(mount->MakeWritable()); };
                break;
            case Condition::FullDisk:
                mount.emplace(MountPoint::SmallDisk(dir / "disk", 256 * 1024));
                file = dir / "disk" / "prefs.db";
                if (!mount->ok()) break;
                Seed(file, c.killedWriter);
                FillDisk(dir / "disk");
                fix = [this] { fs::remove(dir / "disk" / "fill"); };
                break;
        }
        if (mount && !mount->ok()) skip = mount->why();
    }
    PreferenceStore* fixStore = nullptr;
};

class UnwritableStore : public ::testing::TestWithParam<Case> {};

TEST_P(UnwritableStore, ShowsStoredProgressTellsOnceAndSavesWhenItCan) {
    const Case& c = GetParam();
    Scene scene(c);
    if (!scene.skip.empty()) GTEST_SKIP() << scene.skip;
    const int storedHigh = c.killedWriter ? 91 : 77;

    // A session that never gets to save: its changes are named when the store closes.
    {
        LogCapture log;
        {
            PreferenceStore s(scene.file);
            scene.afterOpen(s);
            EXPECT_EQ(s.GetInt("Diamond"), 250);
            EXPECT_EQ(s.GetInt("HighScore3"), storedHigh);
            s.SetInt("HighScore3", 300);
            EXPECT_EQ(s.GetInt("HighScore3"), 300);
            EXPECT_NE(s.saveProblem().find(c.reason), std::string::npos) << s.saveProblem();
            EXPECT_EQ(s.pendingWrites(), 1u);
        }
        EXPECT_EQ(log.Count("progress cannot be saved"), 1);
        const auto errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("HighScore3"), std::string::npos) << errors[0];
    }

    // A session whose folder becomes writable again: everything waiting reaches the file.
    LogCapture log;
    {
        PreferenceStore s(scene.file);
        scene.fixStore = &s;
        scene.afterOpen(s);
        EXPECT_EQ(s.GetInt("HighScore3"), storedHigh);  // the lost change left the file as it was
        s.SetInt("HighScore3", 120);
        s.SetInt("Diamond", 240);
        s.SetInt("Diamond", 245);
        EXPECT_FALSE(s.saveProblem().empty());
        EXPECT_GE(s.pendingWrites(), 1u);  // a full disk may still take a write into a free journal page
        scene.fix();
        EXPECT_TRUE(s.Retry());
        EXPECT_EQ(s.pendingWrites(), 0u);
        EXPECT_TRUE(s.saveProblem().empty());
    }
    EXPECT_EQ(log.Count("progress cannot be saved"), 1);
    EXPECT_TRUE(log.Contains("writable again"));
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    PreferenceStore reopened(scene.file);
    EXPECT_TRUE(reopened.saveProblem().empty());
    EXPECT_EQ(reopened.GetInt("HighScore3"), 120);
    EXPECT_EQ(reopened.GetInt("Diamond"), 245);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, UnwritableStore,
    ::testing::Values(Case{"InjectedFault", Condition::InjectedFault, false, "injected write failure"},
                      Case{"ReadOnlyFolder", Condition::ReadOnlyFolder, false, "read-only"},
                      Case{"ReadOnlyFolderAfterKill", Condition::ReadOnlyFolder, true, "read-only"},
                      Case{"FullDisk", Condition::FullDisk, false, "disk is full"},
                      Case{"FullDiskAfterKill", Condition::FullDisk, true, "disk is full"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zen
