#include "app/startup/long_lived_objects.hpp"

#include <utility>

#include "data/game_manager.hpp"
#include "data/song_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/screen.hpp"
#include "presentation/sound_manager.hpp"
#include "services/ads/my_app_start.hpp"
#include "services/ads/show_rewarded_video_script.hpp"
#include "services/analytics/analytics_tracker.hpp"
#include "services/leaderboards/games_service_manager.hpp"

namespace zen {

void LongLivedObjects::Create() {
    GameManager::SetScreenSizeSource([] { return std::pair<int, int>{Screen::nativeWidth(), Screen::nativeHeight()}; });
    GameManager* gm = GameManager::Instance();
    GameObject::DontDestroyOnLoad(&gm->gameObject());
    SongManager* sm = SongManager::Instance();
    GameObject::DontDestroyOnLoad(&sm->gameObject());
    sm->LoadSongsDataFromFile();
    SoundManager* sound = SoundManager::Instance();
    GameObject::DontDestroyOnLoad(&sound->gameObject());
    GameObject::DontDestroyOnLoad(&AnalyticsTracker::Instance()->gameObject());
    // The ad and games services come up as the start-up scene brings them up.
    if (!FindObjectOfType<MyAppStart>()) {
        GameObject* ads = GameObject::Create("MyAppStart");
        GameObject::DontDestroyOnLoad(ads);
        ads->AddComponent<MyAppStart>();
    }
    ShowRewardedVideoScript::Instance();
    GamesServiceManager::Instance();
}

}  // namespace zen
