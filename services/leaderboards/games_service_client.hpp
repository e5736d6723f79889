#pragma once
// What the game asks of a games service: sign-in of the local user, score reports to a board, the
// board screen. Answers come back on the main thread.
#include <cstdint>
#include <functional>
#include <string>

namespace zen {

class GamesServiceClient {
public:
    virtual ~GamesServiceClient() = default;

    virtual void SetDebugLog(bool enabled) = 0;
    /// Makes this client the platform's active social service.
    virtual void Activate() = 0;
    virtual bool IsAuthenticated() const = 0;
    /// Authenticates the local user; `done(success)` runs once with the answer.
    virtual void Authenticate(std::function<void(bool)> done) = 0;
    /// Reports `score` to `board`; `done(success)` runs once with the answer.
    virtual void ReportScore(std::int64_t score, const std::string& board, std::function<void(bool)> done) = 0;
    /// Opens the service's screen for `board`.
    virtual void ShowLeaderboardUI(const std::string& board) = 0;
    virtual void SignOut() = 0;
};

}  // namespace zen
