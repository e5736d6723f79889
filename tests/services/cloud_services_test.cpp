// The start-up services: what a launch sends, the session counter, the checked event senders,
// messages from the inbox and attribution with its key kept out of the log.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/data_manager.hpp"
#include "services/analytics/installation_id.hpp"
#include "services/attribution/http_attribution_client.hpp"
#include "services/cloud/game_initial_manager.hpp"
#include "services/messaging/local_messaging_client.hpp"
#include "tests/services/cloud_fixture.hpp"

namespace zen {
namespace {

using namespace std::chrono_literals;

class CloudServices : public test::CloudServicesTest {
protected:
    void SetUp() override {
        CloudServicesTest::SetUp();
        // The handler runs on a thread of the server, so it and the tests take the mutex before
        // touching keys or attribution. One request adds one key but as many events as its array
        // holds, so the two lists need not have the same length.
        server.server().Post("/attribution", [this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard lock(mutex);
            keys.push_back(req.get_header_value("X-Dev-Key"));
            for (const auto& e : nlohmann::json::parse(req.body)) attribution.push_back(e);
        });
        server.Start();
    }
    /// One launch of the start-up services; returns when set-up has finished.
    void StartServices() {
        // The clients are in place before the component that starts the services is created. Each
        // launch gets new ones, so Sent lists events of the current launch.
        AnalyticsTracker::SetClient(std::make_unique<LocalAnalyticsClient>());
        CloudServicesManager::SetMessagingClient(std::make_unique<LocalMessagingClient>(data / "inbox"));
        BatchUploader::Options o;
        // A short first wait keeps a repeated upload well within the five seconds of FramesUntil.
        o.firstBackoff = 20ms;
        AttributionService::SetClient(std::make_unique<HttpAttributionClient>(data.path(), server.Url("/attribution"), o));
        bool finished = false;
        // The subscriber refers to a local variable, so the event must not fire after this method
        // has returned. A test that launches twice has to clear the event before the second start.
        CloudServicesManager::onCheckDependencyFinish.Subscribe([&](bool) { finished = true; });
        auto* init = GameObject::Create("Init")->AddComponent<GameInitialManager>();
        init->attribution_dev_key = "secret-dev-key-123";
        // A failed ASSERT leaves this method but not the calling test, which goes on with its next
        // line.
        ASSERT_TRUE(FramesUntil([&] { return finished; }));
        Frames(2);
    }
    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsTracker::Client().sent()) out.push_back(e.name);
        return out;
    }

    std::mutex mutex;
    std::vector<std::string> keys;
    std::vector<nlohmann::json> attribution;
    LogCapture log;
};

TEST_F(CloudServices, EachLaunchCountsASessionAndReportsItsStart) {
    StartServices();
    EXPECT_EQ(Sent(), std::vector<std::string>{"fb_analytics_initialize"});
    EXPECT_EQ(DataManager::GetInt(CloudServicesManager::corSession, 0), 1);
    EXPECT_TRUE(AttributionService::Instance()->IsInitSuccess);
    // Uploads arrive in the background, so the test steps frames until three events are in. The
    // lock is taken anew for each look, which leaves the handler free to add events in between.
    ASSERT_TRUE(FramesUntil([&] {
        std::lock_guard lock(mutex);
        return attribution.size() >= 3;
    }));
    {
        // The block ends the lock before Quit; a request arriving while it is held would have to
        // wait in the handler.
        std::lock_guard lock(mutex);
        EXPECT_EQ(attribution.back()["name"], "af_open_session");
        EXPECT_EQ(attribution.back()["values"], nlohmann::json({{"af_count", "1"}}));
        EXPECT_EQ(keys.back(), "secret-dev-key-123");
    }
    // The server did receive the key in its header, so this shows that it was in use and still
    // stayed out of the log.
    for (const auto& line : log.Texts()) EXPECT_EQ(line.find("secret-dev-key-123"), std::string::npos) << line;

    Quit();
    // Removes the subscriber of the first StartServices, whose local flag no longer exists. The
    // store is not reopened, so the session counter goes on from 1 to 2.
    CloudServicesManager::onCheckDependencyFinish.Clear();
    Launch();
    StartServices();
    EXPECT_EQ(DataManager::GetInt(CloudServicesManager::corSession, 0), 2);
    // Events after the counter carry the session and the user property.
    AnalyticsTracker::Instance()->TrackingEvent("after");
    // Each line of the file is one event in JSON, so the last line read is the newest event. At
    // the end of the file getline fails and leaves the earlier line in place.
    const std::string last = [&] {
        std::ifstream in(data / "analytics.jsonl");
        std::string line, l;
        while (std::getline(in, l)) line = l;
        return line;
    }();
    const auto e = nlohmann::json::parse(last);
    // The session is stored as a number, the user property as text.
    EXPECT_EQ(e["session"], 2);
    EXPECT_EQ(e["user_properties"]["cor_open_session"], "2");
}

