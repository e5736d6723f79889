#pragma once
// The objects that live from start-up to quitting, made once at the top of the program so that no
// scene's own code creates them: the game state, the catalogues, the song library, the sound, the
// scene loader, sharing, the analytics tracker, the ad, games and cloud services. The start-up
// scene makes them; runs that open the "Game" scene directly (the play and simulate commands) make
// them through this same call.
namespace zen {

class LongLivedObjects {
public:
    /// Creates each object that does not exist yet and marks it to survive scene changes. Needs
    /// the engine and an open preference store. With loadSongLibrary the library is loaded at once;
    /// the start-up scene instead loads it while the scene loader's cover is black.
    static void Create(bool loadSongLibrary = true);
};

}  // namespace zen
