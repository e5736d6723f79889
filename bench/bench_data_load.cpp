// Start-up data load: the four catalogue tables and a 200-song library JSON, from generated files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/config_manager.hpp"
#include "data/song_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/storage/player_prefs.hpp"

namespace {
namespace fs = std::filesystem;

// Writes the tables and the song library into a temporary folder, points the resource and data
// paths at it, then times repeated loads through ConfigManager and SongManager. All files are
// generated before the timed loop, so writing them is not measured. A size check after the loop
// fails the benchmark when the content was not read.
fs::path MakeContent() {
    const fs::path root = fs::temp_directory_path() / "zen-bench-data";
    // Leftovers of an earlier run go first, since the folder name is fixed.
    fs::remove_all(root);
    fs::create_directories(root / "res/Configs");
    fs::create_directories(root / "data");
    std::ofstream players(root / "res/Configs/ConfigPlayers.tsv");
    players << "id\tname\tdiamond\tisViewVideoAds\tisEnable\n";
    for (int i = 0; i < 40; ++i) players << i << "\tPlayer " << i << "\t" << i * 50 << "\t" << (i % 3 == 0 ? "true" : "false") << "\ttrue\n";
    for (const char* name : {"ConfigDailyRewards", "ConfigAchievements"}) {
        std::ofstream t(root / "res/Configs" / (std::string(name) + ".tsv"));
        t << "id\tname\tdescription\treward\ttype\trequire\tisEnable\n";
        // The doubled backslash writes a backslash and an n, not a line break, so each record
        // stays on one row of the table.
        for (int i = 0; i < 40; ++i) t << i << "\tGoal " << i << "\tReach\\nthe goal " << i << "\t" << 10 + i << "\t" << (i % 2 ? "score" : "star") << "\t" << i * 5 << "\ttrue\n";
    }
    std::ofstream songsTable(root / "res/Configs/ConfigSongs.tsv");
    songsTable << "id\tnameSongGetFile\tdisplaySong\tauthor\tspeedPlayerRun\tspeedPlayerRun2\tspaceTileTop\tspaceTileBottom\ttimeOffsetPerfect\tstarUnlock\tdiamondUnlock\tidLeaderboard\tisEnable\n";
    std::ofstream json(root / "res/SongsDataJson.json");
    json << "[";
    for (int i = 0; i < 200; ++i) {
        songsTable << i << "\tsong_" << i << "\tSong " << i << "\tArtist " << i << "\t20.5\t18\t1.2\t0.4\t0.05\t" << i * 2 << "\t" << i * 10 << "\tlb_" << i << "\ttrue\n";
        // The comma goes before each object except the first, which keeps the array valid JSON.
        // Song 3 needs 6 stars and 30 diamonds, the same as its table row.
        json << (i ? "," : "") << "{\"id\":" << i << ",\"nameSongGetFile\":\"song_" << i << "\",\"displaySong\":\"Song " << i
             << "\",\"author\":\"Artist " << i << "\",\"speedPlayerRun\":20.5,\"speedPlayerRun2\":18,\"spaceTileTop\":1.2,"
             << "\"spaceTileBottom\":0.4,\"timeOffsetPerfect\":0.05,\"starUnlock\":" << i * 2 << ",\"diamondUnlock\":" << i * 10
             << ",\"idLeaderboard\":\"lb_" << i << "\",\"isEnable\":true}";
    }
    json << "]";
    // The output streams are locals, so they are flushed and closed when the function ends, before
    // the caller reads the files.
    return root;
}

void BM_LoadCataloguesAndSongLibrary(benchmark::State& state) {
    const fs::path root = MakeContent();
    // Console output would otherwise add to the measured time.
    zen::SetConsoleLogEnabled(false);
    zen::Resources::SetRoots({root / "res"});
    zen::AppPaths::SetPersistentDataPath(root / "data");
    zen::PlayerPrefs::OpenInMemory();
    zen::Engine engine;
    auto* songs = zen::GameObject::Create("SongManager")->AddComponent<zen::SongManager>();
    for (auto _ : state) {
        zen::ConfigManager::LoadConfigLocal();
        // Each pass starts from an empty list, so the count checked below cannot be the sum of
        // several passes.
        songs->listSongsData.clear();
        songs->LoadSongsDataFromFile();
        benchmark::DoNotOptimize(songs->songDataCurrent);
    }
    // Looks at what the last pass left behind: both sources must hold exactly the 200 generated
    // songs.
    if (songs->listSongsData.size() != 200 || zen::ConfigManager::configSongs->Records().size() != 200)
        state.SkipWithError("content did not load");
    engine.DestroyAll();
}
BENCHMARK(BM_LoadCataloguesAndSongLibrary)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
