/*
 * Proves that a data folder has one holder at a time. Both locks live in this process, so the
 * refusal must work between two objects as well, and the error names the holder's process, here
 * our own. Releasing frees the folder for the next Acquire.
 */
#include "platform/storage/data_folder_lock.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/storage/temp_folder.hpp"

namespace zen {
namespace {

TEST(DataFolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    testing::TempFolder dir;
    DataFolderLock first, second;
    std::string error;
    ASSERT_TRUE(first.Acquire(dir.path(), &error)) << error;
    EXPECT_FALSE(second.Acquire(dir.path(), &error));
    EXPECT_NE(error.find("is using the data folder " + dir.path().string()), std::string::npos) << error;
    EXPECT_NE(error.find("process " + std::to_string(::getpid())), std::string::npos) << error;
    EXPECT_FALSE(second.held());
    first.Release();
    EXPECT_TRUE(second.Acquire(dir.path(), &error));
    testing::TempFolder other;
    EXPECT_TRUE(first.Acquire(other.path(), &error));  // another folder is no conflict
}

}  // namespace
}  // namespace zen
