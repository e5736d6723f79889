/*
 * Prepares a run outside the scene itself: it opens storage, brings up the long-lived managers,
 * resolves the requested song, checks its chart and loads its music. The steps build on each
 * other, from data path to preferences to song list to lookup. LoadGameScene then switches to the
 * scene, which finds the chosen song and mode in the managers.
 */
#include "game/game_session.hpp"

#include <charconv>

#include "data/data_manager.hpp"
#include "data/game_manager.hpp"
#include "data/handle_text_file.hpp"
#include "data/save_tag.hpp"
#include "data/song_manager.hpp"
#include "game/game_scene_builder.hpp"
#include "platform/audio/audio_loader.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/render/screen.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/storage/player_prefs.hpp"
#include "presentation/sound_manager.hpp"
#include "services/ads/my_app_start.hpp"
#include "services/ads/show_rewarded_video_script.hpp"
#include "services/analytics/analytics_tracker.hpp"
#include "services/leaderboards/games_service_manager.hpp"

namespace zen {

// The match is exact and case-sensitive. −1 means no mode, and the caller must turn it away,
// because Prepare casts options.mode as it stands.
int GameSession::ParseMode(const std::string& text) {
    if (text == "both") return 0;
    if (text == "normal") return 1;
    if (text == "middle") return 2;
    return -1;
}

const SongRecord* GameSession::FindSong(const std::string& nameOrId) {
    // Taken by reference because the result points into this list. The pointer holds only while
    // the list is left unchanged.
    auto& list = SongManager::Instance()->listSongsData;
    int id = -1;
    const char* b = nameOrId.data();
    const char* e = b + nameOrId.size();
    auto [p, ec] = std::from_chars(b, e, id);
    // The text counts as an id only if the whole of it parses: "12" is looked up by id, "12b" by
    // file name. Empty or overflowing text also falls back to the name.
    const bool numeric = ec == std::errc() && p == e;
    for (const SongRecord& s : list)
        if ((numeric && s.id == id) || (!numeric && s.nameSongGetFile == nameOrId)) return &s;
    return nullptr;
}

bool GameSession::Prepare(const std::string& dataDir, const GameSessionOptions& options, std::string& error) {
    // Must come before the preferences open, since their path comes from AppPaths.
    if (!dataDir.empty()) AppPaths::SetPersistentDataPath(dataDir);
    PlayerPrefs::Open(AppPaths::PreferenceStorePath());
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

    const std::string wanted = options.song.empty() ? "0" : options.song;
    const SongRecord* song = FindSong(wanted);
    if (!song) {
        error = "Unknown song \"" + wanted + "\" (give a song file name or id from the library)";
        return false;
    }
    std::string reason;
    auto chart = HandleTextFile::ReadChart(song->nameSongGetFile, &reason);
    if (!chart) {
        error = reason.empty() ? "Chart Beats/" + song->nameSongGetFile + " does not read" : reason;
    } else if (chart->beatsArray.size() < 2) {
        error = "Chart Beats/" + song->nameSongGetFile + " has " + std::to_string(chart->beatsArray.size()) +
                " beat(s); a run needs at least two";
    }
    // The caller must pass error in empty, as leftover text would count as a chart failure. When
    // no chart is required, preparation goes on to the end and still returns false with the
    // message set.
    if (!error.empty() && options.requireChart) return false;
    sm->songDataCurrent = song;
    DataManager::SetInt(SaveTag::SongId, song->id);
    gm->modeGamePlay = static_cast<ModeGamePlay>(options.mode);
    // The flags are only ever raised here; a false option leaves saved progress alone.
    if (options.tutorialDone) {
        DataManager::SetBool(SaveTag::IsCompleteTutorialMode1, true);
        DataManager::SetBool(SaveTag::IsCompleteTutorialMode2, true);
    }
    auto clip = AudioLoader::Load("Songs/" + song->nameSongGetFile);
    if (!clip) LogWarning("Music Songs/" + song->nameSongGetFile + " is missing; the run plays silently");
    sound->AddClipToMusicChannel(clip);
    return error.empty();
}

void GameSession::LoadGameScene() {
    GameSceneBuilder::Register();
    SceneManager::LoadSceneImmediate("Game");
}

}  // namespace zen
