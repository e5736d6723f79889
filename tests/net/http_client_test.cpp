/*
 * Runs the HTTP client against a loopback server that each test fills with routes and starts in
 * its fixture. The tests use two paths: Send, which returns a call handle at once and hands over
 * its result during WaitAll, and Perform, which returns the finished response directly. Between
 * them they check which thread completions run on, how requests are echoed back, how redirects are
 * treated, and how timeouts, size limits and cancellation end a transfer. The slow, oversized and
 * redirecting routes exist to trigger those endings on demand.
 */
#include "platform/net/http_client.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/loopback_server.hpp"

namespace zen {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server_.server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Answer", "42");
            res.set_content("hello there", "text/plain");
        });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Joining token and body with a bar lets one comparison prove that both reached the
            // server.
            res.set_content(req.get_header_value("X-Token") + "|" + req.body, "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // 5 MiB sent with its length known up front, so the client can see the excess before
            // reading the body.
            res.set_content(std::string(5 * 1024 * 1024, 'x'), "application/octet-stream");
        });
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                std::string chunk(64 * 1024, 'y');
                sink.write(chunk.data(), chunk.size());
                // The offset counts bytes already sent, so the 80th chunk of 64 KiB reaches 5 MiB
                // and ends the stream. No total length is announced, which leaves the client to
                // count as it reads.
                if (offset + chunk.size() >= 5u * 1024 * 1024) sink.done();
                return true;
            });
        });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Three seconds outlasts the time limits and upper bounds the tests set around this
            // route.
            server_.Linger(3s);
            res.set_content("late", "text/plain");
        });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        s.Get("/to-hello", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server_.Start();
    }

    LoopbackServer server_;
};

TEST_F(HttpClientTest, CompletionArrivesOnTheMainThreadOnlyWhenDelivered) {
    HttpRequest get;
    get.url = server_.Url("/hello");
    const auto mainThread = std::this_thread::get_id();
    std::thread::id calledOn;
    HttpResponse seen;
    auto call = HttpClient::Send(get, [&](const HttpResponse& r) {
        calledOn = std::this_thread::get_id();
        seen = r;
    });
    std::this_thread::sleep_for(200ms);  // the transfer finishes on a worker meanwhile
    // Elapsed time alone must not complete the call; delivery waits for WaitAll on this thread.
    EXPECT_FALSE(call->isDone());
    EXPECT_EQ(seen.status, 0);
    ASSERT_TRUE(HttpClient::WaitAll(5s));
    EXPECT_TRUE(call->isDone());
    EXPECT_EQ(calledOn, mainThread);
    EXPECT_TRUE(seen.ok()) << seen.Describe();
    EXPECT_EQ(seen.body, "hello there");
    // Looked up in lower case though the server sent X-Answer, so header names must match
    // regardless of case.
    EXPECT_EQ(seen.Header("x-answer"), "42");
}

TEST_F(HttpClientTest, SendReturnsAtOnceWhileTheServerIsSlow) {
    HttpRequest get;
    get.url = server_.Url("/slow");
    get.totalTimeout = 500ms;
    const auto t0 = std::chrono::steady_clock::now();
    auto call = HttpClient::Send(get);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 50ms);
    ASSERT_TRUE(HttpClient::WaitAll(5s));
    // The 500 ms limit runs out long before the 3 s reply.
    EXPECT_EQ(call->response().error, HttpError::Timeout) << call->response().Describe();
}

TEST_F(HttpClientTest, PostSendsBodyAndHeaders) {
    HttpRequest post;
    post.method = "POST";
    post.url = server_.Url("/echo");
    post.headers = {{"X-Token", "abc"}, {"Content-Type", "application/json"}};
    post.body = R"([{"id":1}])";
    const HttpResponse r = HttpClient::Perform(post);
    ASSERT_TRUE(r.ok()) << r.Describe();
    EXPECT_EQ(r.body, R"(abc|[{"id":1}])");
}

TEST_F(HttpClientTest, FailuresAreReportedWithTheirKind) {
    struct Case {
        const char* what;
        std::string url;
        HttpError error;
        // Status stays 0 when no response headers arrived; a transfer cut off later keeps the
        // status already received, such as 200 or 302.
        long status;
    };
    const std::string closedPort = "http://127.0.0.1:1/hello";
    const Case cases[] = {
        {"a file address", "file:///etc/passwd", HttpError::InvalidUrl, 0},
        {"another scheme", "ftp://127.0.0.1/x", HttpError::InvalidUrl, 0},
        {"no host", "http:///hello", HttpError::InvalidUrl, 0},
        {"nobody listening", closedPort, HttpError::Connect, 0},
        {"a body over the limit with a length", server_.Url("/big"), HttpError::TooLarge, 200},
        {"a streamed body over the limit", server_.Url("/big-chunked"), HttpError::TooLarge, 200},
        {"a server slower than the limit", server_.Url("/slow"), HttpError::Timeout, 0},
        {"a redirect to a file", server_.Url("/to-file"), HttpError::InvalidUrl, 302},
        {"TLS spoken to a plain server", "https://127.0.0.1:" + std::to_string(server_.port()) + "/hello",
         HttpError::Tls, 0},
        {"an error status", server_.Url("/broken"), HttpError::None, 500},
    };
    for (const Case& c : cases) {
        HttpRequest get;
        get.url = c.url;
        // Shared by every case, but meant to expire only for the slow route.
        get.totalTimeout = 400ms;
        const HttpResponse r = HttpClient::Perform(get);
        EXPECT_EQ(r.error, c.error) << c.what << ": " << r.Describe();
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_FALSE(r.ok()) << c.what;
        // A failed transfer must not expose a partial body. The 500 reply is a completed transfer,
        // so it has no error kind, yet ok() is still false.
        if (c.error != HttpError::None) {
            EXPECT_TRUE(r.body.empty()) << c.what;
        }
    }
}

TEST_F(HttpClientTest, RedirectsWithinHttpAreFollowed) {
    HttpRequest get;
    get.url = server_.Url("/to-hello");
    const HttpResponse r = HttpClient::Perform(get);
    ASSERT_TRUE(r.ok()) << r.Describe();
    EXPECT_EQ(r.body, "hello there");
    EXPECT_EQ(r.Header("x-answer"), "42");
    get.followRedirects = false;
    // With following turned off, the redirect reply itself is the result.
    EXPECT_EQ(HttpClient::Perform(get).status, 302);
}

TEST_F(HttpClientTest, CancelStopsATransferEarly) {
    HttpRequest get;
    get.url = server_.Url("/slow");
    auto call = HttpClient::Send(get);
    // Gives the transfer time to get under way, so the cancel meets a request in progress.
    std::this_thread::sleep_for(100ms);
    const auto t0 = std::chrono::steady_clock::now();
    call->Cancel();
    ASSERT_TRUE(HttpClient::WaitAll(5s));
    // Half of the server's 3 s delay, so passing means the wait did not last until the reply.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 1500ms);
    EXPECT_EQ(call->response().error, HttpError::Cancelled);
}

}  // namespace
}  // namespace zen
