// Queued events reach the server exactly as queued: through an outage, with retries, and across
// a killed process; the server can tell repeats by id.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "services/analytics/batch_uploader.hpp"
#include "services/analytics/event_queue.hpp"
#include "services/analytics/local_analytics_client.hpp"
#include "tests/storage/temp_folder.hpp"
#include "tests/support/loopback_server.hpp"

namespace zen {
namespace {

using namespace std::chrono_literals;

/// A collector that refuses batches while `down` and records every event id it accepts.
struct Collector {
    // Installs the handler on construction, so each test builds the collector before it calls
    // Start.
    explicit Collector(testing::LoopbackServer& s) : server(s) {
        server.server().Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            // Checked before the body is read, so a refused batch leaves no ids behind and sending
            // it again later isn't counted as a repeat.
            if (down) {
                res.status = 503;
                return;
            }
            // With exceptions turned off, malformed JSON gives a discarded value, which is not an
            // array and gets the 400 below.
            const auto batch = nlohmann::json::parse(req.body, nullptr, false);
            if (!batch.is_array()) {
                res.status = 400;
                return;
            }
            // Handlers run on the server's threads while the test reads the counts through
            // distinct().
            std::lock_guard lock(mutex);
            for (const auto& e : batch) {
                ++received;
                // insert reports false for an id already present, so received equals the distinct
                // ids plus the repeats.
                if (!ids.insert(e["id"].get<std::string>()).second) ++repeats;
                names.insert(e["name"].get<std::string>());
            }
        });
    }
    std::size_t distinct() {
        std::lock_guard lock(mutex);
        return ids.size();
    }
    testing::LoopbackServer& server;
    // Atomic because the test flips it while handlers may be reading it, outside the mutex.
    std::atomic<bool> down{false};
    std::mutex mutex;
    std::set<std::string> ids;
    std::set<std::string> names;
    int received = 0;
    int repeats = 0;
};

// Short waits let several attempts fit into a brief outage and keep recovery far inside the tests'
// time limits.
BatchUploader::Options Fast(const std::string& url) {
    BatchUploader::Options o;
    o.url = url;
    o.firstBackoff = 20ms;
    o.maxBackoff = 200ms;
    return o;
}

TEST(AnalyticsUpload, TenThousandEventsSurviveAnOutageAndArriveOnce) {
    testing::TempFolder dir;
    testing::LoopbackServer server;
    Collector collector(server);
    // Set before the server starts, so no early batch can slip through.
    collector.down = true;
    server.Start();
    LocalAnalyticsClient client((dir / "analytics.jsonl").string());
    client.EnableUpload(dir.path(), Fast(server.Url("/events")));
    for (int i = 0; i < 10000; ++i) client.LogEvent({"match_" + std::to_string(i), {}, {{"n", std::int64_t(i)}}});
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(collector.distinct(), 0u);
    EXPECT_GT(client.uploader()->failedAttempts(), 0);
    // Failed attempts must not remove anything: all 10000 events are still queued after at least
    // one refusal.
    EXPECT_EQ(client.queue()->PendingCount(), 10000u);
    collector.down = false;
    ASSERT_TRUE(client.uploader()->WaitUntilDrained(20s));
    EXPECT_EQ(collector.distinct(), 10000u);
    EXPECT_EQ(collector.repeats, 0);
    EXPECT_TRUE(collector.names.count("match_9999"));
}

TEST(AnalyticsUpload, EventsQueuedBeforeAKillAreSentByTheNextLaunch) {
    testing::TempFolder dir;
    const auto queueFile = dir / "analytics-queue.jsonl";
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The writer: reports every event whose append has returned, until it is killed.
        ::close(pipeFd[0]);
        EventQueue queue(queueFile);
        for (int i = 0;; ++i) {
            nlohmann::json e{{"id", "event-" + std::to_string(i)}, {"name", "e"}, {"pad", std::string(200, 'p')}};
            // _exit skips the exit handlers and buffers copied from the test process. Leaving this
            // way also fails the WIFSIGNALED check in the parent, so a broken append can't pass
            // for a kill.
            if (!queue.Append(e.dump())) ::_exit(3);
            // The number is sent only after Append has returned, so each one that reaches the pipe
            // stands for an event the queue has accepted.
            if (::write(pipeFd[1], &i, sizeof i) != sizeof i) ::_exit(4);
        }
    }
    ::close(pipeFd[1]);
    // The parent had to close its own write end first; otherwise the draining read after the kill
    // would never see the end of the pipe.
    int last = -1, v = 0;
    while (last < 3000 && ::read(pipeFd[0], &v, sizeof v) == sizeof v) last = v;
    ::kill(child, SIGKILL);
    while (::read(pipeFd[0], &v, sizeof v) == sizeof v) last = v;  // acknowledged before the kill
    ::close(pipeFd[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    // Started only after the fork, so the child never holds a copy of the server's socket or of a
    // process with running server threads.
    testing::LoopbackServer server;
    Collector collector(server);
    server.Start();
    EventQueue queue(queueFile);
    BatchUploader uploader(queue, Fast(server.Url("/events")));
    uploader.Notify();
    ASSERT_TRUE(uploader.WaitUntilDrained(20s));
    // Checks up to the last reported number and not an exact total: the kill may fall between an
    // append and its report, leaving event last + 1 queued too.
    for (int i = 0; i <= last; ++i) ASSERT_TRUE(collector.ids.count("event-" + std::to_string(i))) << i;
    EXPECT_EQ(collector.repeats, 0);
}

TEST(AnalyticsUpload, AcknowledgedEventsAreNotSentAgainAfterARestart) {
    testing::TempFolder dir;
    testing::LoopbackServer server;
    Collector collector(server);
    server.Start();
    {
        // The queue is declared before the uploader that refers to it, so at the end of this block
        // the uploader goes first, and the file is free to be opened again.
        EventQueue queue(dir / "q.jsonl");
        for (int i = 0; i < 5; ++i) queue.Append(nlohmann::json{{"id", std::to_string(i)}, {"name", "a"}}.dump());
        BatchUploader uploader(queue, Fast(server.Url("/events")));
        uploader.Notify();
        ASSERT_TRUE(uploader.WaitUntilDrained(5s));
        queue.Append(nlohmann::json{{"id", "late"}, {"name", "b"}}.dump());
        collector.down = true;  // the last one stays queued across the restart
        std::this_thread::sleep_for(100ms);
    }
    collector.down = false;
    EventQueue queue(dir / "q.jsonl");
    // The five delivered events must stay gone after reopening the file; only the late one is
    // left.
    EXPECT_EQ(queue.PendingCount(), 1u);
    // Notify isn't called this time: the new uploader has to find the leftover event by itself.
    BatchUploader uploader(queue, Fast(server.Url("/events")));
    ASSERT_TRUE(uploader.WaitUntilDrained(5s));
    // Five from the first run plus the late one.
    EXPECT_EQ(collector.distinct(), 6u);
    EXPECT_EQ(collector.repeats, 0);
}

}  // namespace
}  // namespace zen
