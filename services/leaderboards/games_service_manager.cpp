#include "services/leaderboards/games_service_manager.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace zen {

void GamesServiceManager::Awake() {
    if (!gameObject().parent()) GameObject::DontDestroyOnLoad(&gameObject());
}

void GamesServiceManager::Start() { LogInfo("Games service: local leaderboards active (debug log on)"); }

void GamesServiceManager::LogIn(std::function<void()> action) {
    if (!signInSucceeds) {
        LogInfo("Games service: sign-in failed");
        return;
    }
    authenticated_ = true;
    LogInfo("Games service: sign-in succeeded");
    if (action) action();
}

void GamesServiceManager::OnShowLeaderBoard(const std::string& id, std::function<void()> action) {
    auto open = [this, id] {
        lastShownBoard = id;
        auto it = bestScores.find(id);
        LogInfo("Games service: show leaderboard " + id +
                (it == bestScores.end() ? std::string(" (no score yet)") : " (best " + std::to_string(it->second) + ")"));
    };
    if (authenticated_) {
        open();
        return;
    }
    LogIn([action, open] {
        if (action) action();
        open();
    });
}

void GamesServiceManager::OnAddScoreToLeaderBorad(const std::string& id, int score) {
    if (!authenticated_) return;
    ++submitCount;
    auto& best = bestScores[id];
    best = std::max<std::int64_t>(best, score);
    LogInfo("Games service: score " + std::to_string(score) + " submitted to " + id + ": update succeeded");
}

void GamesServiceManager::OnLogOut() {
    authenticated_ = false;
    LogInfo("Games service: signed out");
}

}  // namespace zen
