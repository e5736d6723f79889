/*
 * Registers the scenes before loading the start-up one, because that scene is asked for by its
 * registered name.
 */
#include "app/startup/application.hpp"

#include "app/scene_registry.hpp"
#include "app/startup/startup_scene_builder.hpp"
#include "platform/core/scene_manager.hpp"

namespace zen::app {

void Application::Launch() {
    SceneRegistry::RegisterAll();
    SceneManager::LoadSceneImmediate(SceneRegistry::kStartup);
}

}  // namespace zen::app
