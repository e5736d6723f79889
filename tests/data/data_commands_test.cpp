// The data commands of the real program, run as a player or a chart author would run them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/storage/temp_folder.hpp"

namespace zen {
namespace {

struct CommandRun {
    int code = -1;
    std::string out;
};

CommandRun Zentrova(const std::string& args) {
    const std::string exe = std::string(ZEN_BINARY_DIR) + "/zentrova";
    CommandRun r;
    FILE* p = popen((exe + " " + args + " 2>/dev/null").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class DataCommands : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(ZEN_BINARY_DIR) + "/zentrova")) GTEST_SKIP() << "program not built";
    }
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
    EXPECT_LT(first.out.find("\"Diamond\""), first.out.find("\"Heart\""));  // sorted keys
    const CommandRun second = Zentrova("--data-dir " + dir_.path().string() + " data dump");
    ASSERT_EQ(second.code, 0);
    EXPECT_EQ(nlohmann::json::parse(second.out)["TimeFirstOpenGame"], doc["TimeFirstOpenGame"]);
}

TEST_F(DataCommands, CheckChartReportsProblemsAndPrintsTheArraysTheGameReads) {
    const auto good = dir_ / "good.txt";
    const auto bad = dir_ / "bad.txt";
    std::ofstream(good, std::ios::binary) << "n\ttype\tkey\ttime\n1\t0\t1\t0.1\n2\t5\t2\t0.35\n3\t0\t0\t2,5";
    std::ofstream(bad, std::ios::binary) << "n\n1\t5\t0\t1\n2\t0\t0\t1.1\n";
    const CommandRun ok = Zentrova("check-chart --json " + good.string());
    ASSERT_EQ(ok.code, 0) << ok.out;
    const auto doc = nlohmann::json::parse(ok.out);
    EXPECT_EQ(doc["beatsArray"].dump(), "[0.1,0.35,25]");
    EXPECT_EQ(doc["typeBeatsArray"].dump(), "[0,5,0]");
    EXPECT_EQ(doc["typeKeysArray"].dump(), "[1,2,0]");
    const CommandRun failed = Zentrova("check-chart " + good.string() + " " + bad.string());
    EXPECT_EQ(failed.code, 1);
    EXPECT_EQ(failed.out, bad.string() + ":2: the first beat may not be of type crazy (5)\n" + bad.string() +
                              ":3: only 0.100 s after the previous beat; the minimum is 0.250 s\n" + bad.string() +
                              ":4: the file ends with a line feed; the empty last line fails the read\n");
}

}  // namespace
}  // namespace zen
