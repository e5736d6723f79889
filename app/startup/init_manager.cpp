/*
 * Runs the splash as a coroutine and then leaves for the menu. Start records the init stage and
 * launches ChangePanel, which times the fades and ends by calling LoadGame.
 */
#include "app/startup/init_manager.hpp"

#include "data/data_manager.hpp"
#include "data/game_manager.hpp"
#include "data/save_tag.hpp"
#include "data/song_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/tween.hpp"
#include "platform/render/fade_group.hpp"
#include "services/analytics/analytics_tracker.hpp"
#include "services/scene_loading/scene_loader_async.hpp"

namespace zen {

void InitManager::Start() {
    GameManager::Instance()->stageScreen = StageScreen::init;
    StartCoroutine(ChangePanel());
}

Routine InitManager::ChangePanel() {
    if (headphoneCG) headphoneCG->SetAlpha(0);
    co_await WaitForSeconds(1.f);
    if (companyCG) companyCG->DoFade(0, 0.5f);
    // The delay equals the logo's fade time, so this panel starts to appear as the logo is gone.
    // Both fades take 1 s of the 2.5 s wait below, leaving 1.5 s to read the hint.
    if (headphoneCG) headphoneCG->DoFade(1, 0.5f).SetDelay(0.5f);
    co_await WaitForSeconds(2.5f);
    LoadGame();
}

void InitManager::LoadGame() {
    SceneLoaderAsync::Instance()->LoadScene("Menu", [] { SongManager::Instance()->LoadSongsDataFromFile(); });
    // The flag is stored right after the event is sent, so later starts skip this block.
    if (!DataManager::GetBool(SaveTag::isFirstSceneInit, false)) {
        AnalyticsTracker::Instance()->TrackingEvent("first_scene_init");
        DataManager::SetBool(SaveTag::isFirstSceneInit, true);
    }
}

}  // namespace zen
