// `zentrova songs [--data-dir DIR]`: lists the song library the game would load (the songs file in
// the data folder, or the shipped one): id, file name, the name the game shows, and a mark on songs
// imported into that folder. Any of the first three is what `--song` takes.
#include <cstdio>
#include <memory>
#include <string>

#include "app/command_registry.hpp"
#include "app/song_lookup.hpp"
#include "data/song_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/storage/app_paths.hpp"

namespace {

int RunSongs(const std::string& dataDir) {
    if (!dataDir.empty()) zen::AppPaths::SetPersistentDataPath(dataDir);
    zen::Engine engine;
    auto* songs = zen::GameObject::Create("SongManager")->AddComponent<zen::SongManager>();
    songs->LoadSongsFromJson();
    std::fputs(zen::SongLookup::Table(songs->listSongsData, zen::AppPaths::PersistentDataPath()).c_str(), stdout);
    const bool empty = songs->listSongsData.empty();
    engine.DestroyAll();
    if (empty) std::fprintf(stderr, "zentrova songs: the song library is empty\n");
    return empty ? 1 : 0;
}

zen::app::CommandRegistration reg("songs", "List the song library (what --song accepts)",
                                  [](CLI::App& cmd, zen::app::GlobalOptions& global) {
                                      auto dir = std::make_shared<std::string>();
                                      cmd.add_option("--data-dir", *dir, "Persistent data folder");
                                      return [dir, &global] { return RunSongs(!dir->empty() ? *dir : global.dataDir); };
                                  });

}  // namespace
