#pragma once
// What came back from one HTTP request, or why nothing usable did.
#include <map>
#include <string>

namespace zen {

enum class HttpError {
    None = 0,    ///< The exchange completed (the status may still be an error status).
    InvalidUrl,  ///< Not an http or https address.
    Connect,     ///< Name resolution or connection failed.
    Timeout,     ///< The connect or total time limit passed.
    TooLarge,    ///< The body exceeded the request's size limit.
    Tls,         ///< Certificate or handshake failure.
    Cancelled,   ///< Cancelled by the caller.
    Other,
};

const char* HttpErrorName(HttpError error);

struct HttpResponse {
    HttpError error = HttpError::None;
    /// Human-readable reason when error is not None.
    std::string message;
    /// HTTP status code; 0 when no response arrived.
    long status = 0;
    /// Header names in lower case; a repeated header keeps its last value.
    std::map<std::string, std::string> headers;
    std::string body;

    /// A completed exchange with a 2xx status.
    bool ok() const { return error == HttpError::None && status >= 200 && status < 300; }
    /// One line for logs: the error or the status.
    std::string Describe() const;
    /// The header's value, or empty text.
    std::string Header(const std::string& lowerCaseName) const;
};

}  // namespace zen
