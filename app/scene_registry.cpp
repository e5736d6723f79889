#include "app/scene_registry.hpp"

#include "app/startup/startup_scene_builder.hpp"
#include "game/game_scene_builder.hpp"
#include "menu/hub/menu_scene_builder.hpp"

namespace zen::app {

void SceneRegistry::RegisterAll() {
    StartupSceneBuilder::Register();
    MenuSceneBuilder::Register();
    GameSceneBuilder::Register();
}

}  // namespace zen::app
