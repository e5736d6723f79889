#pragma once
// The one controller of the game scene: reads the chart, lays the track out beat by beat, starts
// the run and the delayed music, judges and scores jumps, ends the run, revives the character and
// turns the end of the chart into the next, faster pass.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/enumerations.hpp"
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/math.hpp"

namespace zen {

class GameObject;
class PlayerManager;
class BossManager;
class TrackPalette;
class FadeGroup;
class Label;
class SongRecord;

class GameController : public Component {
public:
    // --- shared by every instance ---
    /// Walls, middle tiles and boss walls currently active; the spawn loop throttles on it.
    static inline int countObjectActive = 0;
    static inline int levelSongNormal = 0;
    static inline int levelSongMiddle = 0;
    static inline Event<> OnGameStarted;
    static inline Event<> OnGameEnded;
    /// Every judged jump or tile contact: position, perfect height, perfect, fever.
    static inline Event<Vec3, float, bool, bool> OnJumpJudged;

    // --- instance fields (declaration order of the design) ---
    TileModeGameplay tileModeGameplay = TileModeGameplay::normal;
    int starCurrent = 1;
    GameObject* normalObj = nullptr;
    GameObject* middleObj = nullptr;
    GameObject* wallLeftModeMiddleTf = nullptr;
    GameObject* wallRightModeMiddleTf = nullptr;
    int nbTileCurrent = 0;
    bool isGameOver = false;
    GameObject* wallDeadLeftObj = nullptr;
    GameObject* wallDeadRightObj = nullptr;
    bool isPlaying = false;
    PlayerManager* playermanager = nullptr;
    TrackPalette* changeColorManager = nullptr;
    BossManager* bossManager = nullptr;
    std::vector<float> listHeightBossJump;
    GameObject* tapTutorialCg = nullptr;  // fade group object
    std::string wallTemplate = "Prefabs/Track/Wall";
    std::string wallRockTemplate = "Prefabs/Track/WallFever";
    std::string tileMiddleTemplate = "Prefabs/Track/TileMiddle";
    std::string tileMiddleFeverTemplate = "Prefabs/Track/TileMiddleFever";
    std::string diamondTemplate = "Prefabs/Track/Diamond";
    std::string wallBossTemplate = "Prefabs/Track/WallBoss";
    GameObject* fxHighScore = nullptr;
    GameObject* wallFirstObj = nullptr;
    int typeSetColor = 0;
    bool isNotTileFirst = false;
    int scoreCurrent = 0;
    GameObject* scoreTxt = nullptr;  // object with a Label or TextMesh
    int comboPerfect = 0;
    float timeDelay = 2;   // seconds
    float speedSong = 1;
    std::vector<float> beatsArray;
    std::vector<TypeTile> typeBeatsArray;
    std::vector<TypeKeyBeat> typeKeysArray;
    float posXTileScreen = 0;  // world units
    float PosXTileOffset = -0.85f;
    float tileWidthSprite = 2;
    float tileWidthCollider = 1.7f;
    float tileWidthMiddleSprite = 1;
    int countSpawn = 0;
    int percentShowComplete = 20;
    int currentPercentComplete = 0;
    float heightPlayer = 0;  // world units
    bool isHasVideoAds = false;
    GameObject* uiRevivalObj = nullptr;
    GameObject* countdownRevivalObj = nullptr;
    /// Seconds between a revival and the run going on (countdownRevivalObj shows them).
    static constexpr float kRevivalResumeSeconds = 3.5f;
    GameObject* uiGameOverObj = nullptr;
    GameObject* wallRevivalObj = nullptr;
    int countPerfect = 0;
    int maxCombo = 0;
    bool isNewScore = false;
    int scoreHighPrevious = 0;
    GameObject* missTileObj = nullptr;
    GameObject* tileMiddleDeadObj = nullptr;
    float speedPlayerModeNormal = 0;  // units per second
    float speedPlayerModeMiddle = 0;
    GameObject* blackPanelCG = nullptr;  // fade group object
    int nbStartTileFever = 0;
    int nbEndTileFever = 0;
    GameObject* mainObjectCameraFollow = nullptr;
    float distanceMax = 0;  // world units
    bool isAutoJump = false;
    std::vector<float> listHeightTutorialMode1;
    std::vector<float> listHeightTutorialMode2;
    float heightTileMiddleBefore = 0;

