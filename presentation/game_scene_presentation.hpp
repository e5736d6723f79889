#pragma once
// Builds every presentation object of the "Game" scene (camera follow, backgrounds, colour sets,
// effect board and its pool, music-driven scenery, revival and results panels, ad overlay).
// The "Game" scene's builder calls it once, after the gameplay objects exist; it wires the panels
// and the colour sets back into the controller.

namespace zen {

struct GameSceneContext;

/// Creates the presentation objects and stores the ones gameplay needs back into `ctx`.
void BuildGameScenePresentation(GameSceneContext& ctx);

}  // namespace zen
