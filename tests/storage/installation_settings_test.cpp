/*
 * Reads installation settings from a file in a temporary folder and checks that Get falls back to
 * the shipped value when the file is missing, malformed, not a regular file or holds a non-text
 * entry. The file path is shared static state: Write fills the file and then points the settings
 * at it, and TearDown clears the path for the next test.
 */
#include "platform/storage/installation_settings.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "platform/core/log.hpp"
#include "tests/storage/temp_folder.hpp"

namespace zen {
namespace {

class InstallationSettingsTest : public ::testing::Test {
protected:
    void Write(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before SetPath runs.
        std::ofstream(file_) << text;
        InstallationSettings::SetPath(file_);
    }
    void TearDown() override { InstallationSettings::SetPath({}); }
    testing::TempFolder dir_;
    std::filesystem::path file_ = dir_ / "settings.json";
};

TEST_F(InstallationSettingsTest, ShippedValueWithoutAFile) {
    InstallationSettings::SetPath(dir_ / "missing.json");
    EXPECT_EQ(InstallationSettings::Get(InstallationSettings::kEncryptGameKey), "Qm7tLp");
    EXPECT_FALSE(InstallationSettings::IsOverridden(InstallationSettings::kEncryptGameKey));
}

TEST_F(InstallationSettingsTest, FileOverridesAndBadEntriesAreReportedOnceEach) {
    // A key nobody registered is reported as unknown, so test_topic has to be registered before
    // the file is read.
    static InstallationSettingRegistration topic("test_topic", "news", "a test setting");
    Write(R"({"encrypt_game_key": "another phrase", "test_topic": 5, "no_such_key": "x"})");
    LogCapture log;
    EXPECT_EQ(InstallationSettings::Get(InstallationSettings::kEncryptGameKey), "another phrase");
    EXPECT_EQ(InstallationSettings::Get("test_topic"), "news");  // not a text: the shipped value
    EXPECT_EQ(InstallationSettings::Get("test_topic"), "news");
    const auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_TRUE(log.Contains("test_topic"));
    EXPECT_TRUE(log.Contains("no_such_key"));
    EXPECT_FALSE(log.Contains("another phrase"));  // values are never logged
}

TEST_F(InstallationSettingsTest, MalformedFileGivesShippedValuesAndOneWarning) {
    // The second text is valid JSON, but an array instead of an object.
    for (const char* text : {"{not json", "[\"encrypt_game_key\"]"}) {
        Write(text);
        LogCapture log;
        EXPECT_EQ(InstallationSettings::Get(InstallationSettings::kEncryptGameKey), "Qm7tLp") << text;
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u) << text;
    }
}

TEST_F(InstallationSettingsTest, DeviceOrPipeInPlaceOfTheFileGivesShippedValuesAtOnce) {
    // The unary plus turns each lambda into a function pointer, giving the list a single element
    // type.
    for (const auto& make : {+[](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
                             +[](const std::filesystem::path& f) { ::mkfifo(f.c_str(), 0600); }}) {
        std::filesystem::remove(file_);
        make(file_);
        // /dev/zero never ends and a pipe without a writer blocks on a plain open, so the kind of
        // file must be checked before its content is read.
        InstallationSettings::SetPath(file_);
        LogCapture log;
        EXPECT_EQ(InstallationSettings::Get(InstallationSettings::kEncryptGameKey), "Qm7tLp");
        EXPECT_EQ(log.Count("not a regular file"), 1);
    }
}

TEST_F(InstallationSettingsTest, DefaultPathFollowsXdgConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(InstallationSettings::DefaultPath(), std::filesystem::path("/tmp/cfg/zentrova/settings.json"));
    if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace zen
