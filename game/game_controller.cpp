/*
 * Runs a song from scene start through death, revival and further passes. Start reads the chart
 * and lays out the scene; a tap raises OnGameStarted, whose handler starts one coroutine for the
 * music and one that turns beats into pooled track pieces. Heights derive from beat time, delay,
 * climb speed and song speed, so these must be set before pieces are placed. Jumps are judged into
 * combo and score, and OnGameEnded saves results and opens a panel. The chart arrays share one
 * index, countSpawn, and the last beat places no piece of its own.
 */
#include "game/game_controller.hpp"

#include <algorithm>
#include <cmath>

#include "data/constant.hpp"
#include "game/game_events.hpp"
#include "game/game_panels.hpp"
#include "game/game_sound.hpp"
#include "data/data_manager.hpp"
#include "data/enumerations.hpp"
#include "data/game_manager.hpp"
#include "data/handle_text_file.hpp"
#include "data/save_tag.hpp"
#include "data/song_manager.hpp"
#include "data/song_record.hpp"
#include "game/boss_manager.hpp"
#include "game/game_rules.hpp"
#include "game/player_manager.hpp"
#include "game/tile_middle_controller.hpp"
#include "game/revival_wall.hpp"
#include "game/wall_boss.hpp"
#include "game/wall_controller.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/pool.hpp"
#include "platform/core/templates.hpp"
#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/tween.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/render/trail_renderer.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/label.hpp"
#include "services/ads/show_rewarded_video_script.hpp"
#include "platform/core/scene_manager.hpp"
#include "services/analytics/analytics_tracker.hpp"
#include "services/scene_loading/scene_loader_async.hpp"

