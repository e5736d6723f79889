// `zentrova data dump [--data-dir DIR]`: opens the player's preference store in that folder, runs
// the start-up writes of the game state (first-start values) and prints every stored key and value
// as one JSON object with sorted keys.
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/command_registry.hpp"
#include "app/store_json.hpp"
#include "data/game_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/storage/player_prefs.hpp"

namespace {

int RunDataDump(const std::string& dataDir) {
    if (!dataDir.empty()) zen::AppPaths::SetPersistentDataPath(dataDir);
    zen::PlayerPrefs::Open(zen::AppPaths::PreferenceStorePath());
    {
        zen::Engine engine;
        zen::GameObject::Create("GameManager")->AddComponent<zen::GameManager>();
        engine.DestroyAll();
    }
    const nlohmann::json out = zen::app::StoreJson::Prefs();
    std::printf("%s\n", out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    const bool persistent = zen::PlayerPrefs::Store().persistent();
    zen::PlayerPrefs::Close();
    return persistent ? 0 : 1;
}

zen::app::CommandRegistration reg("data dump", "Print every stored preference as JSON (after the first-start writes)",
                                  [](CLI::App& cmd, zen::app::GlobalOptions& global) {
                                      auto dir = std::make_shared<std::string>();
                                      cmd.add_option("--data-dir", *dir, "Persistent data folder");
                                      return [dir, &global] {
                                          return RunDataDump(!dir->empty() ? *dir : global.dataDir);
                                      };
                                  });

}  // namespace
