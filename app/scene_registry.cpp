/*
 * Keeps one private table of scene names and the functions that build them, and both public calls
 * walk it, so the names listed and the scenes registered stay in step. For each row, RegisterAll
 * runs the template function if there is one, then hands the build function to SceneManager.
 */
#include "app/scene_registry.hpp"

#include <functional>

#include "app/startup/startup_scene_builder.hpp"
#include "game/game_scene_builder.hpp"
#include "menu/calibration/calibration_scene_builder.hpp"
#include "menu/hub/menu_scene_builder.hpp"
#include "platform/core/scene_manager.hpp"
#include "presentation/game_scene_presentation.hpp"

namespace zen {

namespace {

struct SceneRow {
    const char* name;
    std::function<void()> registerTemplates;  // may be empty
    std::function<void()> build;
};

// The presentation comes second because it is given GameSceneBuilder::Current(), read once
// BuildScene has run.
void BuildGame() {
    GameSceneBuilder::BuildScene();
    BuildGameScenePresentation(GameSceneBuilder::Current());
}

const std::vector<SceneRow>& Table() {
    static const std::vector<SceneRow> rows = {
        {SceneRegistry::kStartup, nullptr, &StartupSceneBuilder::BuildScene},
        {SceneRegistry::kMenu, &MenuSceneBuilder::RegisterTemplates, &MenuSceneBuilder::BuildScene},
        {SceneRegistry::kGame, &GameSceneBuilder::RegisterTemplates, &BuildGame},
        {SceneRegistry::kCalibration, &MenuSceneBuilder::RegisterTemplates, &CalibrationSceneBuilder::BuildScene},
    };
    return rows;
}

}  // namespace

void SceneRegistry::RegisterAll() {
    for (const SceneRow& row : Table()) {
        // The Menu and Calibration rows share a template function, so it runs twice in a single
        // pass and has to tolerate repetition.
        if (row.registerTemplates) row.registerTemplates();
        if (!SceneManager::Has(row.name)) SceneManager::Register(row.name, row.build);
    }
}

std::vector<std::string> SceneRegistry::Names() {
    std::vector<std::string> names;
    for (const SceneRow& row : Table()) names.emplace_back(row.name);
    return names;
}

}  // namespace zen
