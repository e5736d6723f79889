#pragma once
// The one HTTP client of the game, on libcurl. Transfers run on a small pool of worker threads,
// never on the main thread; `Send` delivers each completion on the main thread at the start of a
// frame (the engine calls DeliverCompleted; tests may call it themselves). TLS peers and host
// names are always verified; only http and https are spoken, before and after redirects.
#include <chrono>
#include <memory>

#include "platform/net/http_call.hpp"
#include "platform/net/http_request.hpp"
#include "platform/net/http_response.hpp"

namespace zen {

class HttpClient {
public:
    /// Queues the request on a worker; `onDone` (optional) runs on the main thread. Call it from
    /// the main thread.
    static std::shared_ptr<HttpCall> Send(HttpRequest request, HttpCall::Callback onDone = {});

    /// Runs the request on the calling thread and blocks until it ends. For code that already
    /// runs on a worker thread of its own (an upload loop); never call it from the main thread.
    /// `cancel`, when given, is polled during the transfer.
    static HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);

    /// Runs the callbacks of every finished call (main thread). Returns how many ran.
    static int DeliverCompleted();
    /// Calls sent and not yet delivered.
    static int PendingCount();
    /// Delivers completions until none is pending or the time passes (tests, shutdown).
    static bool WaitAll(std::chrono::milliseconds timeout);

    /// True for an address with the scheme http or https (any case) and a host.
    static bool IsHttpUrl(std::string_view url);

private:
    friend class NetQueue;
    /// The worker's part of a sent call.
    static void RunCall(HttpCall& call);
};

}  // namespace zen
