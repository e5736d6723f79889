#include "presentation/game_scene_presentation.hpp"

namespace zen {

void BuildGameScenePresentation(GameSceneContext& ctx) {
    (void)ctx;  // filled in as the presentation components land
}

}  // namespace zen
