#pragma once
// Global game state for the whole process: which screen is up, the play mode of the next run, the
// native screen size, the first-start values of the store and the currency and star totals.
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

#include "data/enumerations.hpp"
#include "data/song_record.hpp"
#include "services/foundation/singleton_mono.hpp"

namespace zen {

class GameManager : public SingletonMono<GameManager> {
public:
    StageScreen stageScreen = StageScreen::loading;
    /// Native screen size in pixels, captured when the manager is created, before any resolution change.
    static inline int ScreenWidth = 0;
    static inline int ScreenHeight = 0;
    ModeGamePlay modeGamePlay = ModeGamePlay::both;
    // Carried but not read: the game uses the preference keys of the same names.
    int mode_choose_default = 0;
    bool auto_change_mode = true;
    int mode_main = 1;

    /// Survive scene changes, ask for 60 frames per second, write the first-start values, capture
    /// the screen size.
    void Awake() override;

    /// Writes each first-start value whose key does not exist yet, in a fixed order.
    void SetDataDefaul();
    /// Sum of the stored best stars of every song in the library.
    int GetTotalStar() const;
    int GetHeart() const;
    int GetDiamond() const;
    /// Adds a signed amount (callers check the balance before spending; the sum is kept within int).
    void AddDiamond(int amount);

    /// The same sum over a given list (the library is SongManager's).
    static int TotalStar(const std::deque<SongRecord>& songs);

    /// Where the native screen size comes from (the display layer sets it; unset: 1080 x 1920).
    static void SetScreenSizeSource(std::function<std::pair<int, int>()> source);

private:
    static std::function<std::pair<int, int>()>& ScreenSizeSource();
};

}  // namespace zen
