#pragma once
// One HTTP request as the client sends it. Defaults suit small service calls: 5 s to connect,
// 10 s for the whole exchange, bodies up to 4 MB.
#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace zen {

struct HttpRequest {
    /// "GET", "POST", "PUT" … sent as given.
    std::string method = "GET";
    /// Absolute http:// or https:// address; anything else is refused before a connection is made.
    std::string url;
    /// Extra header lines as (name, value).
    std::vector<std::pair<std::string, std::string>> headers;
    /// Request body (sent for any method other than GET when not empty).
    std::string body;
    std::chrono::milliseconds connectTimeout{5000};
    /// The whole exchange, connection included.
    std::chrono::milliseconds totalTimeout{10000};
    /// Longer response bodies abort the transfer with HttpError::TooLarge.
    std::size_t maxResponseBytes = 4u * 1024u * 1024u;
    /// Redirects are followed (at most 5) only to http and https addresses.
    bool followRedirects = true;
};

}  // namespace zen
