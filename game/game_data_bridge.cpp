/*
 * Forwards calls to the game and song singletons and the chart reader, keeping no state of its own
 * and passing enums as plain ints.
 */
#include "game/game_data_bridge.hpp"

#include "data/game_manager.hpp"
#include "data/handle_text_file.hpp"
#include "data/song_manager.hpp"

namespace zen {

int GameDataBridge::StageScreen() { return static_cast<int>(GameManager::Instance()->stageScreen); }
// The zen:: prefix is needed because plain StageScreen names the method here; stage must be a
// value of that enum.
void GameDataBridge::SetStageScreen(int stage) { GameManager::Instance()->stageScreen = static_cast<zen::StageScreen>(stage); }
int GameDataBridge::ModeGamePlay() { return static_cast<int>(GameManager::Instance()->modeGamePlay); }
int GameDataBridge::ScreenWidth() { return GameManager::ScreenWidth; }
int GameDataBridge::ScreenHeight() { return GameManager::ScreenHeight; }
const SongRecord* GameDataBridge::CurrentSong() {
    // Tested first, so a missing manager yields null like a missing song.
    if (SongManager::IsNull()) return nullptr;
    return SongManager::Instance()->songDataCurrent;
}
std::optional<ChartColumns> GameDataBridge::ReadChart(const std::string& nameSong, std::string& error) {
    auto chart = HandleTextFile::ReadChart(nameSong, &error);
    if (!chart) return std::nullopt;
    // The local chart is discarded on return, so its columns are moved, not copied.
    return ChartColumns{std::move(chart->beatsArray), std::move(chart->typeBeatsArray), std::move(chart->typeKeysArray)};
}
void GameDataBridge::AddDiamond(int amount) { GameManager::Instance()->AddDiamond(amount); }

}  // namespace zen
