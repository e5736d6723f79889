/*
 * Runs HTTP requests through libcurl on background threads and hands the results back on the
 * thread that collects them. A sent call is queued, a worker takes it, performs the blocking
 * transfer and puts it on the finished list; delivery, run at frame start or from the waiting
 * loop, then marks it done and runs its callback. One mutex guards both lists and the pending
 * count, but is not held during transfers or callbacks. The cancel flag is atomic because it may
 * be raised while a worker is reading it.
 */
#include "platform/net/http_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/engine_subsystem.hpp"

namespace zen {

const char* HttpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None: return "none";
        case HttpError::InvalidUrl: return "invalid address";
        case HttpError::Connect: return "connection failed";
        case HttpError::Timeout: return "timed out";
        case HttpError::TooLarge: return "response too large";
        case HttpError::Tls: return "TLS failure";
        case HttpError::Cancelled: return "cancelled";
        case HttpError::Other: return "transfer failed";
    }
    return "transfer failed";
}

std::string HttpResponse::Describe() const {
    // A transfer error takes precedence over the status. An answered request has no such error
    // even when the server refuses it, so a 404 reads "HTTP 404".
    if (error != HttpError::None) return std::string(HttpErrorName(error)) + (message.empty() ? "" : ": " + message);
    return "HTTP " + std::to_string(status);
}

std::string HttpResponse::Header(const std::string& lowerCaseName) const {
    // OnHeader stores names in lower case, so the name asked for must be lower case too. A missing
    // header and one with an empty value both give an empty string.
    auto it = headers.find(lowerCaseName);
    return it == headers.end() ? std::string() : it->second;
}

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

std::string Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// Handed to the curl callbacks as their user pointer; it only borrows the request, response and
// cancel flag. tooLarge records why OnBody refused data, which curl's result code alone does not
// tell.
struct Transfer {
    const HttpRequest* request;
    HttpResponse* response;
    const std::atomic<bool>* cancel;
    bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Tested before appending, so the body never passes the limit: with a limit of 10 and 8 bytes
    // held, 2 more fit but a chunk of 3 is refused whole. curl passes decoded bytes, so the
    // unpacked size is what counts.
    if (t->response->body.size() + n > t->request->maxResponseBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->response->body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        t->response->headers.clear();  // a new response after a redirect or a 100 Continue
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        // Only the first colon splits the line, so a value may contain others. Trim also removes
        // the line ending, and a repeated header keeps its last value.
        t->response->headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
    }
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // Non-zero makes curl stop with CURLE_ABORTED_BY_CALLBACK, which Classify reports as
    // Cancelled. With a null flag the transfer cannot be cancelled.
    return t->cancel && t->cancel->load() ? 1 : 0;
}

HttpError Classify(CURLcode rc) {
    switch (rc) {
        case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT: return HttpError::Connect;
        case CURLE_FILESIZE_EXCEEDED: return HttpError::TooLarge;
        case CURLE_ABORTED_BY_CALLBACK: return HttpError::Cancelled;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: return HttpError::InvalidUrl;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR: return HttpError::Tls;
        default: return HttpError::Other;
    }
}

}  // namespace

/// Worker pool and the list of finished calls waiting for the main thread.
class NetQueue : public EngineSubsystem {
public:
    static constexpr int kWorkers = 4;

    static NetQueue& Get() {
        static NetQueue* q = new NetQueue();  // never destroyed: detached workers may still use it at exit
        return *q;
    }

    void Push(std::shared_ptr<HttpCall> call) {
        {
            std::lock_guard lock(mutex_);
            // The workers start with the first call. Testing the flag under the lock keeps two
            // first senders from both starting the pool.
            if (!started_) {
                for (int i = 0; i < kWorkers; ++i) std::thread([this] { Work(); }).detach();
                started_ = true;
            }
            waiting_.push_back(std::move(call));
            ++pending_;
        }
        wake_.notify_one();
    }

    std::vector<std::shared_ptr<HttpCall>> TakeFinished() {
        std::lock_guard lock(mutex_);
        std::vector<std::shared_ptr<HttpCall>> out;
        out.swap(finished_);
        // The count falls here and not when a worker finishes, so it covers waiting, running and
        // undelivered calls: of three sent with one finished, it stays 3 until that one is taken.
        pending_ -= int(out.size());
        return out;
    }

    int pending() {
        std::lock_guard lock(mutex_);
        return pending_;
    }