namespace zen {

namespace {
// Static, so that song() can hand out a reference that stays valid when no song is chosen.
const SongRecord& EmptySong() {
    static const SongRecord s;
    return s;
}
constexpr TileModeGameplay kNormal = TileModeGameplay::normal;
constexpr TileModeGameplay kMiddle = TileModeGameplay::middle;
constexpr TypeTile kCrazy = TypeTile::crazy;
constexpr TypeTile kBoss = TypeTile::boss;
constexpr float kFeverWallInset = 0.1f;  // world units
// Used when there is no menu to go back to: an hour keeps the notice up for as long as anyone is
// likely to look.
constexpr float kChartNoticeSeconds = 3600.f;
constexpr float kChartNoticeBeforeMenuSeconds = 3.f;
}  // namespace

const SongRecord& GameController::song() const {
    const SongManager* songs = SongManager::Find();
    const SongRecord* s = songs ? songs->songDataCurrent : nullptr;
    return s ? *s : EmptySong();
}

float GameController::ClimbSpeed() const {
    return tileModeGameplay == kMiddle ? speedPlayerModeMiddle : speedPlayerModeNormal;
}

float GameController::BeatY(float t) const {
    return GameRules::BeatHeight(t, timeDelay, ClimbSpeed(), speedSong, heightPlayer);
}

// Turns a height of the current pass back into a song position. With heightPlayer 0, climb speed
// 10, song speed 1 and delay 1, height 30 gives 30 * 1 / 10 - 1 = 2 seconds. The result is
// negative while the climb is still inside the delay, and a zero speed returns 0 instead of
// dividing.
float GameController::SongTimeAtHeight(float y) const {
    const float speed = ClimbSpeed();
    if (speed == 0) return 0;
    return (y - heightPlayer) * speedSong / speed - timeDelay;
}

// The offset is added in song seconds before the conversion, so its size in world units follows
// the current speeds.
float GameController::PerfectY(float t) const { return BeatY(t + song().timeOffsetPerfect); }

// ---------------------------------------------------------------------------------------------
// Creation and lifecycle

void GameController::Awake() {
    countPerfect = 0;
    comboPerfect = 0;
    SetScreenResolution();

    float halfHeight = cameraHalfHeightDefault;
    float aspect = cameraAspectDefault;
    if (Camera* cam = Camera::main()) {
        halfHeight = cam->orthographicSize();
        aspect = cam->aspect();
    }
    // The orthographic size is half the view's height: a half height of 10 and an aspect of 0.5
    // make the view 10 units wide, with the walls at 5 plus PosXTileOffset on either side.
    screenWidthWorld_ = 2.f * halfHeight * aspect;
    posXTileScreen = PosXTileOffset + screenWidthWorld_ / 2.f;

    if (wallFirstObj) wallFirstObj->transform().SetPosition({-posXTileScreen, transform().position().y, 0});
    if (wallDeadLeftObj) {
        Vec3 p = wallDeadLeftObj->transform().localPosition();
        wallDeadLeftObj->transform().SetLocalPosition({-screenWidthWorld_ / 2.f, p.y, p.z});
    }
    if (wallDeadRightObj) {
        Vec3 p = wallDeadRightObj->transform().localPosition();
        wallDeadRightObj->transform().SetLocalPosition({screenWidthWorld_ / 2.f, p.y, p.z});
    }

    isNewScore = false;
    scoreHighPrevious = DataManager::GetInt(SaveTag::Key(SaveTag::HighScore, song().id), 0);
    // Without a saved score there is nothing to beat, so the flag starts true and ScoreAndPerfect
    // does not celebrate a record in this run.
    if (scoreHighPrevious == 0) isNewScore = true;

    CreatePlayer();

    // The mode that uses both layouts begins with the normal one. The layout must be known before
    // GetSpeedPlayer, which sets the level counters from it.
    const ModeGamePlay mode = GameManager::Instance()->modeGamePlay;
    if (mode == ModeGamePlay::both || mode == ModeGamePlay::normal)
        tileModeGameplay = kNormal;
    else if (mode == ModeGamePlay::middle)
        tileModeGameplay = kMiddle;

    GetSpeedPlayer();
}

void GameController::SetScreenResolution() {
    const auto quality = static_cast<QuanlityGamePlay>(DataManager::GetInt(SaveTag::QuanlityGamePlay, 0));
    renderScale = GameRules::RenderScale(quality);
    const int w = static_cast<int>(std::floor(renderScale * GameManager::ScreenWidth));
    const int h = static_cast<int>(std::floor(renderScale * GameManager::ScreenHeight));
    // On a desktop the window keeps its size: the resolution becomes the render scale.
    if (w > 0 && h > 0) Screen::SetResolution(w, h, true);
}

// If even the fallback template fails, playermanager is not set, which is why the other methods
// test it before use.
void GameController::CreatePlayer() {
    const int id = DataManager::GetInt(SaveTag::PlayerUsed, 0);
    std::string path = "Prefabs/Players/Player_" + std::to_string(id);
    if (!Templates::Has(path)) {
        LogWarning("Character template " + path + " is missing; using Prefabs/Players/Player_0");
        path = "Prefabs/Players/Player_0";
    }
    GameObject* obj = Templates::Instantiate(path);
    if (!obj) {
        LogError("No character template could be made");
        return;
    }
    obj->transform().SetPosition({0, 0, 0});
    playermanager = obj->GetComponent<PlayerManager>();
}

void GameController::GetSpeedPlayer() {
    // The layout played first starts at level 1 and the other at 0. Wall animation lengths and the
    // star count read these counters later, and NewModeStart moves them on.
    if (tileModeGameplay == kNormal) {
        levelSongNormal = 1;
        levelSongMiddle = 0;
    } else if (tileModeGameplay == kMiddle) {
        levelSongNormal = 0;
        levelSongMiddle = 1;
    }
    speedPlayerModeNormal = song().speedPlayerRun;
    speedPlayerModeMiddle = song().speedPlayerRun2;
}

void GameController::OnEnable() {
    startedToken_ = OnGameStarted.Subscribe([this] { GameStartEd(); });
    endedToken_ = OnGameEnded.Subscribe([this] { GameEndEd(); });
}

void GameController::OnDisable() {
    // The handlers capture `this`, so they must be gone before the object is; the zeroed tokens
    // mark that nothing is subscribed.
    OnGameStarted.Unsubscribe(startedToken_);
    OnGameEnded.Unsubscribe(endedToken_);
    startedToken_ = endedToken_ = 0;
}

void GameController::Start() {
    if (!RealFileBeat()) {
        // No run can start: no tap invitation, no track; the reason stays on screen.
        if (tapTutorialCg) tapTutorialCg->SetActive(false);
        if (wallFirstObj) wallFirstObj->SetActive(false);
        if (SceneManager::Has("Menu")) {
            // Started from the menu: the reason shows for a moment, then the player is back there.
            GamePanels::Current().ShowNotice(chartError, kChartNoticeBeforeMenuSeconds);
            Invoke("BackToMenu", kChartNoticeBeforeMenuSeconds, [] { SceneLoaderAsync::Instance()->LoadScene("Menu"); });
        } else {
            GamePanels::Current().ShowNotice(chartError, kChartNoticeSeconds);
        }
        return;
    }
    // Update starts the game only in this stage, so it is set after the chart has been read.
    GameManager::Instance()->stageScreen = StageScreen::tapToStart;
    const std::string newKey = SaveTag::Key(SaveTag::isNewSong, song().id);
    if (DataManager::GetBool(newKey, true)) DataManager::SetBool(newKey, false);
    SetupModeGameplay();
}

bool GameController::RealFileBeat() {
    const std::string& name = song().nameSongGetFile;
    std::string error;
    auto chart = HandleTextFile::ReadChart(name, &error);  // refuses charts too short to play
    if (!chart) {
        chartError = error.empty() ? "Chart Beats/" + name + " does not read" : error;
        LogError(chartError);
        return false;
    }
    // The members are replaced only after a successful read, and entry i of each array describes
    // the same beat.
    beatsArray = std::move(chart->beatsArray);
    typeBeatsArray = std::move(chart->typeBeatsArray);
    typeKeysArray = std::move(chart->typeKeysArray);
    LogInfo("read beat file sucess: " + std::to_string(beatsArray.size()));
    return true;
}

void GameController::Update() {
    if (Input::TapDown() && GameManager::Instance()->stageScreen == StageScreen::tapToStart)
        StartGame();
}

void GameController::StartGame() {
    LogDebug("Start game");
    // Leaving tapToStart before the event is raised keeps a second tap from starting the game
    // again.
    GameManager::Instance()->stageScreen = StageScreen::inGame;
    if (tapTutorialCg) {
        GameObject* overlay = tapTutorialCg;
        if (auto* fg = overlay->GetComponent<FadeGroup>())
            fg->DoFade(0.f, 0.5f).OnComplete([overlay] { overlay->SetActive(false); });
        else
            overlay->SetActive(false);
    }
    OnGameStarted.Raise();
}

// ---------------------------------------------------------------------------------------------
// Passes

void GameController::ShowLayoutScenery() {
    const bool normal = tileModeGameplay == kNormal;
    // Any other layout value leaves the scenery as it is.
    if (!normal && tileModeGameplay != kMiddle) return;
    if (normalObj) normalObj->SetActive(normal);
    if (middleObj) middleObj->SetActive(!normal);
    if (wallFirstObj) wallFirstObj->SetActive(normal);
}

void GameController::SetupModeGameplay() {
    float s = 0;
    if (tileModeGameplay == kNormal) {
        ShowLayoutScenery();
        SetupWallFirst();
        s = speedPlayerModeNormal;
    } else if (tileModeGameplay == kMiddle) {
        ShowLayoutScenery();
        if (wallLeftModeMiddleTf && wallRightModeMiddleTf) {
            Vec3 l = wallLeftModeMiddleTf->transform().localPosition();
            wallLeftModeMiddleTf->transform().SetLocalPosition({-posXTileScreen, l.y, l.z});
            wallRightModeMiddleTf->transform().SetLocalPosition({posXTileScreen, l.y, l.z});
        }
        // Parks the object 50 units up; TileDeadMiddleMoveIn slides it down to 0 when the spawn
        // loop of the middle layout starts.
        if (GameManager::Instance()->modeGamePlay == ModeGamePlay::both && tileMiddleDeadObj)
            tileMiddleDeadObj->transform().SetLocalPosition({0, 50, 10});
        s = speedPlayerModeMiddle;
    } else {
        return;
    }
    const float playerY = playermanager ? playermanager->transform().position().y : 0.f;
    const std::size_t n = beatsArray.size();
    // The last beat places no piece, so the one before it marks the end of the track. With climb
    // speed 10, delay 1, song speed 1 and that beat at 59, the distance is 10 * 60 / 1 = 600 plus
    // the character's height. CheckStar divides by it.
    const float secondToLast = n >= 2 ? beatsArray[n - 2] : 0.f;
    distanceMax = s * (secondToLast + timeDelay) / speedSong + playerY;
}

void GameController::GameStartEd() {
    isPlaying = true;
    if (playermanager) playermanager->isEndSong = false;
    // A start that arrives while the game is over is a revival: the music and spawn coroutines of
    // the pass are still alive, so only the flags change and the track goes on from its current
    // beat.
    if (isGameOver) {
        isGameOver = false;
        return;
    }
    // Changes once per pass and not on a revival; the automatic player compares it to notice that
    // its target heights must be rebuilt.
    passStartTime_ = Time::timeAsDouble();
    // A pass that starts while the previous pass's loops still run replaces them.
    StopCoroutine(musicRoutine_);
    StopCoroutine(spawnRoutine_);
    musicStarted_ = false;
    musicRoutine_ = StartCoroutine(PlayMusicAfterTimeDelay());
    spawnRoutine_ = StartCoroutine(Spawner());
}

Routine GameController::PlayMusicAfterTimeDelay() {
    // The delay counts climbing time only: a death and revival inside it (the character stands
    // still meanwhile) must not start the song early.
    const double delay = timeDelay / speedSong;
    double waited = 0;
    while (waited < delay) {
        co_await NextFrame();
        if (!isGameOver) waited += Time::deltaTime();
    }
    GameSound::Current().PlaySong(speedSong, false);
    musicStarted_ = true;
    // The wait ends on a frame boundary; start the song where the climb already is.
    const double late = waited - delay;
    // If the delay is 2 s and the frames add up to 2.01 s, a song speed of 1.5 starts the song at
    // 0.01 * 1.5 = 0.015 s. Without this the music would trail the climb by part of a frame.
    if (late > 0) GameSound::Current().SetMusicTime(late * speedSong);
    GameSound::Current().SetVolume(1.f);
}

Routine GameController::Spawner() {
    countSpawn = 0;
    isNotTileFirst = false;
    currentPercentComplete = percentShowComplete;
    if (tileModeGameplay == kNormal) {
        // Jump heights depend on where the pass began and on its speed, so the list is rebuilt for
        // each pass.
        GetBeatBoss();
    } else if (tileModeGameplay == kMiddle) {
        TileDeadMiddleMoveIn();
        heightTileMiddleBefore = 0;
    } else {
        co_return;
    }
    const int n = static_cast<int>(beatsArray.size());
    // Stops before the last beat, because a wall needs beat i + 1 for its upper end and its jump
    // height.
    while (countSpawn < n - 1) {
        // A fever pair or a boss beat places two pieces: wait first so the track never holds more than 31.
        while (countObjectActive > 0 && countObjectActive + PiecesForBeat(countSpawn) > 31) co_await EndOfFrame();
        SpawnBeat();
        // SpawnBeat and the setup methods read countSpawn as the current beat, so it moves on only
        // after they return.
        ++countSpawn;
        while (countObjectActive > 30) co_await EndOfFrame();
    }
}

// Must agree with SpawnBeat, or the limit in Spawner is wrong. In the normal layout a fever run
// places its pair of walls at its last beat: crazy, crazy, normal counts 0, 2, 1. The middle
// layout counts 1 for every beat, an upper bound, since fever beats and beats too close together
// may place nothing.
int GameController::PiecesForBeat(int i) const {
    const int n = static_cast<int>(beatsArray.size());
    if (i < 0 || i > n - 2) return 0;
    if (tileModeGameplay != kNormal) return 1;
    const TypeTile type = typeBeatsArray[i];
    if (type == kCrazy) return typeBeatsArray[i + 1] == kCrazy ? 0 : 2;
    return type == kBoss ? 2 : 1;
}

void GameController::SpawnBeat() {
    const int i = countSpawn;
    const int n = static_cast<int>(beatsArray.size());
    if (i < 0 || i > n - 2) return;
    const TypeTile type = typeBeatsArray[i];
    const bool prevCrazy = i > 0 && typeBeatsArray[i - 1] == kCrazy;
    const bool nextCrazy = typeBeatsArray[i + 1] == kCrazy;
    if (tileModeGameplay == kNormal) {
        if (type == kCrazy) {
            if (!prevCrazy) nbStartTileFever = i;
            if (!nextCrazy) {
                // A normal fever stretch reaches to the beat after the run, a middle one ends on
                // the run's last beat: crazy beats 4, 5 and 6 give 4 to 7 here and 4 to 6 there.
                // Index i + 1 exists because i is at most n - 2.
                nbEndTileFever = i + 1;
                SetupFeverModeNormal(nbStartTileFever, i + 1);
            }
            return;
        }
        // Parity alternates the sides: odd beats are set up as left walls, even ones as right
        // walls. A boss beat gets its second wall on the other side.
        SetupWall(i % 2, i == n - 2, typeKeysArray[i]);
        if (type == kBoss) SetupWallBoss(1 - (i % 2));
    } else if (tileModeGameplay == kMiddle) {
        if (type == kCrazy) {
            if (!prevCrazy) nbStartTileFever = i;
            if (!nextCrazy) {
                nbEndTileFever = i;
                SetupFeverModeMiddle(nbStartTileFever, i);
            }
            return;
        }
        SetupTileMiddle(i == n - 2, typeKeysArray[i]);
    }
}

void GameController::ChangeModeGamePlay() {
    if (GameManager::Instance()->modeGamePlay != ModeGamePlay::both) {
        NewModeStart();
        SetupModeGameplay();
        return;
    }
    if (!blackPanelCG) return;
    GameObject* panel = blackPanelCG;
    auto* fg = panel->GetComponent<FadeGroup>();
    panel->SetActive(true);
    if (fg) fg->SetAlpha(0);
    // The panel starts to darken after 0.5 s and is black at 1.0 s, when the layout is switched.
    // The second delay lifts it from 1.7 s, so 0.7 s of black hides the change. Without a
    // FadeGroup the switch comes at 0.5 s.
    Tweens::Delay(this, 0.5f, [this, fg] {
        auto switchLayout = [this] {
            // The layout flips first because the steps after it read it, and the character is
            // reset before NewModeStart takes its height as the origin of the pass.
            tileModeGameplay = tileModeGameplay == kNormal ? kMiddle : kNormal;
            if (Pool* p = PoolManager::Find("Pool")) p->DespawnAll();
            if (Pool* p = PoolManager::Find("PoolFx")) p->DespawnAll();
            if (playermanager) playermanager->SetDefaultPlayer();
            if (mainObjectCameraFollow) mainObjectCameraFollow->transform().SetPosition({0, 5.5f, -10});
            // The new layout's own walls stand before the spawn loop (started by the new pass)
            // counts the track, so that the loop leaves room for them.
            ShowLayoutScenery();
            NewModeStart();
            SetupModeGameplay();
        };
        if (fg) fg->DoFade(1.f, 0.5f).OnComplete(switchLayout);
        else switchLayout();
    });
    Tweens::Delay(this, 1.7f, [panel, fg] {
        if (fg) fg->DoFade(0.f, 0.3f).OnComplete([panel] { panel->SetActive(false); });
        else panel->SetActive(false);
    });
}

void GameController::NewModeStart() {
    LogDebug("NewModeStart");
    // BeatY builds on this height, so the new pass's track begins where the character is now.
    heightPlayer = playermanager ? playermanager->transform().position().y : 0.f;
    PassState s{speedPlayerModeNormal, speedPlayerModeMiddle, speedSong, timeDelay, levelSongNormal, levelSongMiddle};
    // NewPass works on a copy of the pacing fields and changes it in place, so each field has to
    // be copied back below; a field left out would keep the last pass's value.
    const int level = GameRules::NewPass(s, tileModeGameplay);
    speedPlayerModeNormal = s.speedPlayerModeNormal;
    speedPlayerModeMiddle = s.speedPlayerModeMiddle;
    speedSong = s.speedSong;
    timeDelay = s.timeDelay;
    levelSongNormal = s.levelSongNormal;
    levelSongMiddle = s.levelSongMiddle;
    if (tileModeGameplay != kNormal && tileModeGameplay != kMiddle) return;
    if (playermanager) {
        // The character has to climb at the speed that ClimbSpeed reports, or it would drift away
        // from the heights at which the track is placed.
        const float speed = tileModeGameplay == kNormal ? speedPlayerModeNormal : speedPlayerModeMiddle;
        playermanager->speedPlayer = speed;
        playermanager->veclocityLeft = {-Constant::JumpX, speed};
        playermanager->veclocityRight = {Constant::JumpX, speed};
        playermanager->ResetClimbClock();
    }
    if (level <= 2) GameEvents::OnLevelPassed.Raise();
    else GameEvents::OnEndlessMode.Raise();
    // With both layouts the event tells every subscriber about the new pass, the boss included.
    // Otherwise only this object's own handler runs.
    if (GameManager::Instance()->modeGamePlay == ModeGamePlay::both) OnGameStarted.Raise();
    else GameStartEd();
}

// ---------------------------------------------------------------------------------------------
// Death and revival

void GameController::LauchGameOver(ReasonDead reasonDead) {
    LogDebug(std::string("Game over: ") + (reasonDead == ReasonDead::missTile ? "missTile" : "normal"));
    reasonDeadLast = reasonDead;
    OnGameEnded.Raise();
    if (reasonDead == ReasonDead::missTile && missTileObj) missTileObj->SetActive(true);
}

void GameController::GameEndEd() {
    // The ad service is a long-lived singleton: made on first use like every service.
    ShowRewardedVideoScript* ads = Engine::Exists() ? ShowRewardedVideoScript::Instance() : nullptr;
    isHasVideoAds = ads && ads->isRewardedVideoAvailable();
    // The music is paused only when a revival can be offered, because CountDownRevival resumes it.
    // LoadUIEndGame tests the same two flags to pick the panel, so the two conditions must change
    // together.
    if (isHasVideoAds && isNotTileFirst) GameSound::Current().PauseMusicGame();
    else GameSound::Current().FadeOutVolume(0.2f, 2.f);
    isGameOver = true;
    comboPerfect = 0;
    isPlaying = false;
    SaveScoreGameOver();
    CheckStar();
    StartCoroutine(LoadUIEndGame());
}

Routine GameController::LoadUIEndGame() {
    // The panel waits 1.5 seconds after the death; scores and stars have been saved by then.
    co_await WaitForSeconds(1.5f);
    if (isHasVideoAds && isNotTileFirst) GamePanels::Current().FadeInPanel(uiRevivalObj, 0.2f, {});
    else GamePanels::Current().FadeInPanel(uiGameOverObj, 0.4f, {});
}

// The character keeps its height and returns to x = 0, with the revival wall placed on the left at
// that height. isGameOver stays set until the countdown has ended.
void GameController::RevivalPlayer() {
    if (!playermanager) return;
    const float h = playermanager->transform().position().y;
    playermanager->transform().SetPosition({0, h, 0});
    // A jump to the centre line, not a dash: no ribbon from where the character died.
    if (playermanager->trailRenderer) playermanager->trailRenderer->Clear();
    playermanager->SetDefault();
    SetupWallRevive(h);
    StartCoroutine(CountDownRevival());
}

void GameController::SetupWallRevive(float h) {
    if (!wallRevivalObj) return;
    wallRevivalObj->SetActive(true);
    if (auto* wall = wallRevivalObj->GetComponent<RevivalWall>()) wall->Place(-posXTileScreen, h);
    else wallRevivalObj->transform().SetPosition({-posXTileScreen, h, 0});
}

Routine GameController::CountDownRevival() {
    if (countdownRevivalObj) countdownRevivalObj->SetActive(true);
    co_await WaitForSeconds(kRevivalResumeSeconds);
    if (countdownRevivalObj) countdownRevivalObj->SetActive(false);
    // The climb lost height before the death (a landing or the wall that held it), and it goes on
    // from where the character is: the song goes on from the same place, not from where it paused.
    if (musicStarted_ && playermanager) {
        // The height gives the song position, so music and track match again after the revival. A
        // negative time means that the climb has not reached the start of the song, and the
        // position is left alone.
        const float t = SongTimeAtHeight(playermanager->transform().position().y);
        if (t >= 0) GameSound::Current().SetMusicTime(t);
    }
    GameSound::Current().UnPauseMusicGame();
    // isGameOver is still true here, and that is how GameStartEd recognises a revival instead of a
    // new pass.
    OnGameStarted.Raise();
}

// ---------------------------------------------------------------------------------------------
// Tutorial and scene hooks

void GameController::EndtutorialReadyGo() {
    if (playermanager) playermanager->EndTutorialReadyGo();
}

void GameController::TileDeadMiddleMoveIn() {
    if (!tileMiddleDeadObj) return;
    Tweens::LocalMoveY(tileMiddleDeadObj->transform(), 0.f, 3.f);
}

void GameController::AddStepTutorialMode1(float height) {
    // Keeps the first four heights, as the size may be 3 before the last one is added; later calls
    // are ignored.
    if (listHeightTutorialMode1.size() <= 3) listHeightTutorialMode1.push_back(height);
}

void GameController::AddStepTutorialMode2(float height) {
    if (listHeightTutorialMode2.size() <= 3) listHeightTutorialMode2.push_back(height);
}

// ---------------------------------------------------------------------------------------------
// Track layout

GameObject* GameController::SpawnPiece(const std::string& path, Vec3 pos) {
    return PoolManager::Get("Pool").Spawn(path, pos);
}

void GameController::SetupWallFirst() {
    if (!wallFirstObj || beatsArray.empty()) return;
    // Reaches from the start of the climb to the first beat: climb speed 10, delay 1, song speed 1
    // and a first beat at 0.5 make 15 units, plus the margin on top.
    const float h = speedPlayerModeNormal * (timeDelay + beatsArray[0]) / speedSong + song().spaceTileTop;
    auto* wall = wallFirstObj->GetComponent<WallController>();
    if (wall) wall->SetHeight(h, tileWidthSprite, tileWidthCollider);
    wallFirstObj->transform().SetPosition({-posXTileScreen, heightPlayer, 0});
    const float perfect = PerfectY(beatsArray[0]);
    if (wall)
        wall->Setup(true, TypeTile::normal, changeColorManager, false,
                    TypeKeyBeat::normal, perfect, Constant::durationAnimationWall, levelSongNormal != 1, 0);
    wallFirstObj->SetActive(true);
    if (!DataManager::GetBool(SaveTag::IsCompleteTutorialMode1, false)) AddStepTutorialMode1(perfect);
}

void GameController::SetupWall(int isLeft, bool isEndTile, TypeKeyBeat typeKeyBeat) {
    const int i = countSpawn;
    const TypeTile type = typeBeatsArray[i];
    float x = isLeft ? -posXTileScreen : posXTileScreen;
    // The type moves only the x position; tag and rotation below still follow isLeft. A flyIn wall
    // starts 5 units outside its usual place.
    switch (type) {
        case TypeTile::opposite: x = isLeft ? posXTileScreen : -posXTileScreen; break;
        case TypeTile::center: x = 0; break;
        case TypeTile::flyIn: x = isLeft ? -5.f - posXTileScreen : posXTileScreen + 5.f; break;
        case TypeTile::crazy: x = 0; break;
        default: break;
    }
    // The wall's lower end lies one bottom margin under its beat, and its height runs to the next
    // beat plus both margins, so neighbouring walls overlap in height.
    const float y0 = BeatY(beatsArray[i]) - song().spaceTileBottom;
    GameObject* obj = SpawnPiece(wallTemplate, {x, y0, 0});
    if (!obj) return;
    obj->transform().SetLocalScale({1, 1, 1});
    const float h = GameRules::HeightBetween(beatsArray[i], beatsArray[i + 1], speedPlayerModeNormal, speedSong) +
                    song().spaceTileTop + song().spaceTileBottom;
    auto* wall = obj->GetComponent<WallController>();
    if (wall) {
        wall->SetHeight(h, tileWidthSprite, tileWidthCollider);
        // Higher levels shorten the wall animation, level 2 to half its length. A level of 0 would
        // divide by zero, so it counts as 1.
        const float levelDiv = levelSongNormal != 0 ? static_cast<float>(levelSongNormal) : 1.f;
        // The character reaches this wall at beat i and leaves it at beat i + 1, which makes the
        // next beat the wall's perfect height.
        wall->Setup(isLeft == 1, type, changeColorManager, isEndTile, typeKeyBeat, PerfectY(beatsArray[i + 1]),
                    Constant::durationAnimationWall / levelDiv, false, i);
    }
    obj->SetTag(isLeft ? "wallLeft" : "wallRight");
    obj->transform().SetLocalEulerAngles({0, isLeft ? 0.f : 180.f, 0});
    ShowProgress(i, y0, obj, true);
    if (!DataManager::GetBool(SaveTag::IsCompleteTutorialMode1, false)) AddStepTutorialMode1(PerfectY(beatsArray[i + 1]));
}

void GameController::ShowProgress(int i, float posY, GameObject* piece, bool isWall) {
    const int n = static_cast<int>(beatsArray.size());
    // n - 2 is the last index that is spawned, so a piece there stands at 100 percent: with 102
    // beats, beat 20 is at 20. Two beats or fewer count as complete and avoid the division by
    // zero.
    const double fraction = n > 2 ? static_cast<double>(i) / static_cast<double>(n - 2) * 100.0 : 100.0;
    if (fraction < currentPercentComplete) return;
    if (isWall) {
        if (auto* w = piece->GetComponent<WallController>()) w->ShowPercentComplete(currentPercentComplete);
    } else {
        if (auto* t = piece->GetComponent<TileMiddleController>()) t->ShowPercentComplete(currentPercentComplete);
    }
    // The threshold moves in steps of percentShowComplete and must land on these values exactly:
    // steps of 20 meet both, steps of 30 meet neither.
    if (currentPercentComplete == 40 || currentPercentComplete == 80) SpawnDiamond(posY);
    // One step per piece, even when a piece passes several thresholds; the following pieces catch
    // up one at a time.
    currentPercentComplete += percentShowComplete;
}

// Spans the same heights as the beat's ordinary wall, which SpawnBeat has just placed on the other
// side, so that the boss has a wall of its own to dash to.
void GameController::SetupWallBoss(int isLeft) {
    const int i = countSpawn;
    const float y0 = BeatY(beatsArray[i]) - song().spaceTileBottom;
    GameObject* obj = SpawnPiece(wallBossTemplate, {isLeft ? -posXTileScreen : posXTileScreen, y0, -1});
    if (!obj) return;
    obj->transform().SetLocalScale({1, 1, 1});
    const float h = GameRules::HeightBetween(beatsArray[i], beatsArray[i + 1], speedPlayerModeNormal, speedSong) +
                    song().spaceTileTop + song().spaceTileBottom;
    if (auto* wb = obj->GetComponent<WallBoss>()) {
        wb->SetHeight(h, tileWidthSprite, tileWidthCollider);
        wb->Setup(changeColorManager);
    }
    obj->SetTag(isLeft ? "wallLeft" : "wallRight");
    obj->transform().SetLocalEulerAngles({0, isLeft ? 0.f : 180.f, 0});
}

void GameController::SetupFeverModeNormal(int s, int e) {
    // Fever walls run from perfect height to perfect height, without the margins that ordinary
    // walls have, and stand on both sides at once.
    const float y0 = PerfectY(beatsArray[s]);
    const float h = GameRules::HeightBetween(beatsArray[s], beatsArray[e], speedPlayerModeNormal, speedSong);
    const float levelDiv = levelSongNormal != 0 ? static_cast<float>(levelSongNormal) : 1.f;
    for (int left = 1; left >= 0; --left) {
        GameObject* obj = SpawnPiece(wallRockTemplate, {left ? -posXTileScreen : posXTileScreen, y0, 0});
        if (!obj) continue;
        obj->transform().SetLocalScale({1, 1, 1});
        if (auto* wall = obj->GetComponent<WallController>()) {
            // A hair narrower than the wall below it on the same side: a character climbing that
            // wall must slide past the fever wall's bottom edge, not catch on its corner.
            wall->SetHeight(h, tileWidthSprite, tileWidthCollider - kFeverWallInset);
            wall->Setup(left == 1, kCrazy, changeColorManager, false, TypeKeyBeat::changeColorFever,
                        0.f, Constant::durationAnimationWall / levelDiv, false, countSpawn);
        }
        obj->SetTag(left ? "wallLeft" : "wallRight");
        obj->transform().SetLocalEulerAngles({0, left ? 0.f : 180.f, 0});
    }
}

void GameController::SetupTileMiddle(bool isEndTile, TypeKeyBeat typeKeyBeat) {
    const int i = countSpawn;
    const float y = PerfectY(beatsArray[i]);
    // A beat too close above the last placed tile gets no tile, and the reference height stays
    // put, so the next beat is measured from the same tile. AutoPlayer::PerfectHeights repeats
    // this rule, and the two must stay in step.
    if (y - heightTileMiddleBefore < Constant::spacingTileMiddle) return;
    GameObject* obj = SpawnPiece(tileMiddleTemplate, {0, y, 0});
    if (!obj) return;
    obj->transform().SetLocalScale({1, 1, 1});
    if (auto* tile = obj->GetComponent<TileMiddleController>())
        tile->Setup(changeColorManager, isEndTile, typeKeyBeat, y, i, false);
    heightTileMiddleBefore = y;
    ShowProgress(i, y, obj, false);
    if (!DataManager::GetBool(SaveTag::IsCompleteTutorialMode2, false)) AddStepTutorialMode2(y);
}

void GameController::SetupFeverModeMiddle(int s, int e) {
    // One long tile in the centre covers the whole run. It does not touch heightTileMiddleBefore,
    // so the next tile's spacing still counts from the last ordinary one.
    const float y = PerfectY(beatsArray[s]);
    GameObject* obj = SpawnPiece(tileMiddleFeverTemplate, {0, y, 0});
    if (!obj) return;
    obj->transform().SetLocalScale({1, 1, 1});
    const float h = GameRules::HeightBetween(beatsArray[s], beatsArray[e], speedPlayerModeMiddle, speedSong);
    if (auto* tile = obj->GetComponent<TileMiddleController>()) {
        tile->SetHeight(h, tileWidthMiddleSprite);
        tile->Setup(changeColorManager, false, TypeKeyBeat::changeColorFever, y, countSpawn, true);
    }
}

void GameController::SpawnDiamond(float posY) { SpawnPiece(diamondTemplate, {0, posY, 0}); }

// ---------------------------------------------------------------------------------------------
// Scoring

void GameController::PlayerJump(Vec3 posPlayer, float posYPerfect, bool isFeverTime) {
    if (tileModeGameplay != kNormal && tileModeGameplay != kMiddle) return;
    const bool perfect = GameRules::IsPerfect(tileModeGameplay, posPlayer.y, posYPerfect, isFeverTime);
    // Raised before the score changes, so listeners that look at the combo see its value from
    // before this jump.
    OnJumpJudged.Raise(posPlayer, posYPerfect, perfect, isFeverTime);
    ScoreAndPerfect(perfect, posPlayer);
}

void GameController::ScoreAndPerfect(bool isPerfect, Vec3 posPlayer) {
    if (isPerfect) {
        // Counted before the points are worked out, so the first perfect jump scores as a combo of
        // 1. An ordinary jump sets it back to 0.
        comboPerfect += 1;
        if (tileModeGameplay == kMiddle)
            GameEvents::OnPerfectMiddle.Raise({0, posPlayer.y, 0}, comboPerfect, posPlayer.x >= 0);
        else
            GameEvents::OnPerfectCombo.Raise(posPlayer, comboPerfect);
        CalculatorScore(GameRules::ComboPoints(comboPerfect));
        countPerfect += 1;
        maxCombo = std::max(maxCombo, comboPerfect);
    } else {
        comboPerfect = 0;
        CalculatorScore(Constant::scroreNormal);
    }
    // Setting the flag limits the celebration to once per run; the saved record itself is written
    // at game over.
    if (!isNewScore && scoreCurrent > scoreHighPrevious) {
        if (fxHighScore) fxHighScore->SetActive(true);
        GameSound::Current().PlaySoundFxHighScore();
        if (playermanager) playermanager->ShowUIHighScore();
        isNewScore = true;
    }
}

void GameController::SetScoreLabel(const std::string& text) {
    if (!scoreTxt) return;
    if (auto* l = scoreTxt->GetComponent<Label>()) l->SetText(text);
    else if (auto* m = scoreTxt->GetComponent<TextMesh>()) m->SetText(text);
}

void GameController::CalculatorScore(int amount) {
    scoreCurrent += amount;
    if (!scoreTxt) return;
    Transform& t = scoreTxt->transform();
    // Stops the animation of the previous points. The total has already changed and the callback
    // prints it as it is then, so quick jumps in a row still show the full sum.
    Tweens::Kill(&t);
    Tweens::Scale(t, 1.4f, 0.2f).OnComplete([this, &t] {
        SetScoreLabel(std::to_string(scoreCurrent));
        Tweens::Scale(t, 1.f, 0.2f);
    });
}

void GameController::SaveScoreGameOver() {
    // scoreHighPrevious dates from Awake, so after a revival the next death compares with the old
    // record again and saves the higher total.
    if (scoreCurrent > scoreHighPrevious) DataManager::SetInt(SaveTag::Key(SaveTag::HighScore, song().id), scoreCurrent);
    AnalyticsTracker::Instance()->TrackingEvent("Dead_Song_" + song().nameSongGetFile.substr(0, 5), "TileDead",
                                                std::to_string(nbTileCurrent));
}

void GameController::CheckStar() {
    const std::string key = SaveTag::Key(SaveTag::Star, song().id);
    const int saved = DataManager::GetInt(key, 0);
    const float y = playermanager ? playermanager->transform().position().y : 0.f;
    // The share of the track climbed, or 0 when no distance has been set. Stars are stored only
    // when they beat the saved number, so a weaker run does not lower it.
    const float progress = distanceMax != 0 ? y / distanceMax : 0.f;
    starCurrent = GameRules::StarsAtDeath(levelSongNormal, levelSongMiddle, progress);
    if (starCurrent > saved) DataManager::SetInt(key, starCurrent);
}

// ---------------------------------------------------------------------------------------------
// Boss

void GameController::GetBeatBoss() {
    listHeightBossJump.clear();
    if (bossManager) bossManager->ResetBoss();
    const int n = static_cast<int>(beatsArray.size());
    // Starts at 1 because each beat is compared with the one before it. The list takes every boss
    // beat and the first beat after each run: normal, boss, boss, normal stores the heights of
    // beats 1, 2 and 3, and only beat 1 starts a wait for the boss to appear.
    for (int j = 1; j < n; ++j) {
        if (typeBeatsArray[j] == kBoss) {
            listHeightBossJump.push_back(PerfectY(beatsArray[j]));
            // On an odd beat the boss appears at the left while its wall stands on the right, so
            // its first jump, away from its own side, leads to that wall.
            if (typeBeatsArray[j - 1] != kBoss) StartCoroutine(CheckShowBoss(j % 2 == 1, PerfectY(beatsArray[j])));
        } else if (typeBeatsArray[j - 1] == kBoss) {
            listHeightBossJump.push_back(PerfectY(beatsArray[j]));
        }
    }
}

Routine GameController::CheckShowBoss(bool isLeft, float heightSpawnBoss) {
    while (true) {
        const float y = playermanager ? playermanager->transform().position().y : 0.f;
        // Shows the boss once the character is within 10 units below its height, and holds it back
        // while the game is over.
        if (heightSpawnBoss <= y + 10.f && !isGameOver) break;
        co_await EndOfFrame();
    }
    if (!bossManager) co_return;
    // Placed before it is activated: enabling it starts its movement loop, and the direction of
    // its first jump depends on the side where it stands.
    bossManager->transform().SetPosition({isLeft ? -3.f : 3.f, heightSpawnBoss, 0});
    bossManager->gameObject().SetActive(true);
}

}  // namespace zen
