#pragma once
// Builds the "Game" scene: the controller and its scenery (first wall, revival wall, dead zones,
// middle-layout side walls and dead column, the zones that travel with the view), the track
// templates of the pool "Pool", the character templates and the boss. The scene registry (app/)
// composes the "Game" scene from this and the presentation part.
#include "game/game_scene_context.hpp"

namespace zen {

class GameSceneBuilder {
public:
    /// Orthographic half-height of the game camera, world units. With the native 1080 × 1920 frame
    /// the view is 11.25 units wide, so posXTileScreen = 11.25 / 2 − 0.85 = 4.775.
    static constexpr float kCameraHalfHeight = 10.f;
    /// Boss walls: solid for the boss only; the character passes them.
    static constexpr int kLayerBossWall = 8;
    /// The boss lands on boss walls only, so it never pushes away a wall the character needs.
    static constexpr int kLayerBoss = 11;
    static constexpr int kLayerPlayer = 9;
    static constexpr int kLayerZone = 10;
    static constexpr int kCharacterCount = 10;

    /// The objects of the last built game scene (fields null before the first build).
    static GameSceneContext& Current();
    /// Registers the track and character templates (idempotent).
    static void RegisterTemplates();
    /// Builds the gameplay objects into the open scene; Current() names them.
    static void BuildScene();
};

}  // namespace zen
