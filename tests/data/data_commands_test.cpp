// The data commands of the real program, run as a player or a chart author would run them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/storage/data_folder_lock.hpp"
#include "tests/storage/mount_point.hpp"
#include "tests/storage/temp_folder.hpp"

namespace zen {
namespace {

// The code stays -1 when the program could not be started or did not exit by itself, for example
// when a signal ended it; no real exit code is negative.
struct CommandRun {
    int code = -1;
    std::string out;
};

// Runs the program through the shell and collects its standard output; standard error goes to
// errFile, which each run overwrites. args is put into the command line unquoted, so the shell
// splits it at spaces.
CommandRun Zentrova(const std::string& args, const std::string& errFile = "/dev/null") {
    const std::string exe = std::string(ZEN_BINARY_DIR) + "/zentrova";
    CommandRun r;
    FILE* p = popen((exe + " " + args + " 2>" + errFile).c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // Comes after the output has been read to its end: closing the pipe earlier could cut the
    // program off while it is still writing. pclose waits for the exit and returns a wait status,
    // which has to be unpacked to get the exit code.
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class DataCommands : public ::testing::Test {
protected:
    // Skips instead of failing where only the tests were built. Fixtures derived from this one
    // inherit the check.
    void SetUp() override {
        if (!std::filesystem::exists(std::string(ZEN_BINARY_DIR) + "/zentrova")) GTEST_SKIP() << "program not built";
    }
    // googletest creates a new fixture object for each test, so each test works in a folder of its
    // own.
    testing::TempFolder dir_;
};

TEST_F(DataCommands, DataDumpPrintsTheFirstStartValuesAndKeepsThemOnTheNextRun) {
    const CommandRun first = Zentrova("data dump --data-dir " + dir_.path().string());
    ASSERT_EQ(first.code, 0) << first.out;
    const auto doc = nlohmann::json::parse(first.out);
    EXPECT_EQ(doc["Heart"], 20);
    EXPECT_EQ(doc["Diamond"], 100);
    EXPECT_EQ(doc["QuanlityGamePlay"], 1);
    EXPECT_EQ(doc["auto_change_mode"], 1);
    EXPECT_EQ(doc["isOffEffect"], 0);
    EXPECT_EQ(doc["mode_main"], 0);
    EXPECT_EQ(doc["mode_choose_default"], 0);
    ASSERT_TRUE(doc["TimeFirstOpenGame"].is_string());
    // Compared in the raw output because nlohmann::json sorts object keys itself, so the parsed
    // document would look sorted either way.
    EXPECT_LT(first.out.find("\"Diamond\""), first.out.find("\"Heart\""));  // sorted keys
    // The options stand before the command this time; both orders must be accepted.
    const CommandRun second = Zentrova("--data-dir " + dir_.path().string() + " data dump");
    ASSERT_EQ(second.code, 0);
    // Equal times show that the second run read the stored value and did not write a new first
    // start.
    EXPECT_EQ(nlohmann::json::parse(second.out)["TimeFirstOpenGame"], doc["TimeFirstOpenGame"]);
}

TEST_F(DataCommands, CheckChartReportsProblemsAndPrintsTheArraysTheGameReads) {
    const auto good = dir_ / "good.txt";
    const auto bad = dir_ / "bad.txt";
    // The gap from 0.1 to 0.35 is the 0.25 s minimum. The comma in "2,5" counts as a thousands
    // separator, so the last beat is read as 25, not 2.5.
    std::ofstream(good, std::ios::binary) << "n\ttype\tkey\ttime\n1\t0\t1\t0.1\n2\t5\t2\t0.35\n3\t0\t0\t2,5";
    // Three problems in one file: a crazy first beat, a gap of 0.1 s and a line feed at the end.
    std::ofstream(bad, std::ios::binary) << "n\n1\t5\t0\t1\n2\t0\t0\t1.1\n";
    const CommandRun ok = Zentrova("check-chart --json " + good.string());
    ASSERT_EQ(ok.code, 0) << ok.out;
    const auto doc = nlohmann::json::parse(ok.out);
    // Compared as text to pin how the numbers are printed: a float 0.1 widened to double would
    // come out as 0.10000000149011612.
    EXPECT_EQ(doc["beatsArray"].dump(), "[0.1,0.35,25]");
    EXPECT_EQ(doc["typeBeatsArray"].dump(), "[0,5,0]");
    EXPECT_EQ(doc["typeKeysArray"].dump(), "[1,2,0]");
    const CommandRun failed = Zentrova("check-chart " + good.string() + " " + bad.string());
    // One bad file among several is enough for exit code 1, and the good file adds nothing to the
    // output.
    EXPECT_EQ(failed.code, 1);
    EXPECT_EQ(failed.out, bad.string() + ":2: the first beat may not be of type crazy (5)\n" + bad.string() +
                              ":3: only 0.100 s after the previous beat; the minimum is 0.250 s\n" + bad.string() +
                              ":4: the file ends with a line feed; the empty last line fails the read\n");
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A data folder the commands cannot write: they still show what is stored, and a command whose
// writes did not reach the file fails with the reason, on standard error and in its JSON.
enum class Unwritable { StoreFileIsAFolder, ReadOnlyFolder, FullDisk };
struct UnwritableCase {
    const char* name;
    Unwritable how;
    const char* reason;
};

// Combines the folder and the program check of DataCommands with one UnwritableCase per run.
class UnwritableDataFolder : public DataCommands, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableDataFolder, CommandsShowStoredProgressAndFailWithTheReason) {
    const auto& c = GetParam();
    // Plays song 0 to seed the folder. The run under test plays song 1, so the values that were
    // stored can be told apart from those that could not be saved.
    const std::string simulate = "simulate --song 0 --player none --passes 0 --json --data-dir ";
    std::filesystem::path data = dir_ / "data";
    // Declared outside the switch because the mount has to last while the commands below run.
    std::optional<testing::MountPoint> mount;
    // Whether the folder already holds progress from an earlier run, which decides what data dump
    // can show.
    bool seeded = true;
    switch (c.how) {
        case Unwritable::StoreFileIsAFolder:
            // A folder with something in it stands where the store file belongs, so it cannot be
            // opened as a file.
            std::filesystem::create_directories(data / "preferences.db" / "in-the-way");
            seeded = false;
            break;
        case Unwritable::ReadOnlyFolder:
            // The seed is written to src while that is still writable; data then shows the same
            // files read-only.
            ASSERT_EQ(Zentrova(simulate + (dir_ / "src").string()).code, 0);
            mount.emplace(testing::MountPoint::ReadOnlyView(dir_ / "src", data));
            break;
        case Unwritable::FullDisk: {
            // 256 * 1024 is 262144 bytes, which has to hold the seeded store before the rest is
            // filled up.
            mount.emplace(testing::MountPoint::SmallDisk(data, 256 * 1024));
            if (!mount->ok()) break;
            ASSERT_EQ(Zentrova(simulate + data.string()).code, 0);
            // Writes blocks of 4096 bytes until the disk takes no more. The flush after each block
            // makes the stream notice the full disk at once, which ends the loop.
            std::ofstream fill(data / "fill", std::ios::binary);
            const std::string block(4096, 'x');
            while (fill.write(block.data(), block.size())) fill.flush();
            break;
        }
    }
    // Mounting may not be possible where the tests run; that skips the case with the reason. The
    // first case uses no mount and always goes on.
    if (mount && !mount->ok()) GTEST_SKIP() << mount->why();
    const auto err = dir_ / "stderr.txt";

    const CommandRun dump = Zentrova("data dump --data-dir " + data.string(), err.string());
    if (seeded) {
        // Every first-start value is stored already: nothing to save, the stored values shown.
        EXPECT_EQ(dump.code, 0) << ReadAll(err);
        const auto doc = nlohmann::json::parse(dump.out);
        EXPECT_EQ(doc["SongId"], 0);
        EXPECT_EQ(doc["isNewSong0"], 0);
    } else {
        // With nothing stored, the dump has first-start values to save, and so it fails where the
        // seeded folders succeed.
        EXPECT_EQ(dump.code, 1);
        EXPECT_NE(ReadAll(err).find("could not be saved"), std::string::npos) << ReadAll(err);
    }

    // This run has new progress to save in all three cases, so it must fail even where the dump
    // succeeded.
    const CommandRun run = Zentrova("simulate --song 1 --player none --passes 0 --json --data-dir " + data.string(),
                                    err.string());
    EXPECT_EQ(run.code, 1);
    const std::string why = ReadAll(err);
    EXPECT_NE(why.find("could not be saved"), std::string::npos) << why;
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    // Standard output must remain a complete JSON document although the command failed.
    const auto doc = nlohmann::json::parse(run.out);
    EXPECT_NE(doc["saveError"].get<std::string>().find(c.reason), std::string::npos);
    EXPECT_EQ(doc["prefs"]["isNewSong1"], 0);  // the run's values are shown even though unsaved
    if (seeded) EXPECT_EQ(doc["prefs"]["isNewSong0"], 0);  // and the stored ones beside them
}

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableDataFolder,
                         ::testing::Values(UnwritableCase{"StoreFileIsAFolder", Unwritable::StoreFileIsAFolder, ""},
                                           UnwritableCase{"ReadOnlyFolder", Unwritable::ReadOnlyFolder, "read-only"},
                                           UnwritableCase{"FullDisk", Unwritable::FullDisk, "disk is full"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataCommands, ARunThatCannotStartSaysWhyOnStandardErrorAndInItsJson) {
    // The song name is taken from the shipped list, so the overlay file replaces the chart of a
    // song that exists.
    const auto songs = nlohmann::json::parse(ReadAll(std::string(ZEN_SOURCE_DIR) + "/resources/SongsDataJson.json"));
    const std::string first = songs[0]["nameSongGetFile"];
    std::filesystem::create_directories(dir_ / "overlay" / "Beats");
    std::filesystem::create_directories(dir_ / "data");
    // Puts a terminal escape sequence, the one that clears the screen, into the time column. The
    // bad value has to appear in the error, but not as raw bytes.
    std::ofstream(dir_ / "overlay" / "Beats" / (first + ".txt"), std::ios::binary)
        << "n\ttype\tkey\ttime\n1\t0\t0\t0.5\x1b[2J\n2\t0\t0\t1";
    std::ofstream(dir_ / "data" / "SongsDataJson.txt") << "[{\"id\": 0,";  // cut short
    struct Case {
        // logged is a further message expected in the log, left empty where only the error is
        // checked.
        std::string args, error, logged;
    };
    const Case cases[] = {
        {"--song " + first + " --resources-overlay " + (dir_ / "overlay").string(),
         "Beats/" + first + " line 2: time \"0.5\\x1B[2J\" is not a number", ""},
        // The song is in the damaged songs file only: the reason is the file, not the song.
        {"--song remote_only", "Unknown song \"remote_only\"", "SongsDataJson.txt is not usable"},
    };
    const auto err = dir_ / "stderr.txt";
    for (const auto& c : cases) {
        const CommandRun r = Zentrova("simulate --json --data-dir " + (dir_ / "data").string() + " " + c.args, err.string());
        // 2 means that the run could not start, as opposed to 1 for a run whose results could not
        // be saved.
        EXPECT_EQ(r.code, 2) << c.args;
        const std::string why = ReadAll(err);
        // The raw escape byte may reach neither stream; the message spells it out as \x1B.
        EXPECT_EQ(why.find('\x1b'), std::string::npos) << why;
        EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
        const auto doc = nlohmann::json::parse(r.out);
        // rfind with position 0 matches only at the start, so the error must begin with this text.
        EXPECT_EQ(doc["error"].get<std::string>().rfind(c.error, 0), 0u) << doc.dump();
        EXPECT_NE(why.find(c.error), std::string::npos) << why;
        if (c.logged.empty()) continue;
        EXPECT_NE(doc["log"].dump().find(c.logged), std::string::npos) << doc.dump();
        EXPECT_NE(why.find(c.logged), std::string::npos) << why;
    }
}

TEST_F(DataCommands, ASecondProgramOnTheSameDataFolderIsRefused) {
    DataFolderLock running;  // stands for a game that is running on the folder
    std::string error;
    // The lock is held by the test process itself, while the commands run as separate processes
    // and meet it as a second program would.
    ASSERT_TRUE(running.Acquire(dir_.path(), &error)) << error;
    const auto err = dir_ / "stderr.txt";
    for (const std::string command : {"data dump", "simulate --player none --passes 0 --json"}) {
        const CommandRun r = Zentrova(command + " --data-dir " + dir_.path().string(), err.string());
        EXPECT_NE(r.code, 0) << command;
        EXPECT_NE(ReadAll(err).find("is using the data folder"), std::string::npos) << command << ": " << ReadAll(err);
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "preferences.db"));  // refused before the store was touched
    // The same command on the same folder succeeds once the lock is gone, which shows that the
    // lock was the cause of the refusal.
    running.Release();
    EXPECT_EQ(Zentrova("data dump --data-dir " + dir_.path().string()).code, 0);
}

}  // namespace
}  // namespace zen
