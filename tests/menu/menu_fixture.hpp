#pragma once
// The presentation test world (engine, in-memory store, headless audio) plus small catalogues
// written per test, a manual wall clock and a chosen time zone (POSIX rules: no zone database needed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "data/config_manager.hpp"
#include "data/data_manager.hpp"
#include "data/game_manager.hpp"
#include "data/song_manager.hpp"
#include "menu/calendar/local_calendar.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/resources.hpp"
#include "tests/presentation/presentation_fixture.hpp"
#include "tests/storage/temp_folder.hpp"

namespace zen::test {

/// Central European rules: summer time from the last Sunday of March 02:00 to the last Sunday of
/// October 03:00.
inline constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

class MenuTest : public PresentationTest {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        if (tz) oldTz_ = tz;
        SetZone("UTC0");
        PresentationTest::SetUp();
        Resources::AddOverlay(overlay_.path());
        SetNow("2026-03-10 10:00:00,000");
    }
    void TearDown() override {
        PresentationTest::TearDown();
        WallClock::UseSystem();
        Resources::ResetRoots();
        ConfigManager::configPlayers.reset();
        ConfigManager::configDailyRewards.reset();
        ConfigManager::configAchievements.reset();
        ConfigManager::configSongs.reset();
        if (oldTz_)
            setenv("TZ", oldTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    static void SetZone(const char* rules) {
        setenv("TZ", rules, 1);
        tzset();
    }
    static DateTime At(const char* text) {
        auto t = DateTime::Parse(text);
        EXPECT_TRUE(t) << text;
        return t.value_or(DateTime{});
    }
    /// A resource file under the overlay folder ("Configs/ConfigPlayers.txt").
    void WriteResource(const std::string& relative, const std::string& text) {
        const auto p = overlay_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    /// Writes the tables given (header included) and loads all four catalogues.
    void LoadCatalogues(const std::string& players, const std::string& dailyRewards, const std::string& achievements) {
        if (!players.empty()) WriteResource("Configs/ConfigPlayers.txt", players);
        if (!dailyRewards.empty()) WriteResource("Configs/ConfigDailyRewards.txt", dailyRewards);
        if (!achievements.empty()) WriteResource("Configs/ConfigAchievements.txt", achievements);
        ConfigManager::LoadConfigLocal();
    }
    /// A library of `count` songs; song i needs `starUnlock[i]` stars (0 when not given).
    void SetSongs(int count, std::vector<int> starUnlock = {}) {
        auto& list = SongManager::Instance()->listSongsData;
        list.clear();
        for (int i = 0; i < count; ++i) {
            SongRecord s;
            s.id = i;
            s.nameSongGetFile = "song" + std::to_string(i);
            s.starUnlock = i < static_cast<int>(starUnlock.size()) ? starUnlock[i] : 0;
            list.push_back(s);
        }
    }
    /// Sets the game's wall clock to a local time (it then runs on with frame time).
    static void SetNow(const char* local) { ASSERT_TRUE(WallClock::SetLocal(At(local))) << local; }
    static int Int(const std::string& key, int d = 0) { return DataManager::GetInt(key, d); }


private:
    testing::TempFolder overlay_{"zen-menu-"};
    std::optional<std::string> oldTz_;
};

}  // namespace zen::test
