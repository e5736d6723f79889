// Remote values reach the mode keys and the songs file only through a successful fetch from a
// real HTTP server; every other outcome is logged, raises the completion event and changes nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "platform/core/wall_clock.hpp"
#include "services/cloud/game_initial_manager.hpp"
#include "services/cloud/http_remote_config_client.hpp"
#include "tests/services/cloud_fixture.hpp"

namespace zen {
namespace {

using namespace std::chrono_literals;

// The song list travels as text inside a string value, and the first test expects the stored file
// to match this text exactly.
const char* kSongs = R"([{"id":0,"nameSongGetFile":"remote_song","displaySong":"Remote"}])";

// The request handler reads `status`, `headers`, `body` and `linger` from the fixture at each
// request, so a test changes the next answer by assigning them before it starts a fetch, without
// registering a new handler.
class RemoteConfig : public test::CloudServicesTest {
protected:
    void SetUp() override {
        CloudServicesTest::SetUp();
        server.server().Get("/config.json", [this](const httplib::Request&, httplib::Response& res) {
            if (linger > 0ms) server.Linger(linger);
            res.status = status;
            for (const auto& [k, v] : headers) res.set_header(k, v);
            res.set_content(body, "application/json");
        });
        server.Start();
        // Puts known text in the songs file, so a test can tell an untouched file from a replaced
        // one.
        HandleTextFile::WriteString(kShippedSongs);
    }
    /// Installs an HTTP client for the loopback address and runs the start-up services.
    void StartServices(std::chrono::milliseconds timeout = 2s) {
        auto rc = std::make_unique<HttpRemoteConfigClient>(server.Url("/config.json"), cache / "remote-config.json");
        rc->SetTimeouts(timeout, timeout);
        CloudServicesManager::SetRemoteConfigClient(std::move(rc));
        // Subscribed before the component exists, so a completion cannot be missed. The event is
        // static and the lambda holds `this`; calling StartServices twice in one test needs a
        // Clear between, or one completion would push two results.
        CloudServicesManager::onRemoteConfigFetchComplete.Subscribe([this](bool r) { results.push_back(r); });
        GameObject::Create("Init")->AddComponent<GameInitialManager>();
    }
    // Any entry in `results` counts as done, so a test that fetches again must empty the vector
    // first.
    bool FetchDone(std::chrono::milliseconds limit = 5s) {
        return FramesUntil([this] { return !results.empty(); }, limit);
    }

