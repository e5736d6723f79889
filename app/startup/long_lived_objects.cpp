#include "app/startup/long_lived_objects.hpp"

#include "data/config_manager.hpp"
#include "data/game_manager.hpp"
#include "data/song_manager.hpp"
#include "menu/sharing/share_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/screen.hpp"
#include "presentation/sound_manager.hpp"
#include "services/ads/my_app_start.hpp"
#include "services/analytics/analytics_tracker.hpp"
#include "services/cloud/game_initial_manager.hpp"
#include "services/leaderboards/games_service_manager.hpp"
#include "services/scene_loading/scene_loader_async.hpp"

namespace zen {
namespace {
template <class T>
T* Keep(T* component) {
    if (component && !component->gameObject().parent()) GameObject::DontDestroyOnLoad(&component->gameObject());
    return component;
}
}  // namespace

void LongLivedObjects::Create() {
    GameManager::SetScreenSizeSource([] { return std::pair<int, int>{Screen::nativeWidth(), Screen::nativeHeight()}; });
    Keep(GameManager::Instance());
    Keep(ConfigManager::Instance());
    Keep(SongManager::Instance());
    Keep(SoundManager::Instance());
    Keep(SceneLoaderAsync::Instance());
    Keep(AnalyticsTracker::Instance());
    Keep(GamesServiceManager::Instance());
    Keep(ShareManager::Instance());
    if (!FindObjectOfType<MyAppStart>(true)) Keep(GameObject::Create("MyAppStart")->AddComponent<MyAppStart>());
    Keep(GameInitialManager::Instance());
}

}  // namespace zen