// Checked senders turn spaces and hyphens into underscores, in event names and in parameter names:
// "Dead Song-ab cd" becomes "Dead_Song_ab_cd" and "Tile Dead" becomes "Tile_Dead". TrackingEvent
// passes the same name through as it is.
TEST_F(CloudServices, CheckedEventsAreRenamedAndTypedTrackedOnesAreNot) {
    auto* cloud = CloudServicesManager::Instance();
    cloud->LogEvent("too early");  // analytics is not set up yet: dropped
    StartServices();
    AnalyticsTracker::Client().ClearSent();
    cloud->LogEvent("Dead Song-ab cd");
    cloud->LogEvent("with list", std::vector<AnalyticsParameter>{{"Tile Dead", std::int64_t(7)}});
    // The stored type decides the result: 64-bit integers and doubles stay numbers, while a plain
    // int 4 is sent as the text "4" and true as "True". The 64-bit values therefore need their
    // explicit type here.
    const std::map<std::string, CloudServicesManager::ParameterValue> map{
        {"count", std::int64_t(3)}, {"ratio", 0.5}, {"small", 4}, {"flag", true}, {"text", std::string("t")}};
    cloud->LogEvent("with-map", &map);
    // A null map is allowed and sends the event without parameters.
    cloud->LogEvent("no map", nullptr);
    AnalyticsTracker::Instance()->TrackingEvent("Dead Song-ab cd");
    const auto& sent = AnalyticsTracker::Client().sent();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].name, "Dead_Song_ab_cd");
    EXPECT_EQ(sent[1].ParamsJson(), nlohmann::json({{"Tile_Dead", 7}}));
    EXPECT_EQ(sent[2].name, "with_map");
    EXPECT_EQ(sent[2].ParamsJson(),
              nlohmann::json({{"count", 3}, {"ratio", 0.5}, {"small", "4"}, {"flag", "True"}, {"text", "t"}}));
    EXPECT_EQ(sent[3].name, "no_map");
    EXPECT_TRUE(sent[3].ParamsJson().empty());
    EXPECT_EQ(sent[4].name, "Dead Song-ab cd");
}

TEST_F(CloudServices, AFailedDependencyCheckLeavesTheServicesOff) {
    // The check is static, so it is put back to Available further down for the tests that follow.
    // It has to be set before the component starts the set-up.
    CloudServicesManager::SetDependencyCheck([] { return DependencyStatus::UnavailablePermission; });
    GameObject::Create("Init")->AddComponent<GameInitialManager>();
    // One frame lets the component start the set-up, WaitForSetup blocks until that has ended, and
    // two more frames let its result take effect on the main thread.
    Frames(1);
    CloudServicesManager::Instance()->WaitForSetup();
    Frames(2);
    CloudServicesManager::SetDependencyCheck([] { return DependencyStatus::Available; });
    EXPECT_TRUE(log.Contains("Could not resolve all dependencies: UnavailablePermission"));
    EXPECT_FALSE(CloudServicesManager::Instance()->IsAnalyticInitSuccess());
    // A launch whose check fails is not counted as a session.
    EXPECT_EQ(DataManager::GetInt(CloudServicesManager::corSession, 0), 0);
}

TEST_F(CloudServices, InboxMessagesAreLoggedAndTheTokenIsNot) {
    // Goes first because a file stream does not create folders: the inbox must exist before the
    // messages are written. Each temporary stream below closes at the end of its statement, so the
    // file is complete by the next one.
    StartServices();
    std::ofstream(data / "inbox" / "1.json")
        << R"({"notification":{"title":"Hello","body":"New songs"},"from":"studio","link":"https://example.invalid/x",)"
           R"("data":{"song":"7"}})";
    std::ofstream(data / "inbox" / "2.json") << "not json";
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("title: Hello"); }));
    EXPECT_TRUE(log.Contains("body: New songs"));
    EXPECT_TRUE(log.Contains("from: studio"));
    EXPECT_TRUE(log.Contains("link: https://example.invalid/x"));
    EXPECT_TRUE(log.Contains("  song: 7"));
    // A message that was read is removed from the inbox; one that cannot be parsed is kept under a
    // new name ending in ".bad".
    EXPECT_FALSE(std::filesystem::exists(data / "inbox" / "1.json"));
    EXPECT_TRUE(std::filesystem::exists(data / "inbox" / "2.json.bad"));
    EXPECT_TRUE(log.Contains("Received Registration Token"));
    const std::string id = InstallationId::Get(data.path());
    // Looks for the installation id followed by a colon; the id on its own may appear in the log.
    for (const auto& line : log.Texts()) EXPECT_EQ(line.find(id + ":"), std::string::npos) << line;
}

}  // namespace
}  // namespace zen
