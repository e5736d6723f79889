/*
 * Forwards sign-in, board and score requests to the current games service client. The client is
 * fetched anew for each request rather than stored, so a newly installed one takes effect at once,
 * and a request without a client does nothing. Callbacks capture copies and not this manager, so a
 * late answer does not depend on its lifetime.
 */
#include "services/leaderboards/games_service_manager.hpp"

#include "data/song_manager.hpp"
#include "data/song_record.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "services/leaderboards/games_service.hpp"
#include "services/leaderboards/games_service_client.hpp"
#include "services/leaderboards/local_games_service.hpp"

namespace zen {

void GamesServiceManager::Awake() {
    // Only an object without a parent is marked; a child shares the lifetime of its parent.
    if (!gameObject().parent()) GameObject::DontDestroyOnLoad(&gameObject());
}

void GamesServiceManager::Start() {
    GamesServiceClient* client = GamesService::Client();
    if (!client) return;
    client->SetDebugLog(true);
    client->Activate();
    // The local board screen is titled with the song the board belongs to.
    if (LocalGamesService* local = GamesService::Local()) {
        // Looks the song up each time a title is wanted, so it sees the list as it is then. The
        // first song with this board id wins; with no match or no song manager the title is empty.
        local->boardTitle = [](const std::string& board) -> std::string {
            if (SongManager::IsNull()) return {};
            for (const SongRecord& s : SongManager::Instance()->listSongsData)
                if (s.idLeaderboard == board) return s.displaySong;
            return {};
        };
    }
}

bool GamesServiceManager::isAuthenticated() const {
    GamesServiceClient* client = GamesService::Client();
    return client && client->IsAuthenticated();
}

void GamesServiceManager::LogIn(std::function<void()> action) {
    GamesServiceClient* client = GamesService::Client();
    // Without a client the action is dropped, not kept for later.
    if (!client) return;
    client->Authenticate([action = std::move(action)](bool success) {
        if (!success) {
            LogInfo("Games service: sign-in failed");
            return;
        }
        LogInfo("Games service: sign-in succeeded");
        if (action) action();
    });
}

void GamesServiceManager::OnShowLeaderBoard(const std::string& id, std::function<void()> action) {
    GamesServiceClient* client = GamesService::Client();
    if (!client) return;
    if (client->IsAuthenticated()) {
        client->ShowLeaderboardUI(id);
        return;
    }
    // The id is copied because the caller's string may be gone when the answer arrives.
    LogIn([id, action = std::move(action)] {
        if (action) action();
        // Fetched again, since the client may have been replaced while sign-in was pending or by
        // the action itself.
        if (GamesServiceClient* c = GamesService::Client()) c->ShowLeaderboardUI(id);
    });
}

void GamesServiceManager::OnAddScoreToLeaderBorad(const std::string& id, int score) {
    GamesServiceClient* client = GamesService::Client();
    // A score that arrives while signed out is not stored, so a later sign-in does not submit it.
    if (!client || !client->IsAuthenticated()) return;
    client->ReportScore(static_cast<std::int64_t>(score), id, [id, score](bool success) {
        LogInfo("Games service: score " + std::to_string(score) + " to " + id +
                (success ? ": update succeeded" : ": update failed"));
    });
}

void GamesServiceManager::OnLogOut() {
    if (GamesServiceClient* client = GamesService::Client()) client->SignOut();
}

}  // namespace zen
