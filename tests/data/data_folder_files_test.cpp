// Files in the data folder that are not what they should be (a link to a device, a pipe, a link
// out of the folder): the game reads the shipped resource instead and says why, without hanging.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "data/config_players.hpp"
#include "data/handle_text_file.hpp"
#include "platform/core/log.hpp"
#include "tests/data/data_fixture.hpp"

namespace zen {
namespace {

namespace fs = std::filesystem;

struct BadFile {
    const char* name;
    std::function<void(const fs::path& file, const fs::path& elsewhere)> make;
    const char* reason;
};

class DataFolderFiles : public testing::DataFixture, public ::testing::WithParamInterface<BadFile> {
protected:
    void Make(const fs::path& file) {
        fs::create_directories(file.parent_path());
        GetParam().make(file, elsewhere_.path());
    }
    testing::TempFolder elsewhere_;
};

TEST_P(DataFolderFiles, AreRefusedAndTheShippedResourceIsRead) {
    LogCapture log;
    Make(data_ / "SongsDataJson.txt");
    EXPECT_NE(HandleTextFile::ReadString().find("song_gamma"), std::string::npos);  // the shipped library
    EXPECT_EQ(log.Count(GetParam().reason), 1) << ::testing::PrintToString(log.Texts());

    Make(data_ / "Configs" / "ConfigPlayers.txt");
    ConfigPlayers players;
    players.LoadFromAssetPath(ConfigPlayers::kResourcePath);
    EXPECT_TRUE(players.isLoaded());
    EXPECT_FALSE(players.Records().empty());  // from the shipped table
    EXPECT_EQ(log.Count(GetParam().reason), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DataFolderFiles,
    ::testing::Values(BadFile{"LinkToDevZero", [](const fs::path& f, const fs::path&) { fs::create_symlink("/dev/zero", f); },
                              "not a regular file"},
                      BadFile{"Fifo", [](const fs::path& f, const fs::path&) { ::mkfifo(f.c_str(), 0600); },
                              "not a regular file"},
                      BadFile{"LinkOutOfTheDataFolder",
                              [](const fs::path& f, const fs::path& elsewhere) {
                                  std::ofstream(elsewhere / f.filename()) << "[]";
                                  fs::create_symlink(elsewhere / f.filename(), f);
                              },
                              "outside"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zen
