/*
 * Chooses the client that the board code talks to: an installed one wins, otherwise the local
 * service is fetched on each call.
 */
#include "services/leaderboards/games_service.hpp"

#include "services/leaderboards/local_games_service.hpp"

namespace zen {
namespace {
// Not owned: Install only swaps the pointer and deletes nothing.
GamesServiceClient* installed = nullptr;
}

GamesServiceClient* GamesService::Client() {
    if (installed) return installed;
    return LocalGamesService::Instance();
}

LocalGamesService* GamesService::Local() { return installed ? nullptr : LocalGamesService::Instance(); }

void GamesService::Install(GamesServiceClient* client) { installed = client; }

}  // namespace zen
