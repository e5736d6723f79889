#pragma once
// The objects that live from start-up to quitting, made once at the top of the program so that no
// scene's own code creates them: the game state, the song library, the sound, the analytics
// tracker, the ad and games services. The start-up scene makes them; runs that open the "Game" scene directly (the play and
// simulate commands) make them through this same call.
namespace zen {

class LongLivedObjects {
public:
    /// Creates each object that does not exist yet, marks it to survive scene changes and loads
    /// the song library. Needs the engine and an open preference store.
    static void Create();
};

}  // namespace zen
