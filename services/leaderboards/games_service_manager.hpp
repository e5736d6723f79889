#pragma once
// The game's layer over the games service: per-song boards, sign-in when a board is first asked
// for (never at launch), score submissions while signed in.
#include <functional>
#include <string>

#include "services/foundation/singleton_mono.hpp"

namespace zen {

class GamesServiceManager : public SingletonMono<GamesServiceManager> {
public:
    void Awake() override;
    void Start() override;

    /// Starts the service's sign-in; `action` runs after a successful one.
    void LogIn(std::function<void()> action = {});
    /// Opens the board at once when signed in (`action` does not run); otherwise signs in first
    /// and, after a success, runs `action` and then opens the board. After a failure nothing opens.
    void OnShowLeaderBoard(const std::string& id, std::function<void()> action = {});
    /// Submits the score when signed in; otherwise does nothing.
    void OnAddScoreToLeaderBorad(const std::string& id, int score);
    void OnLogOut();

    bool isAuthenticated() const;
};

}  // namespace zen
