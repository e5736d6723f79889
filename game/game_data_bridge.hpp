#pragma once
// Gameplay's view of the global state and the current song (stage, mode, native screen size, the
// song record, the chart), in one place so the controller reads them the same way everywhere.
#include <optional>
#include <string>
#include <vector>

namespace zen {

class SongRecord;

/// The three parallel chart columns.
struct ChartColumns {
    std::vector<float> beats;
    std::vector<int> types;
    std::vector<int> keys;
};

class GameDataBridge {
public:
    static int StageScreen();
    static void SetStageScreen(int stage);
    static int ModeGamePlay();
    static int ScreenWidth();
    static int ScreenHeight();
    /// The current song; null when the library has none.
    static const SongRecord* CurrentSong();
    /// Reads "Beats/" + name; none with `error` naming the chart and the line when it does not read.
    static std::optional<ChartColumns> ReadChart(const std::string& nameSong, std::string& error);
    static void AddDiamond(int amount);
};

}  // namespace zen
