// `zentrova data dump [--data-dir DIR]`: opens the player's preference store in that folder, runs
// the start-up writes of the game state (first-start values) and prints every stored key and value
// as one JSON object with sorted keys. A store that cannot be written still prints what it holds;
// first-start writes that could not be saved fail the command with the reason.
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
#include "platform/storage/data_folder_lock.hpp"
#include "platform/storage/player_prefs.hpp"

namespace {

int RunDataDump(const std::string& dataDir) {
    if (!dataDir.empty()) zen::AppPaths::SetPersistentDataPath(dataDir);
    zen::DataFolderLock lock;
    std::string error;
    if (!lock.Acquire(zen::AppPaths::PersistentDataPath(), &error)) {
        std::fprintf(stderr, "zentrova data dump: %s\n", error.c_str());
        return 1;
    }
    zen::PlayerPrefs::Open(zen::AppPaths::PreferenceStorePath());
    {
        zen::Engine engine;
        zen::GameObject::Create("GameManager")->AddComponent<zen::GameManager>();
        engine.DestroyAll();
    }
    const nlohmann::json out = zen::app::StoreJson::Prefs();
    std::printf("%s\n", out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    zen::PreferenceStore& store = zen::PlayerPrefs::Store();
    store.Retry();
    const std::size_t unsaved = store.pendingWrites();
    if (unsaved > 0)
        std::fprintf(stderr, "zentrova data dump: %zu first-start values could not be saved to %s: %s\n", unsaved,
                     store.file().c_str(), store.saveProblem().c_str());
    zen::PlayerPrefs::Close();
    return unsaved > 0 ? 1 : 0;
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
