// Analytics events reach the client unchanged, are kept for reports and land in the data folder's
// JSON-lines file; the match and distinct-song counters send each numbered event once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "data/song_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/storage/player_prefs.hpp"
#include "services/analytics/analytics_tracker.hpp"
#include "services/analytics/local_analytics_client.hpp"

namespace zen {
namespace {

// Three kinds of event run through one local client: a direct one, the distinct-song counter and
// the match counter. What was sent is then checked both in memory and in the file.
TEST(AnalyticsTracker, SendsNamesUnchangedAndCountsOnce) {
    // The random suffix keeps runs at the same time from sharing a folder.
    const auto dir = std::filesystem::temp_directory_path() / ("zen-analytics-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    AppPaths::SetPersistentDataPath(dir);
    Engine engine;
    // An empty store makes both counters start from nothing, so the first events are numbered 1.
    PlayerPrefs::OpenInMemory();
    AnalyticsTracker::SetClient(std::make_unique<LocalAnalyticsClient>());
    auto* t = AnalyticsTracker::Instance();
    t->TrackingEvent("Dead Song-x", "TileDead", "7");
    SongManager::Instance()->listSongsData.resize(3);
    for (int i = 0; i < 3; ++i) SongManager::Instance()->listSongsData[i].id = i;
    // Marks song 1 as played; the other two library songs stay uncounted.
    DataManager::SetBool(SaveTag::Key(SaveTag::CountSongs, 1), true);
    t->TrackingCountSongs();
    t->TrackingCountMatches();
    t->TrackingCountMatches();
    t->TrackingCountSongs();  // still one distinct song: no second event
    const auto& sent = AnalyticsTracker::Client().sent();
    // One direct event, song_1, match_1 and match_2. The ASSERT protects the indexing below.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].name, "Dead Song-x");
    EXPECT_EQ(sent[0].params.at("TileDead"), "7");
    EXPECT_EQ(sent[1].name, "song_1");
    EXPECT_EQ(sent[2].name, "match_1");
    EXPECT_EQ(sent[3].name, "match_2");
    // The client is still in place while the file is read, so an event has to reach the file when
    // it is sent, not at shutdown.
    std::ifstream in(dir / "analytics.jsonl");
    std::string first;
    std::getline(in, first);
    const auto line = nlohmann::json::parse(first);
    EXPECT_EQ(line["name"], "Dead Song-x");
    EXPECT_EQ(line["params"], nlohmann::json::parse(R"({"TileDead":"7"})"));
    EXPECT_EQ(line["installation_id"].get<std::string>().size(), 32u);
    EXPECT_EQ(line["id"].get<std::string>().size(), 32u);
    EXPECT_GT(line["time"].get<std::int64_t>(), 0);
    // Objects are destroyed before the folder they may still use is deleted.
    engine.DestroyAll();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zen
