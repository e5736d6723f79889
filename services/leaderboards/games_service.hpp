#pragma once
// Where the game's board layer finds the games service client. This build carries no platform's
// client: the first use creates the local service, which lives for the whole process. Tests may
// install a client of their own.
namespace zen {

class GamesServiceClient;
class LocalGamesService;

class GamesService {
public:
    /// The client in use (the local service unless one was installed); null without an engine.
    static GamesServiceClient* Client();
    /// The local service when it is the client in use, else null.
    static LocalGamesService* Local();
    /// Uses `client` from now on (null: back to the local service). The caller keeps it alive.
    static void Install(GamesServiceClient* client);
};

}  // namespace zen
