#pragma once
// A request in flight. The handle can cancel it; its completion is delivered on the main thread.
#include <atomic>
#include <functional>
#include <memory>

#include "platform/net/http_request.hpp"
#include "platform/net/http_response.hpp"

namespace zen {

class HttpCall {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    /// Asks the transfer to stop; the completion still arrives, with HttpError::Cancelled
    /// unless the response had already been read.
    void Cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }
    /// True from the frame in which the completion is delivered.
    bool isDone() const { return delivered_; }
    /// The response; meaningful once isDone().
    const HttpResponse& response() const { return response_; }

private:
    friend class HttpClient;
    friend class NetQueue;
    HttpRequest request_;
    HttpResponse response_;
    Callback onDone_;
    std::atomic<bool> cancelled_{false};
    bool delivered_ = false;
};

}  // namespace zen