    // --- scene values the design leaves to the scene ---
    /// Orthographic half-height and aspect used when no camera is found.
    float cameraHalfHeightDefault = 10.f;
    float cameraAspectDefault = 1080.f / 1920.f;
    /// Render scale chosen at creation from the quality preference.
    float renderScale = 1.f;
    /// Empty while the chart read; the reason otherwise (no run can start).
    std::string chartError;
    /// Reason of the last death; none while the character has not died.
    std::optional<ReasonDead> reasonDeadLast;

    // --- operations ---
    void ChangeModeGamePlay();
    void PlayerJump(Vec3 posPlayer, float posYPerfect, bool isFeverTime);
    void LauchGameOver(ReasonDead reasonDead);
    void RevivalPlayer();
    void EndtutorialReadyGo();
    void TileDeadMiddleMoveIn();
    void AddStepTutorialMode1(float height);
    void AddStepTutorialMode2(float height);

    void StartGame();
    void GameStartEd();
    void GameEndEd();
    void SetupModeGameplay();
    /// Shows the scenery of the current layout (normal: its root and the first wall; middle: its
    /// root with the side walls) and hides the other's.
    void ShowLayoutScenery();
    void NewModeStart();
    bool RealFileBeat();

    // Track layout.
    void SetupWallFirst();
    void SetupWall(int isLeft, bool isEndTile, TypeKeyBeat typeKeyBeat);
    void SetupWallBoss(int isLeft);
    void SetupFeverModeNormal(int nbStart, int nbEnd);
    void SetupTileMiddle(bool isEndTile, TypeKeyBeat typeKeyBeat);
    void SetupFeverModeMiddle(int nbStart, int nbEnd);
    void SpawnDiamond(float posY);
    /// Places beat `countSpawn` for the current layout (one step of the spawn loop).
    void SpawnBeat();
    /// Walls and tiles that placing beat i adds to the track (0, 1 or 2).
    int PiecesForBeat(int i) const;

    // Scoring.
    void ScoreAndPerfect(bool isPerfect, Vec3 posPlayer);
    void CalculatorScore(int amount);
    void SaveScoreGameOver();
    void CheckStar();

    // Boss.
    void GetBeatBoss();
    Routine CheckShowBoss(bool isLeft, float heightSpawnBoss);

    /// The current song, or a default record when the library has none.
    const SongRecord& song() const;
    /// Y (normal) or Ym (middle) of chart time t for the current layout.
    float BeatY(float t) const;
    /// Song (clip) time at which the climb of this pass reaches height y: the inverse of BeatY.
    float SongTimeAtHeight(float y) const;
    float PerfectY(float t) const;
    float ClimbSpeed() const;
    /// Screen width in world units, from the camera at creation.
    float screenWidthWorld() const { return screenWidthWorld_; }
    /// Game time at which the current pass began (scaled seconds).
    double passStartTime() const { return passStartTime_; }
    /// Largest number of pieces on the track seen so far.
    static inline int maxCountObjectActive = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    Routine PlayMusicAfterTimeDelay();
    Routine Spawner();
    Routine LoadUIEndGame();
    Routine CountDownRevival();
    void SetupWallRevive(float h);
    void SetScreenResolution();
    void CreatePlayer();
    void GetSpeedPlayer();
    void ShowProgress(int i, float posY, GameObject* piece, bool isWall);
    GameObject* SpawnPiece(const std::string& path, Vec3 pos);
    void SetScoreLabel(const std::string& text);

    EventToken startedToken_ = 0;
    EventToken endedToken_ = 0;
    float screenWidthWorld_ = 0;
    double passStartTime_ = 0;
    RoutineHandle musicRoutine_{};
    bool musicStarted_ = false;  // this pass's song has begun (its start delay is over)
    RoutineHandle spawnRoutine_{};
};

}  // namespace zen
