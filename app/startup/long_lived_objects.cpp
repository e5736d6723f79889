/*
 * Brings up the objects that outlast scene changes, mostly by asking a class for its Instance and
 * passing the result through Keep. Create is a fixed sequence, and the optional song load happens
 * in the middle of it, once the game state and configuration managers have been asked for.
 */
#include "app/startup/long_lived_objects.hpp"

#include <utility>

#include "data/config_manager.hpp"
#include "data/game_manager.hpp"
#include "data/song_manager.hpp"
#include "menu/daily_challenge/daily_challenge_manager.hpp"
#include "services/sharing/share_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/screen.hpp"
#include "presentation/comfort_applier.hpp"
#include "presentation/sound_manager.hpp"
#include "services/ads/my_app_start.hpp"
#include "services/ads/show_rewarded_video_script.hpp"
#include "services/analytics/analytics_tracker.hpp"
#include "services/leaderboards/games_service_manager.hpp"
#include "services/scene_loading/scene_loader_async.hpp"

namespace zen {
namespace {
// Marks the component's object to survive scene changes, but only if it has no parent. It returns
// what it was given, null included, so a call can be wrapped around an Instance and the result
// still used, as with the song manager below.
template <class T>
T* Keep(T* component) {
    if (component && !component->gameObject().parent()) GameObject::DontDestroyOnLoad(&component->gameObject());
    return component;
}
}  // namespace

void LongLivedObjects::Create(bool loadSongLibrary) {
    // Set before the first GameManager::Instance() call here, so the size is already available
    // should the manager ask for it while it is being created.
    GameManager::SetScreenSizeSource([] { return std::pair<int, int>{Screen::nativeWidth(), Screen::nativeHeight()}; });
    Keep(GameManager::Instance());
    Keep(ConfigManager::Instance());
    SongManager* sm = Keep(SongManager::Instance());
    if (loadSongLibrary) sm->LoadSongsDataFromFile();
    Keep(SoundManager::Instance());
    ComfortApplier::Install();
    Keep(SceneLoaderAsync::Instance());
    Keep(AnalyticsTracker::Instance());
    Keep(ShareManager::Instance());
    DailyChallengeManager::Instance();  // keeps itself across scenes
    // The ad and games services come up as the start-up scene brings them up.
    if (!FindObjectOfType<MyAppStart>()) {
        GameObject* ads = GameObject::Create("MyAppStart");
        GameObject::DontDestroyOnLoad(ads);
        ads->AddComponent<MyAppStart>();
    }
    Keep(ShowRewardedVideoScript::Instance());
    Keep(GamesServiceManager::Instance());
}

}  // namespace zen