    static constexpr const char* kShippedSongs = R"([{"id":0,"nameSongGetFile":"shipped"}])";
    std::string body;
    int status = 200;
    std::map<std::string, std::string> headers;
    std::chrono::milliseconds linger{0};
    std::vector<bool> results;
    LogCapture log;
};

TEST_F(RemoteConfig, ValuesFromTheServerChangeModeKeysAndSongs) {
    // The mode values arrive as a number, a boolean and a string on purpose: "1" must still read
    // back as the integer 1. `list_song_data` is a string holding JSON, not a nested array, so
    // dump() escapes its quotes.
    nlohmann::json config{{"mode_main", 2},
                          {"auto_change_mode", false},
                          {"mode_choose_default", "1"},
                          {"list_song_data", kSongs},
                          {"cor_test_value", "from server"},
                          {"default_max_games_between_interstitial_ads", 3},
                          {"delay_in_seconds_between_interstitial_ads", 4.5}};
    body = config.dump();
    StartServices();
    ASSERT_TRUE(FetchDone());
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(DataManager::GetInt(SaveTag::mode_main, -1), 2);
    // The fallback is the opposite of the expected value, so a key that was never stored fails
    // here.
    EXPECT_FALSE(DataManager::GetBool(SaveTag::auto_change_mode, true));
    EXPECT_EQ(DataManager::GetInt(SaveTag::mode_choose_default, -1), 1);
    EXPECT_EQ(Read(HandleTextFile::PathSongData()), kSongs);
    EXPECT_TRUE(log.Contains("RemoteConfig Remote data loaded and ready (last fetch time "));
    EXPECT_TRUE(log.Contains("Get Remote Config ==>from server,3,4.5,not setup variable"));
    EXPECT_TRUE(log.Contains("GameInitialManager->OnRemoteConfigFetchComplete:True"));
    // The songs file is the one the library reads at the next load.
    EXPECT_TRUE(log.Contains("Save songs data from RemoteConfig to file"));
}

TEST_F(RemoteConfig, AServerWithoutModeKeysStoresEmptyValuesAndKeepsTheSongs) {
    // The outer object is valid JSON, so the fetch itself succeeds. Only the inner text,
    // `[{"id":0,`, fails to parse, which limits the refusal to the songs file.
    body = R"({"cor_test_value":"x","list_song_data":"[{\"id\":0,"})";  // a cut-off song list
    StartServices();
    ASSERT_TRUE(FetchDone());
    EXPECT_EQ(results, std::vector<bool>{true});
    // The integer keys read 0 after a failed fetch too, so the flag below is what shows that empty
    // values were stored.
    EXPECT_EQ(DataManager::GetInt(SaveTag::mode_main, -1), 0);
    EXPECT_FALSE(DataManager::GetBool(SaveTag::auto_change_mode, true));  // first-start value was true
    EXPECT_EQ(DataManager::GetInt(SaveTag::mode_choose_default, -1), 0);
    EXPECT_EQ(Read(HandleTextFile::PathSongData()), kShippedSongs);
    EXPECT_TRUE(log.Contains("list_song_data from RemoteConfig is not a usable song list"));
    EXPECT_TRUE(log.Contains("Get Remote Config ==>x,1,2,not setup variable"));  // registered defaults
}

TEST_F(RemoteConfig, UnsuccessfulFetchesChangeNothing) {
    struct Case {
        const char* what;
        int status;
        std::string body;
        std::map<std::string, std::string> headers;
        std::chrono::milliseconds linger;
        // The value the completion event must carry, not whether it is raised: every case raises
        // it. True does not mean that values arrived, as the throttled and 503 cases show.
        bool event;
        const char* logged;
    };
    const std::string modes = R"({"mode_main":2,"auto_change_mode":false,"mode_choose_default":2,"list_song_data":")" +
                              nlohmann::json(kSongs).get<std::string>() + "\"}";
    // Well-formed JSON of slightly over 5 MB, so unlike the "not JSON" case it cannot be refused
    // for its syntax.
    const std::string big = R"({"pad":")" + std::string(5 * 1024 * 1024, 'x') + "\"}";
    const Case cases[] = {
        {"throttled", 429, "", {{"Retry-After", "120"}}, 0ms, true, "RemoteConfig Fetch throttled until "},
        {"a server error", 503, modes, {}, 0ms, true, "RemoteConfig Fetch failed for unknown reason"},
        {"not JSON", 200, "<html>proxy</html>", {}, 0ms, true, "RemoteConfig Fetch failed for unknown reason"},
        {"a 5 MB body", 200, big, {}, 0ms, false, "RemoteConfig Fetch encountered an error."},
        {"a server that never answers", 200, modes, {}, 3s, false, "RemoteConfig Fetch encountered an error."},
    };
    // Each pass is a separate run of the game: set the answer, empty the records, start, check,
    // then quit and launch again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        status = c.status;
        body = c.body;
        headers = c.headers;
        linger = c.linger;
        // A result left from the previous pass would end the wait below at once.
        results.clear();
        log.Clear();
        // 400 ms is well under the 3 s linger of the last case, so that fetch times out before the
        // answer comes.
        StartServices(400ms);
        // The game keeps running while the fetch waits: frames go on.
        int frames = 0;
        ASSERT_TRUE(FramesUntil([&] { ++frames; return !results.empty(); }));
        EXPECT_EQ(results, std::vector<bool>{c.event});
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(DataManager::GetInt(SaveTag::mode_main, -1), 0);
        EXPECT_TRUE(DataManager::GetBool(SaveTag::auto_change_mode, false));
        EXPECT_EQ(Read(HandleTextFile::PathSongData()), kShippedSongs);
        Quit();
        // Drops this pass's subscription; otherwise the next completion would be recorded twice
        // and the comparison with a single-element vector would fail.
        CloudServicesManager::onRemoteConfigFetchComplete.Clear();
        Launch();
    }
}

