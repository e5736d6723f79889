// A broken song description stops the build with a message naming the file and the problem, instead
// of shipping a song that breaks the game's rules.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "tests/content/content_folder.hpp"

namespace zen::content_test {
namespace {

// The text that the cases start from; each one changes it in one respect, so that the reported
// problem can be traced to that change.
const char* const kGood =
    "id = 0\nfile = testsong\ntitle = Test\nauthor = Someone\nstyle = house\nbpm = 120\nkey = A\n"
    "scale = minor\nlevel = 0.5\nboss = yes\nseed = 5\n"
    "structure = intro:4 verse:8 build:4 drop:16 breakdown:4 drop:16 outro:4\n";

// Replaces the first occurrence only. If the search text is not found, the description comes back
// unchanged, so edits to kGood must keep the pieces that the cases search for.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(SongDescriptionErrors, BadDescriptionsFailWithAClearMessage) {
#ifndef ZEN_SONGGEN
    GTEST_SKIP() << "songgen is not built here";
#else
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // Appended settings start on a line of their own because kGood ends with a line feed. The last
    // case swaps both drops for verses in one replacement, as a single remaining drop would still
    // be a drop section.
    const std::vector<Case> cases = {
        {"tempo out of range", Replace(kGood, "bpm = 120", "bpm = 200"), "bpm"},
        {"file name too short", Replace(kGood, "file = testsong", "file = abc"), "file"},
        {"unknown section", Replace(kGood, "outro:4", "coda:4"), "unknown section"},
        {"odd bar count", Replace(kGood, "intro:4", "intro:3"), "even"},
        {"unknown style", Replace(kGood, "style = house", "style = polka"), "unknown style"},
        {"unknown setting", std::string(kGood) + "tempo = 3\n", "unknown setting"},
        {"duplicate setting", std::string(kGood) + "seed = 6\n", "duplicate"},
        {"no drop for a fever section", Replace(kGood, "drop:16 breakdown:4 drop:16", "verse:8 breakdown:4 verse:8"),
         "fever"},
    };
    const fs::path root = fs::temp_directory_path() / ("zen_songdesc_" + std::to_string(::getpid()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so neither the description nor a chart of the
        // previous case can affect it.
        fs::remove_all(root);
        fs::create_directories(root / "songs");
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before songgen starts.
        std::ofstream(root / "songs" / "00_test.song") << c.text;
        // Error output is merged into standard output, since popen captures only the latter.
        const std::string cmd = std::string("'") + ZEN_SONGGEN + "' --songs '" + (root / "songs").string() + "' --out '" +
                                (root / "out").string() + "' --jobs 1 2>&1";
        std::string output;
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::array<char, 512> buf{};
        while (fgets(buf.data(), buf.size(), p)) output += buf.data();
        // Waits for the program to end and returns its wait status, which is nonzero both for a
        // failing exit code and for death by a signal.
        const int status = pclose(p);
        EXPECT_NE(status, 0) << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        EXPECT_FALSE(fs::exists(root / "out" / "Beats" / "testsong.txt")) << "no chart may be written";
    }
    fs::remove_all(root);
#endif
}

}  // namespace
}  // namespace zen::content_test