    void OnFrameBegin() override { HttpClient::DeliverCompleted(); }
    int order() const override { return -10; }

private:
    void Work() {
        while (true) {
            std::shared_ptr<HttpCall> call;
            {
                std::unique_lock lock(mutex_);
                // The predicate covers spurious wake-ups and calls pushed before this worker began
                // to wait.
                wake_.wait(lock, [this] { return !waiting_.empty(); });
                call = std::move(waiting_.front());
                waiting_.pop_front();
            }
            // Runs without the lock, so a slow transfer holds up neither the other workers nor the
            // main thread.
            HttpClient::RunCall(*call);
            std::lock_guard lock(mutex_);
            finished_.push_back(std::move(call));
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool started_ = false;
    std::deque<std::shared_ptr<HttpCall>> waiting_;
    std::vector<std::shared_ptr<HttpCall>> finished_;
    int pending_ = 0;
};

bool HttpClient::IsHttpUrl(std::string_view url) {
    const std::string lower = Lower(url.substr(0, 8));
    std::size_t hostAt = 0;
    if (lower.rfind("http://", 0) == 0) hostAt = 7;
    else if (lower.rfind("https://", 0) == 0) hostAt = 8;
    else return false;
    return url.size() > hostAt && url[hostAt] != '/' && url[hostAt] != '?' && url[hostAt] != '#';
}

HttpResponse HttpClient::Perform(const HttpRequest& request, const std::atomic<bool>* cancel) {
    HttpResponse response;
    if (!IsHttpUrl(request.url)) {
        response.error = HttpError::InvalidUrl;
        response.message = "only http and https addresses are fetched";
        return response;
    }
    static std::once_flag init;
    // Several workers may arrive together; one initialises curl while the others wait for it to
    // finish.
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = HttpError::Other;
        response.message = "the transfer could not be set up";
        return response;
    }
    Transfer t{&request, &response, cancel};
    // Starts empty so the error path can tell whether curl wrote a detail, and otherwise falls
    // back to curl_easy_strerror.
    char message[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    // curl copies each string, so the temporaries may go, but the list itself must live until the
    // transfer is over.
    for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // IsHttpUrl sees only the first address; this holds redirect targets to the same two schemes.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(request.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request.totalTimeout.count()));
    // Keeps curl from using signals for its timeouts, which do not suit transfers on several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Stops early when the announced length is over the limit; OnBody catches bodies that announce
    // none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxResponseBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    // Progress reports are off by default; without this OnProgress would not run and a cancel
    // would go unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");  // whatever the library can decode
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
    } else if (request.method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    if (request.method != "GET") {
        // curl does not copy the body, so the request must stay unchanged until the transfer
        // returns. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    }

    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    if (rc != CURLE_OK) {
        // The flag is asked first, because a write refused by OnBody reaches here as a plain write
        // error.
        response.error = t.tooLarge ? HttpError::TooLarge : Classify(rc);
        if (rc == CURLE_WRITE_ERROR && !t.tooLarge) response.error = HttpError::Other;
        response.message = t.tooLarge ? "the body exceeds " + std::to_string(request.maxResponseBytes) + " bytes"
                                      : (message[0] ? message : curl_easy_strerror(rc));
        // A partial body is dropped, while a status and headers already received stay in the
        // response.
        response.body.clear();
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

void HttpClient::RunCall(HttpCall& call) {
    // A call cancelled while waiting opens no connection, yet still passes through the finished
    // list, so its callback runs.
    if (call.cancelled_) {
        call.response_.error = HttpError::Cancelled;
        call.response_.message = "cancelled before it started";
        return;
    }
    call.response_ = HttpClient::Perform(call.request_, &call.cancelled_);
}

std::shared_ptr<HttpCall> HttpClient::Send(HttpRequest request, HttpCall::Callback onDone) {
    auto call = std::make_shared<HttpCall>();
    call->request_ = std::move(request);
    call->onDone_ = std::move(onDone);
    // Without an engine no frame start delivers the call; it then waits for DeliverCompleted or
    // WaitAll.
    if (Engine::Exists()) Engine::Get().AddSubsystem(&NetQueue::Get());  // completions at frame start
    NetQueue::Get().Push(call);
    return call;
}

int HttpClient::DeliverCompleted() {
    // The finished calls are moved to a local list, so callbacks run without the lock and may send
    // new calls.
    auto finished = NetQueue::Get().TakeFinished();
    for (auto& call : finished) {
        call->delivered_ = true;
        if (call->onDone_) {
            // Moved to a local so that what the callback captured is released after it runs; a
            // callback holding its own call would otherwise keep it alive.
            auto onDone = std::move(call->onDone_);
            onDone(call->response_);
        }
    }
    return int(finished.size());
}

int HttpClient::PendingCount() { return NetQueue::Get().pending(); }

bool HttpClient::WaitAll(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // Delivery precedes the time check, so even a zero timeout does one round. Calls sent by
        // the callbacks are counted too and prolong the wait.
        DeliverCompleted();
        if (PendingCount() == 0) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace zen
