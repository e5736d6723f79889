#pragma once
// Puts together what a run of the "Game" scene needs when it is started on its own (from the
// simulate and play commands rather than through the menu): the long-lived objects (made by the
// start-up code, app/startup/), the
// chosen song as the current song with its music on the music channel, the mode, and a chart
// that reads. Errors a player can cause come back as a message; nothing is half set up.
#include <optional>
#include <string>

#include "data/enumerations.hpp"

namespace zen {

class SongRecord;

struct GameSessionOptions {
    std::string song;  // id, file name or display name
    ModeGamePlay mode = ModeGamePlay::both;
    bool tutorialDone = true;
    /// False: a chart that does not read is left for the scene to report (no run starts).
    bool requireChart = true;
};

class GameSession {
public:
    /// Opens the preference store in `dataDir` and creates the long-lived objects. False with a
    /// message when the song is unknown or its chart does not read.
    static bool Prepare(const std::string& dataDir, const GameSessionOptions& options, std::string& error);
    /// Registers the scenes and loads "Game" at once.
    static void LoadGameScene();
    /// "both", "normal" or "middle"; none otherwise.
    static std::optional<ModeGamePlay> ParseMode(const std::string& text);
    /// By id, file name or display name (see SongLookup); `why` says why none was found.
    static const SongRecord* FindSong(const std::string& nameOrId, std::string* why = nullptr);
};

}  // namespace zen
