#pragma once
// Per-song online leaderboards. This build has no games service: a local stand-in keeps the
// sign-in state and the best submitted score per board in memory and logs every call.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "services/foundation/singleton_mono.hpp"

namespace zen {

class GamesServiceManager : public SingletonMono<GamesServiceManager> {
public:
    void Awake() override;
    void Start() override;

    /// Signs in; runs `action` after a successful sign-in.
    void LogIn(std::function<void()> action = {});
    /// Opens the board, signing in first when needed (then `action` runs before it opens).
    void OnShowLeaderBoard(const std::string& id, std::function<void()> action = {});
    /// Submits when signed in; otherwise nothing.
    void OnAddScoreToLeaderBorad(const std::string& id, int score);
    void OnLogOut();

    bool isAuthenticated() const { return authenticated_; }
    /// Stand-in switch: whether sign-ins succeed (default yes).
    bool signInSucceeds = true;
    /// The answer of the next sign-in only, whichever object serves it (scripted runs set it
    /// before the service exists); none: signInSucceeds decides.
    static inline std::optional<bool> nextSignInAnswer;
    /// Best score each board received, and the last board opened (for tests and the log).
    std::map<std::string, std::int64_t> bestScores;
    std::string lastShownBoard;
    int submitCount = 0;

private:
    bool authenticated_ = false;
};

}  // namespace zen
