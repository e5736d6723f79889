// Files that other hands put in place: pipes, devices, huge files and links out of their folder are
// refused with a reason (never read without end or waited on); escapes keep control bytes off the
// terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>

#include "platform/core/bounded_file.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/visible_text.hpp"
#include "tests/storage/temp_folder.hpp"

namespace zen {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

struct FileCase {
    const char* name;
    std::function<void(const fs::path& dir)> make;  // creates dir/"f" (and anything it needs)
    bool readable;
    const char* reason;  // part of the reason when refused
};

class BoundedRead : public ::testing::TestWithParam<FileCase> {};

TEST_P(BoundedRead, TakesRegularFilesUpToTheCapInsideTheFolder) {
    const auto& c = GetParam();
    TempFolder dir;
    fs::create_directory(dir / "inner");
    c.make(dir.path());
    const auto start = std::chrono::steady_clock::now();
    std::string why;
    const auto bytes = BoundedFile::Read(dir / "inner" / "f", 10, &why, dir / "inner");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));  // no waiting on a pipe
    EXPECT_EQ(bytes.has_value(), c.readable) << why;
    if (c.readable) EXPECT_EQ(*bytes, "0123456789");
    else EXPECT_NE(why.find(c.reason), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BoundedRead,
    ::testing::Values(
        FileCase{"AtTheCap", [](const fs::path& d) { Write(d / "inner" / "f", "0123456789"); }, true, ""},
        FileCase{"OneByteOver", [](const fs::path& d) { Write(d / "inner" / "f", "0123456789!"); }, false,
                 "larger than the limit of 10 bytes"},
        FileCase{"LinkToDevZero", [](const fs::path& d) { fs::create_symlink("/dev/zero", d / "inner" / "f"); },
                 false, "not a regular file"},
        FileCase{"Fifo", [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "inner" / "f").c_str(), 0600), 0); },
                 false, "not a regular file"},
        FileCase{"Folder", [](const fs::path& d) { fs::create_directory(d / "inner" / "f"); }, false,
                 "not a regular file"},
        FileCase{"LinkOutOfTheFolder",
                 [](const fs::path& d) {
                     Write(d / "outside", "0123456789");
                     fs::create_symlink(d / "outside", d / "inner" / "f");
                 },
                 false, "outside"},
        FileCase{"LinkWithinTheFolder",
                 [](const fs::path& d) {
                     Write(d / "inner" / "real", "0123456789");
                     fs::create_symlink("real", d / "inner" / "f");
                 },
                 true, ""},
        FileCase{"Missing", [](const fs::path&) {}, false, "No such file"}),
    [](const auto& info) { return std::string(info.param.name); });

// Files that report no size (the kernel's) are read to their end, and still held to the cap.
TEST(BoundedFile, FilesThatDoNotTellTheirSizeAreReadToTheEndUpToTheCap) {
    const fs::path file = "/proc/version";
    if (!fs::exists(file)) GTEST_SKIP() << "no " << file;
    std::ifstream in(file);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(whole.size(), 10u);
    std::string why;
    EXPECT_EQ(BoundedFile::Read(file, 1 << 20, &why), whole) << why;
    EXPECT_FALSE(BoundedFile::Read(file, 10, &why));
    EXPECT_NE(why.find("larger than the limit of 10 bytes"), std::string::npos) << why;
}

TEST(Resources, LinksOutOfARootAreNotResources) {
    TempFolder root, elsewhere;
    Write(elsewhere / "secret.txt", "secret");
    fs::create_directories(root / "Beats");
    Write(root / "Beats" / "song.txt", "chart");
    fs::create_symlink(elsewhere.path(), root / "Beats" / "escape");  // a folder link out of the root
    fs::create_symlink(elsewhere / "secret.txt", root / "Beats" / "secret.txt");
    fs::create_symlink("song.txt", root / "Beats" / "alias.txt");  // stays inside: fine
    Resources::SetRoots({root.path()});
    LogCapture log;
    EXPECT_FALSE(Resources::TryLoadText("Beats/escape/secret"));
    EXPECT_FALSE(Resources::TryLoadText("Beats/secret"));
    EXPECT_EQ(Resources::TryLoadText("Beats/alias"), "chart");
    EXPECT_EQ(Resources::ListFolder("Beats", Resources::kTextExtensions),
              (std::vector<std::string>{"Beats/alias", "Beats/song"}));
    EXPECT_EQ(log.Count("leads outside"), 2);
    Resources::ResetRoots();
}

TEST(VisibleText, ControlBytesBecomeEscapes) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain text, é and 日本", "plain text, é and 日本"},
        {"a\tb\r\n", "a\\tb\\r\\n"},
        {"\x1b[31mred", "\\x1B[31mred"},
        {std::string("nul\0bell\a", 9), "nul\\x00bell\\x07"},
        {"del\x7f", "del\\x7F"},
        {"csi\xC2\x9B" "2J", "csi\\xC2\\x9B2J"},  // the one-character CSI of the C1 set
        {"\xC2\xA0", "\xC2\xA0"},                   // a no-break space is text
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(VisibleText::Escape(in), out);
        EXPECT_EQ(VisibleText::IsPlain(in), in == out);
    }
}

}  // namespace
}  // namespace zen
