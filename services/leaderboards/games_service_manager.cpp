#include "services/leaderboards/games_service_manager.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "services/foundation/service_script_hooks.hpp"

namespace zen {
namespace {
// `signin yes|no` in a scripted run: the answer of the next sign-in.
const bool kSignInHook = ServiceScriptHooks::Register("signin", [](const std::vector<std::string>& words) {
    if (words.size() != 1 || (words[0] != "yes" && words[0] != "no")) return std::string("signin takes yes or no");
    GamesServiceManager::nextSignInAnswer = words[0] == "yes";
    return std::string();
});
}  // namespace

void GamesServiceManager::Awake() {
    if (!gameObject().parent()) GameObject::DontDestroyOnLoad(&gameObject());
}

void GamesServiceManager::Start() { LogInfo("Games service: local leaderboards active (debug log on)"); }

void GamesServiceManager::LogIn(std::function<void()> action) {
    const bool succeeds = nextSignInAnswer.value_or(signInSucceeds);
    nextSignInAnswer.reset();
    if (!succeeds) {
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
