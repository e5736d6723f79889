/*
 * Sets up a single run of the game scene without the menu. Prepare opens the store, creates the
 * managers, finds the song and tests its chart, and only then writes the choice into the managers
 * and the saved values. LoadGameScene comes after it, because the scene is to find that state in
 * place. FindSong reads the SongManager's list, so it too needs the long-lived objects.
 */
#include "app/game_session.hpp"

#include "app/scene_registry.hpp"
#include "app/song_lookup.hpp"
#include "app/startup/long_lived_objects.hpp"
#include "data/data_manager.hpp"
#include "data/game_manager.hpp"
#include "data/handle_text_file.hpp"
#include "data/save_tag.hpp"
#include "data/song_manager.hpp"
#include "platform/audio/audio_loader.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/storage/player_prefs.hpp"
#include "presentation/sound_manager.hpp"

namespace zen {

std::optional<ModeGamePlay> GameSession::ParseMode(const std::string& text) {
    if (text == "both") return ModeGamePlay::both;
    if (text == "normal") return ModeGamePlay::normal;
    if (text == "middle") return ModeGamePlay::middle;
    return std::nullopt;
}

const SongRecord* GameSession::FindSong(const std::string& nameOrId, std::string* why) {
    return SongLookup::Find(SongManager::Instance()->listSongsData, nameOrId, why);
}

// `error` is tested but not cleared here, so it must come in empty.
bool GameSession::Prepare(const std::string& dataDir, const GameSessionOptions& options, std::string& error) {
    if (!dataDir.empty()) AppPaths::SetPersistentDataPath(dataDir);
    PlayerPrefs::Open(AppPaths::PreferenceStorePath());
    LongLivedObjects::Create();
    GameManager* gm = GameManager::Instance();
    SongManager* sm = SongManager::Instance();
    SoundManager* sound = SoundManager::Instance();

    // No song given means the lookup text "0".
    const std::string wanted = options.song.empty() ? "0" : options.song;
    std::string why;
    const SongRecord* song = FindSong(wanted, &why);
    if (!song) {
        error = "Unknown song \"" + wanted + "\": " + why + ". The library: " + SongLookup::Summary(sm->listSongsData);
        return false;
    }
    std::string reason;
    // The chart is read only to learn whether it reads; the result is not kept.
    auto chart = HandleTextFile::ReadChart(song->nameSongGetFile, &reason);
    if (!chart) {
        // The reader refuses charts too short to play, with the reason.
        error = reason.empty() ? "Chart Beats/" + song->nameSongGetFile + " does not read" : reason;
    }
    // Leaves before the current song, the saved id and the mode are touched. With requireChart
    // false the set-up goes on, but the result is still false and the message stays.
    if (!error.empty() && options.requireChart) return false;
    sm->songDataCurrent = song;
    DataManager::SetInt(SaveTag::SongId, song->id);
    gm->modeGamePlay = options.mode;
    // False leaves the stored tutorial marks as they are; it does not clear them.
    if (options.tutorialDone) {
        DataManager::SetBool(SaveTag::IsCompleteTutorialMode1, true);
        DataManager::SetBool(SaveTag::IsCompleteTutorialMode2, true);
    }
    auto clip = AudioLoader::Load("Songs/" + song->nameSongGetFile);
    // Missing music is only a warning and does not change the result.
    if (!clip) LogWarning("Music Songs/" + song->nameSongGetFile + " is missing; the run plays silently");
    sound->AddClipToMusicChannel(clip);
    return error.empty();
}

void GameSession::LoadGameScene() {
    SceneRegistry::RegisterAll();
    SceneManager::LoadSceneImmediate(SceneRegistry::kGame);
}

}  // namespace zen
