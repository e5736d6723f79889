/*
 * Checks which folders AppPaths answers, first with explicit overrides and then with the XDG
 * environment variables. Overrides and environment outlive a single test, so both tests end by
 * passing empty paths, and the second also unsets its variables.
 */
#include "platform/storage/app_paths.hpp"

#include <gtest/gtest.h>

#include "tests/storage/temp_folder.hpp"

namespace zen {
namespace {

TEST(AppPaths, OverridesAreCreatedAndUsed) {
    testing::TempFolder dir;
    AppPaths::SetPersistentDataPath(dir / "data/nested");
    AppPaths::SetTemporaryCachePath(dir / "cache");
    EXPECT_EQ(AppPaths::PersistentDataPath(), dir / "data/nested");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data/nested"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "cache"));
    EXPECT_EQ(AppPaths::PreferenceStorePath(), dir / "data/nested/preferences.db");
    AppPaths::SetPersistentDataPath({});
    AppPaths::SetTemporaryCachePath({});
}

TEST(AppPaths, DefaultsFollowThePlatformConventions) {
    testing::TempFolder home;
    setenv("XDG_DATA_HOME", (home / "share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    AppPaths::SetPersistentDataPath({});
    AppPaths::SetTemporaryCachePath({});
    // The expected text ends in a slash and normalising keeps it, so the default data path must
    // end in a separator, while the cache path below must not.
    EXPECT_EQ(std::filesystem::path(AppPaths::PersistentDataPath()).lexically_normal(),
              (home / "share/Zentrova/Zentrova/").lexically_normal());
    EXPECT_EQ(AppPaths::TemporaryCachePath(), home / "cache/Zentrova/Zentrova");
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CACHE_HOME");
    AppPaths::SetPersistentDataPath({});
    AppPaths::SetTemporaryCachePath({});
}

}  // namespace
}  // namespace zen
