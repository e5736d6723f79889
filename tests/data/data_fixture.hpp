#pragma once
// A clean world for data-layer tests: an empty memory-only preference store, a fresh data folder and
// the fixture resources of tests/data/fixtures as the only resource root.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/resources.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/storage/player_prefs.hpp"
#include "tests/storage/temp_folder.hpp"

namespace zen::testing {

inline const char* kFixtures = ZEN_SOURCE_DIR "/tests/data/fixtures";

class DataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::OpenInMemory();
        AppPaths::SetPersistentDataPath(data_.path());
        Resources::SetRoots({kFixtures});
    }
    void TearDown() override {
        Resources::ResetRoots();
        AppPaths::SetPersistentDataPath({});
        PlayerPrefs::Close();
    }
    void WriteDataFile(const std::string& relative, const std::string& text) {
        const auto p = data_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    TempFolder data_{"zen-data-"};
};

}  // namespace zen::testing
