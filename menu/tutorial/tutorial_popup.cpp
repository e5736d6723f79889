/*
 * Wires the tutorial's button to a one-time accept step, which starts a run with the current song,
 * stores the tutorial as seen and reports the press.
 */
#include "menu/tutorial/tutorial_popup.hpp"

#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "data/song_manager.hpp"
#include "menu/song_list/list_song_view_controller.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "services/analytics/analytics_tracker.hpp"

namespace zen {

void TutorialPopup::Start() {
    // A controller assigned beforehand is kept; otherwise the one in the scene is looked up.
    if (!listSongViewController) listSongViewController = FindObjectOfType<ListSongViewController>();
    if (closeBtn) closeBtn->AddListener([this] { OKClicked(); });
    AnalyticsTracker::Instance()->TrackingEvent("show_popup_tutorial");
}

void TutorialPopup::OKClicked() {
    if (accepted_) return;
    accepted_ = true;
    if (listSongViewController) listSongViewController->PlayGameWithSongData(SongManager::Instance()->songDataCurrent);
    DataManager::SetBool(SaveTag::ViewTutorial, true);
    AnalyticsTracker::Instance()->TrackingEvent("click_ok_tutorial");
}

}  // namespace zen
