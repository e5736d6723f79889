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
#include "platform/core/templates.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"
#include "presentation/notice_popup.hpp"
#include "presentation/utilities.hpp"
#include "services/analytics/analytics_tracker.hpp"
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
        AppPaths::SetPersistentDataPath(data_.path());
        SetNow("2026-03-10 10:00:00,000");
        AnalyticsTracker::SetClient(std::make_unique<LocalAnalyticsClient>());
        GameManager::Instance();  // first-start values, as the start-up scene writes them
    }
    void TearDown() override {
        canvas = nullptr;
        PresentationTest::TearDown();
        WallClock::UseSystem();
        Resources::ResetRoots();
        AppPaths::SetPersistentDataPath({});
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
    /// Opens a popup as the hub does: its template under the overlay canvas, then two frames.
    GameObject* Open(const std::string& path, GameObject* (*build)()) {
        if (!Templates::Has(path)) Templates::Register(path, build);
        if (!canvas) canvas = &UiBuilder::CreateCanvas()->gameObject();
        GameObject* popup = Utilities::LoadObject(path, &canvas->transform());
        EXPECT_NE(popup, nullptr) << path;
        Frames(2);
        return popup;
    }
    /// The first object of that name below root (depth first), or null.
    static GameObject* Child(GameObject* root, const std::string& name) {
        if (!root) return nullptr;
        for (Transform* c : root->transform().children()) {
            if (c->gameObject().name() == name) return &c->gameObject();
            if (GameObject* g = Child(&c->gameObject(), name)) return g;
        }
        return nullptr;
    }
    template <class T>
    static T* ChildComponent(GameObject* root, const std::string& name) {
        GameObject* g = Child(root, name);
        EXPECT_NE(g, nullptr) << name;
        return g ? g->GetComponent<T>() : nullptr;
    }
    /// Texts of the notices on screen.
    static std::vector<std::string> Notices() {
        std::vector<std::string> texts;
        for (NoticePopup* n : FindObjectsOfType<NoticePopup>())
            if (n->desTxt) texts.push_back(n->desTxt->text());
        return texts;
    }
    /// Names of the analytics events sent since the fixture started, with the one parameter given.
    static std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const auto& e : AnalyticsTracker::Client().sent()) {
            std::string n = e.name;
            for (const auto& [k, v] : e.params) n += " " + k + "=" + v;
            names.push_back(n);
        }
        return names;
    }
    static int Int(const std::string& key, int d = 0) { return DataManager::GetInt(key, d); }


    GameObject* canvas = nullptr;

private:
    testing::TempFolder overlay_{"zen-menu-"};
    testing::TempFolder data_{"zen-menu-data-"};
    std::optional<std::string> oldTz_;
};

}  // namespace zen::test