TEST_F(RemoteConfig, WithoutAnAddressNothingIsFetched) {
    CloudServicesManager::SetRemoteConfigClient(nullptr);
    CloudServicesManager::onRemoteConfigFetchComplete.Subscribe([this](bool r) { results.push_back(r); });
    GameObject::Create("Init")->AddComponent<GameInitialManager>();
    bool finished = false;
    CloudServicesManager::onCheckDependencyFinish.Subscribe([&](bool) { finished = true; });
    ASSERT_TRUE(FramesUntil([&] { return finished; }));
    // Ten more frames after the dependency check give a late completion event time to show up
    // before `results` is checked.
    Frames(10);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(log.Count("RemoteConfig is not set up"), 1);
    EXPECT_TRUE(DataManager::GetBool(SaveTag::auto_change_mode, false));  // the first-start value stays
}

TEST_F(RemoteConfig, CachedValuesServeWithinTheirLifetime) {
    body = R"({"cor_test_value":"first"})";
    const auto cacheFile = cache / "remote-config.json";
    // Builds a new client per call, so a value can carry over from one call to the next only
    // through the cache file. Wait comes before Activate, and Activate before the value is read.
    auto fetch = [&](double hours) {
        HttpRemoteConfigClient rc(server.Url("/config.json"), cacheFile);
        FetchTaskOutcome outcome{};
        rc.FetchAsync(hours, [&](FetchTaskOutcome o) { outcome = o; });
        rc.Wait();
        rc.Activate();
        return std::pair{outcome, rc.GetValue("cor_test_value").StringValue()};
    };
    // The clock is set by hand, so the age of the cache depends on Advance and not on how fast the
    // test runs.
    WallClock::Set(1'900'000'000'000);
    EXPECT_EQ(fetch(1).second, "first");
    body = R"({"cor_test_value":"second"})";
    EXPECT_EQ(fetch(1).second, "first");   // from the cache
    EXPECT_EQ(fetch(0).second, "second");  // 0 hours: always the server
    // 2 * 3600 * 1000 ms is two hours, past the one-hour lifetime asked for below.
    WallClock::Advance(2 * 3600 * 1000);
    body = R"({"cor_test_value":"third"})";
    EXPECT_EQ(fetch(1).second, "third");  // the cache has expired
    // The clock setting is static and would otherwise carry into later tests.
    WallClock::UseSystem();
}

TEST(RemoteConfigValues, TypedReadsAndRetryAfter) {
    EXPECT_EQ((RemoteConfigValue{"42"}).LongValue(), 42);
    // Text that is not a whole number gives 0; it is not cut down to 4.
    EXPECT_EQ((RemoteConfigValue{"4.5"}).LongValue(), 0);
    EXPECT_DOUBLE_EQ((RemoteConfigValue{"4.5"}).DoubleValue(), 4.5);
    EXPECT_TRUE((RemoteConfigValue{"True"}).BooleanValue());
    EXPECT_FALSE((RemoteConfigValue{""}).BooleanValue());
    EXPECT_EQ(HttpRemoteConfigClient::RetryAfterMillis("120", 0), 120'000);
    // The date lies one minute after the Unix epoch, so with 0 as the second argument the result
    // is 60 * 1000.
    EXPECT_EQ(HttpRemoteConfigClient::RetryAfterMillis("Thu, 01 Jan 1970 00:01:00 GMT", 0), 60'000);
    EXPECT_FALSE(HttpRemoteConfigClient::RetryAfterMillis("soon", 0).has_value());
}

}  // namespace
}  // namespace zen
