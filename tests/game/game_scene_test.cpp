// The game scene built headless on small charts: placement, fever sections, middle tiles, progress
// labels and diamonds, the boss list, the spawn throttle, chart errors and revival.
#include <algorithm>
#include <map>

#include "game/boss_manager.hpp"
#include "game/game_rules.hpp"
#include "game/tile_middle_controller.hpp"
#include "game/wall_boss.hpp"
#include "game/wall_controller.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/render/screen.hpp"
#include "presentation/sound_manager.hpp"
#include "presentation/ui_revival.hpp"
#include "tests/game/game_fixture.hpp"

namespace zen::test {
namespace {

// Gives the height a climbing character reaches at chart time `t`: lead-in and beat time add up,
// then multiply by the climbing speed. The defaults fit the first normal pass, so a beat at 2 s
// lies at (2 + 2) * 10 = 40; middle-layout tests pass 20 and get 80. Song speed is left out, so
// this holds only while it is 1.
float Y(float t, float speed = 10, float delay = 2) { return (t + delay) * speed; }

// The scene's own walls (first wall, middle side walls) stand outside the pool.
bool IsPooled(const WallController* w) {
    // The object name is the sole mark of a scene wall here. Renaming one would let it into
    // WallsByBeat, where it could take the entry of a real beat.
    const std::string& n = w->gameObject().name();
    return n != "WallFirst" && n != "WallMiddleLeft" && n != "WallMiddleRight";
}

// Walls sharing an `nbTile` overwrite each other, so the map's size counts distinct beats, not
// walls. Callers that index it with an absent beat get a null pointer inserted, not an error.
std::map<int, WallController*> WallsByBeat() {
    std::map<int, WallController*> out;
    for (auto* w : FindObjectsOfType<WallController>())
        if (IsPooled(w)) out[w->nbTile] = w;
    return out;
}

TEST_F(GameSceneTest, PlacesEachBeatTypeOnItsSide) {
    // Each beat is type, key, time. Types 0 to 4 each appear, at one-second steps, so neighbouring
    // beats lie 10 units apart.
    std::vector<Beat> chart = {{0, 0, 2}, {1, 0, 3}, {2, 0, 4}, {3, 0, 5}, {4, 1, 6}, {0, 2, 7}, {0, 0, 8}};
    WriteChart(chart);
    Load(1);
    ASSERT_TRUE(gc->chartError.empty()) << gc->chartError;
    // Pool pieces are placed by the tap, not by loading, so wall lookups have to come after it.
    Tap();
    const float px = gc->posXTileScreen;
    // 5.625 - 0.85 = 4.775, the column offset from which the expected x values below are built.
    EXPECT_NEAR(px, 11.25f / 2 - 0.85f, 1e-4);
    auto walls = WallsByBeat();
    // A wall spans from its own beat to the next, so the last of the seven beats only ends the
    // sixth wall.
    ASSERT_EQ(walls.size(), 6u);  // beats 0 .. n-2
    // The side follows the beat index, even right and odd left, whatever the type. The type shifts
    // x: type 1 puts a left wall at +px, type 2 puts a right wall at 0, and type 3 moves a left
    // wall 5 units further out, to -9.775.
    struct Expect {
        int beat;
        float x;
        bool left;
    } expected[] = {{0, px, false}, {1, px, true}, {2, 0, false}, {3, -5 - px, true}, {4, px, false}, {5, -px, true}};
    for (const auto& e : expected) {
        WallController* w = walls[e.beat];
        ASSERT_NE(w, nullptr) << e.beat;
        const Vec3 p = w->transform().position();
        EXPECT_NEAR(p.x, e.x, 1e-4) << "beat " << e.beat;
        // The foot sits half a unit below the beat's height: beat 0 at 2 s gives 40 - 0.5 = 39.5.
        EXPECT_NEAR(p.y, Y(chart[e.beat].time) - 0.5f, 1e-3) << "beat " << e.beat;
        EXPECT_EQ(w->isLeft, e.left) << "beat " << e.beat;
        EXPECT_EQ(w->gameObject().tag(), e.left ? "wallLeft" : "wallRight");
        EXPECT_FLOAT_EQ(w->transform().localEulerAngles().y, e.left ? 0.f : 180.f);
        // 10 units to the next beat plus 1.5 of margin. With the foot 0.5 below its beat, the top
        // ends 1 above the next one: 39.5 + 11.5 = 51 for beat 0.
        EXPECT_NEAR(w->solidBox->size().y, 10 + 1.5f, 1e-4);
        // The perfect height of a wall is that of the following beat, where the character should
        // leave it; beat 0's wall has 50, not 40.
        EXPECT_NEAR(w->posYPerfect, Y(chart[e.beat + 1].time), 1e-3);
        EXPECT_EQ(w->isEndTile, e.beat == 5);
        EXPECT_EQ(w->typeKeyBeat, static_cast<TypeKeyBeat>(chart[e.beat].key));
    }
    // The boss beat adds a boss wall on the other side, same height range, one unit nearer.
    auto bossWalls = FindObjectsOfType<WallBoss>();
    ASSERT_EQ(bossWalls.size(), 1u);
    EXPECT_NEAR(bossWalls[0]->transform().position().x, -px, 1e-4);
    EXPECT_NEAR(bossWalls[0]->transform().position().y, Y(6) - 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(bossWalls[0]->transform().position().z, -1);
    EXPECT_EQ(bossWalls[0]->gameObject().tag(), "wallLeft");
    // The first wall stands on the left from the start height to beat 0 plus the top margin.
    WallController* first = gc->wallFirstObj->GetComponent<WallController>();
    EXPECT_NEAR(first->transform().position().x, -px, 1e-4);
    EXPECT_NEAR(first->solidBox->size().y, Y(2) + 1, 1e-3);
    EXPECT_NEAR(first->posYPerfect, Y(2), 1e-3);
}

TEST_F(GameSceneTest, FeverSectionInTheNormalLayoutIsOneWallPair) {
    WriteChart({{0, 0, 2}, {0, 0, 3}, {5, 0, 4}, {5, 1, 5}, {5, 0, 6}, {0, 0, 7}, {0, 0, 8}, {0, 0, 9}});
    Load(1);
    Tap();
    auto walls = FindObjectsOfType<WallController>();
    std::vector<WallController*> fever;
    std::vector<int> beats;
    for (auto* w : walls) {
        if (w->isFeverWall) fever.push_back(w);
        else if (IsPooled(w)) beats.push_back(w->nbTile);
    }
    std::sort(beats.begin(), beats.end());
    // Crazy beats 2 to 4 get no walls of their own, and beat 7 is last, so it only closes beat 6's
    // wall.
    EXPECT_EQ(beats, (std::vector<int>{0, 1, 5, 6}));
    ASSERT_EQ(fever.size(), 2u);
    for (auto* w : fever) {
        EXPECT_NEAR(w->transform().position().y, Y(4), 1e-3);  // perfect height of the first crazy beat
        // From 60 to 90, so 30 units. Unlike ordinary walls, the pair has no margin at foot or
        // top.
        EXPECT_NEAR(w->solidBox->size().y, Y(7) - Y(4), 1e-3);  // up to the first beat after the section
        EXPECT_EQ(w->typeTile, TypeTile::crazy);
        EXPECT_EQ(w->typeKeyBeat, TypeKeyBeat::changeColorFever);
        // No single height applies to a fever wall; GameRules::IsPerfect accepts a jump at any
        // height during fever in this layout.
        EXPECT_FLOAT_EQ(w->posYPerfect, 0);
    }
    // Compares the two with each other, so the test does not depend on the order in which the
    // search returns them.
    EXPECT_NE(fever[0]->isLeft, fever[1]->isLeft);
    EXPECT_TRUE(WallsByBeat()[5]->isLeft);  // beat m + 1 on side (m + 1) mod 2
}

TEST_F(GameSceneTest, FeverSectionInTheMiddleLayoutIsOneTile) {
    WriteChart({{0, 0, 2}, {0, 0, 3}, {5, 0, 4}, {5, 1, 5}, {5, 0, 6}, {0, 0, 7}, {0, 0, 8}, {0, 0, 9}});
    // Load(2) selects the middle layout, which climbs at 20, hence the second argument to Y below.
    Load(2);
    Tap();
    std::vector<TileMiddleController*> fever;
    std::vector<int> beats;
    for (auto* t : FindObjectsOfType<TileMiddleController>()) {
        if (t->isTileFever) fever.push_back(t);
        else beats.push_back(t->nbTile);
    }
    std::sort(beats.begin(), beats.end());
    EXPECT_EQ(beats, (std::vector<int>{0, 1, 5, 6}));
    ASSERT_EQ(fever.size(), 1u);
    EXPECT_NEAR(fever[0]->transform().position().y, Y(4, 20), 1e-3);
    // 160 - 120 = 40 units. The tile stops at the last crazy beat, whereas the wall pair of the
    // normal layout reaches on to the beat after it.
    EXPECT_NEAR(fever[0]->solidBox->size().y, Y(6, 20) - Y(4, 20), 1e-3);  // to the last crazy beat
    EXPECT_EQ(fever[0]->typeKeyBeat, TypeKeyBeat::changeColorFever);
    EXPECT_EQ(fever[0]->gameObject().tag(), "tileMiddleFever");
}

TEST_F(GameSceneTest, MiddleTilesCloserThan4Point7AreDropped) {
    // Perfect heights 80, 84, 88, 92, 96, 100 (middle speed 20): every other one is too close.
    WriteChart({{0, 0, 2.0f}, {0, 0, 2.2f}, {0, 0, 2.4f}, {0, 0, 2.6f}, {0, 0, 2.8f}, {0, 0, 3.0f}, {0, 0, 3.2f}});
    Load(2);
    Tap();
    std::vector<float> heights;
    // A middle tile's perfect height is that of its own beat, not of the next one as with walls.
    for (auto* t : FindObjectsOfType<TileMiddleController>()) heights.push_back(t->posYPerfect);
    std::sort(heights.begin(), heights.end());
    ASSERT_EQ(heights.size(), 3u);
    EXPECT_NEAR(heights[0], 80, 1e-3);
    EXPECT_NEAR(heights[1], 88, 1e-3);
    EXPECT_NEAR(heights[2], 96, 1e-3);
}

TEST_F(GameSceneTest, ProgressLabelsAndTwoDiamondsPerPass) {
    WriteChart(Plain(12));  // n - 2 = 10: labels on beats 2, 4, 6, 8, 10
    Load(1);
    Tap();
    std::map<int, int> labels;
    // Walls without a label, or with a hidden one, are skipped, so the map holds just the labels a
    // player can see.
    for (auto [beat, w] : WallsByBeat())
        if (w->percentTM && w->percentTM->gameObject().activeSelf()) labels[beat] = w->percentCurrent;
    EXPECT_EQ(labels, (std::map<int, int>{{2, 20}, {4, 40}, {6, 60}, {8, 80}, {10, 100}}));
    std::vector<float> diamonds;
    for (const auto& o : Engine::Get().objects())
        if (o->CompareTag("Point") && o->activeInHierarchy()) diamonds.push_back(o->transform().position().y);
    std::sort(diamonds.begin(), diamonds.end());
    ASSERT_EQ(diamonds.size(), 2u);
    // Beat 4 is at 6 s and beat 8 at 10 s, so the diamonds lie at 79.5 and 119.5.
    EXPECT_NEAR(diamonds[0], Y(6) - 0.5f, 1e-3);  // at the bottoms of the 40 % and 80 % walls
    EXPECT_NEAR(diamonds[1], Y(10) - 0.5f, 1e-3);
    // The counter already holds the step after the last label: 100 + 20.
    EXPECT_EQ(gc->currentPercentComplete, 120);
}

TEST_F(GameSceneTest, BossSectionListsItsJumpHeights) {
    std::vector<Beat> chart = Plain(16);
    chart[10].type = 4;
    chart[11].type = 4;
    WriteChart(chart);
    Load(1);
    Tap();
    // Two boss beats give three heights, since the beat that ends the section counts too: 140, 150
    // and 160 for beats 10 to 12.
    ASSERT_EQ(gc->listHeightBossJump.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(gc->listHeightBossJump[k], Y(chart[10 + k].time), 1e-3);
    BossManager* boss = GameSceneBuilder::Current().bossManager;
    EXPECT_FALSE(boss->gameObject().activeSelf());
    // The show routine puts the boss 3 units right of centre once the character is 10 units below.
    gc->playermanager->transform().SetPosition({-3, Y(chart[10].time) - 9.5f, 0});
    Frames(1);
    EXPECT_TRUE(boss->gameObject().activeSelf());
    EXPECT_NEAR(boss->transform().position().x, 3, 0.5f);
}

TEST_F(GameSceneTest, SpawnLoopKeepsAtMost31PiecesWhateverTheChart) {
    std::vector<Beat> chart = Plain(200, 0.5f);
    for (int i = 40; i < 60; i += 4) chart[i].type = 4;  // boss beats place two pieces
    chart[80].type = chart[81].type = 5;                // and a fever pair
    WriteChart(chart);
    Load(1);
    // Taken before the tap as the baseline that emptying the pool must restore at the end.
    const int sceneWalls = GameController::countObjectActive;
    EXPECT_EQ(sceneWalls, 1);  // the first wall counts too
    Tap();
    // The limit includes the first wall, which leaves room for 30 pieces from the pool.
    EXPECT_EQ(GameController::countObjectActive, 31);
    const int placed = gc->countSpawn;
    // Pieces that return to the pool free room for the next ones.
    Pool& pool = PoolManager::Get("Pool");
    auto walls = WallsByBeat();
    // The map is ordered by beat, so this returns the lowest wall, and the spawn loop can fill the
    // freed place within the next two frames.
    pool.Despawn(&walls.begin()->second->gameObject());
    Frames(2);
    EXPECT_GT(gc->countSpawn, placed);
    EXPECT_LE(GameController::maxCountObjectActive, 31);
    // Emptying the pool must leave the first wall counted, as it does not belong to the pool.
    pool.DespawnAll();
    EXPECT_EQ(GameController::countObjectActive, sceneWalls);
}

TEST_F(GameSceneTest, ChartThatCannotStartARunIsReported) {
    struct Case {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"index\ttype\tkey\ttime\n0\t0\t0\t2.0", "at least two"},
        {"index\ttype\tkey\ttime\n0\t0\t0\t2.0\n1\t0\tx\t3.0", "line 3"},
    };
    for (const auto& c : cases) {
        {
            // The enclosing block closes the stream, which flushes the text to disk before Load
            // reads it.
            std::ofstream f(dir / "Beats" / "testsong.txt", std::ios::binary);
            f << c.text;
        }
        LogCapture log;
        Load(1);
        EXPECT_NE(gc->chartError.find("testsong"), std::string::npos) << gc->chartError;
        EXPECT_NE(gc->chartError.find(c.mentions), std::string::npos) << gc->chartError;
        EXPECT_NE(GameManager::Instance()->stageScreen, StageScreen::tapToStart);
        Tap();
        EXPECT_FALSE(gc->isPlaying);
        // Not even the first wall is counted, whereas a valid chart has a count of 1 before the
        // tap.
        EXPECT_EQ(GameController::countObjectActive, 0);
    }
}

TEST_F(GameSceneTest, MissingCharacterFallsBackToTheFirst) {
    WriteChart(Plain(4));
    // The choice must be saved, and the log capture started, before Load, which picks the
    // character and reports the missing one.
    PlayerPrefs::SetInt(SaveTag::PlayerUsed, 42);
    LogCapture log;
    Load(1);
    ASSERT_NE(gc->playermanager, nullptr);
    EXPECT_TRUE(log.Contains("Player_42"));
}

TEST_F(GameSceneTest, RevivalContinuesTheSpawnLoopAndTheMusic) {
    WriteChart(Plain(120, 0.5f));
    ShowRewardedVideoScript::SetAvailabilityOverride(true);
    Load(1);
    // 80 seconds of mono sound at 48000 samples per second, long enough for the music to be still
    // running at the death and after the revival.
    std::vector<float> samples(48000 * 80, 0.1f);
    SoundManager::Instance()->AddClipToMusicChannel(AudioClip::FromSamples("song", 48000, 1, std::move(samples)));
    Tap();
    // Played, not set: beat 0's wall does not arm the revival, beat 1's wall does.
    AutoPlayer perfect;
    PlayerManager* pm = gc->playermanager;
    // Yields a wall only while the character rests on it: null in mid-jump, on the first wall, or
    // on an object without a WallController. The first wall is left out so that its `nbTile`
    // cannot pass for a beat's.
    auto standingOn = [&]() -> const WallController* {
        const WallController* w = pm->wallCurrentObj ? pm->wallCurrentObj->GetComponent<WallController>() : nullptr;
        return w && &w->gameObject() != gc->wallFirstObj && !pm->isJumping ? w : nullptr;
    };
    ASSERT_GT(PlayUntil(perfect, [&] { return standingOn() && standingOn()->nbTile == 0; }), 0);
    EXPECT_FALSE(gc->isNotTileFirst);
    ASSERT_GT(PlayUntil(perfect, [&] { return standingOn() && standingOn()->nbTile == 1; }), 0);
    EXPECT_TRUE(gc->isNotTileFirst);
    ASSERT_TRUE(SoundManager::Instance()->musicChannel->isPlaying());
    // The spawn count and song time are noted before the death; the checks after the revival
    // compare against them to tell continuing from restarting.
    const int placed = gc->countSpawn;
    const double songAtDeath = SoundManager::Instance()->musicChannel->time();
    gc->LauchGameOver(ReasonDead::normal);
    EXPECT_TRUE(gc->isGameOver);
    EXPECT_FALSE(SoundManager::Instance()->musicChannel->isPlaying());  // paused, not faded
    Frames(60 * 2);
    ASSERT_NE(gc->uiRevivalObj, nullptr);
    ASSERT_TRUE(gc->uiRevivalObj->activeSelf());
    // The video was watched: the panel revives the character and closes.
    gc->uiRevivalObj->GetComponent<UIRevival>()->ViewVideoAdsSuccess();
    // 3.5 seconds for the revival, then 5 frames of play. The music should therefore have moved on
    // by only 5 / 60 s, about 0.083, from where it was paused.
    Frames(60 * 3.5 + 5);
    EXPECT_FALSE(gc->isGameOver);
    EXPECT_TRUE(gc->isPlaying);
    EXPECT_TRUE(SoundManager::Instance()->musicChannel->isPlaying());
    EXPECT_NEAR(SoundManager::Instance()->musicChannel->time(), songAtDeath + 5 / 60.0, 0.1);
    EXPECT_GE(gc->countSpawn, placed);  // not restarted from beat 0
    EXPECT_FALSE(gc->playermanager->isGameOver);
}

}  // namespace
}  // namespace zen::test

namespace zen::test {
namespace {

TEST_F(GameSceneTest, QualityPreferenceSetsTheRenderScale) {
    WriteChart(Plain(4));
    struct Case {
        int quality;
        // Quality 5 has no scale of its own and falls back to full resolution. Running it second
        // also shows that a new load replaces the 0.5 set before.
        float scale;
    } cases[] = {{1, 0.5f}, {5, 1.f}};
    for (const auto& c : cases) {
        PlayerPrefs::SetInt(SaveTag::QuanlityGamePlay, c.quality);
        Load(1);
        EXPECT_FLOAT_EQ(gc->renderScale, c.scale);
        EXPECT_NEAR(Screen::renderScale(), c.scale, 1e-3);
    }
}

TEST_F(GameSceneTest, NextPassInTheNormalModeKeepsClimbing) {
    WriteChart(Plain(40));
    Load(1);
    Tap();
    // Half a second of climbing makes the current height differ from zero, so a pass wrongly laid
    // out from the origin would fail the height checks below.
    Frames(30);
    const float y = gc->playermanager->transform().position().y;
    gc->ChangeModeGamePlay();
    // This and the next three values are the first step of the "normal" sequence in the GameRules
    // tests: counter 1 to 2, speed 10 + 5, song rate 1.3, delay 2 to 3.
    EXPECT_EQ(GameController::levelSongNormal, 2);
    EXPECT_FLOAT_EQ(gc->speedPlayerModeNormal, 15);
    EXPECT_NEAR(gc->speedSong, 1.3f, 1e-5);
    EXPECT_FLOAT_EQ(gc->timeDelay, 3);
    EXPECT_NEAR(gc->heightPlayer, y, 1e-3);
    EXPECT_FLOAT_EQ(gc->playermanager->speedPlayer, 15);
    // Only the climbing part of the velocity grows; the sideways speed stays 10.
    EXPECT_EQ(gc->playermanager->veclocityLeft, (Vec2{-10, 15}));
    // The first wall and the new pass's walls stand above the current height.
    EXPECT_NEAR(gc->wallFirstObj->transform().position().y, y, 1e-3);
    // Beat 38, the last but one, is at 40 s. Adding the delay of 3 and dividing by the song rate
    // gives 15 * 43 / 1.3, about 496.15 units above the height where the pass began.
    EXPECT_NEAR(gc->distanceMax, 15 * (2 + 38 + 3) / 1.3f + y, 1e-2);
}

TEST_F(GameSceneTest, NextPassInTheModeBothSwitchesLayoutBehindTheBlackPanel) {
    WriteChart(Plain(40));
    Load(0);
    Tap();
    Frames(30);
    // Set by hand, because 30 frames come nowhere near the end of a 40-beat chart.
    gc->playermanager->isEndSong = true;
    gc->ChangeModeGamePlay();
    EXPECT_TRUE(gc->blackPanelCG->activeSelf());
    // The layout must not change yet, as the panel is not black and the swap would be seen.
    EXPECT_EQ(gc->tileModeGameplay, TileModeGameplay::normal);
    // The wait and the fade take 60 frames together; two more let the switch itself run.
    Frames(62);  // 0.5 s wait + 0.5 s fade to black
    EXPECT_EQ(gc->tileModeGameplay, TileModeGameplay::middle);
    // The middle layout's first pass raises its counter from 0 to 1 and lengthens the delay, but
    // leaves the song rate at 1, as in the first step of the "both" sequence.
    EXPECT_EQ(GameController::levelSongMiddle, 1);
    EXPECT_FLOAT_EQ(gc->timeDelay, 3);
    EXPECT_FLOAT_EQ(gc->speedSong, 1);
    EXPECT_TRUE(gc->middleObj->activeSelf());
    EXPECT_FALSE(gc->normalObj->activeSelf());
    EXPECT_LT(gc->playermanager->transform().position().y, 2.f);  // restarted from the origin
    Frames(60);
    EXPECT_FALSE(gc->blackPanelCG->activeSelf());
}

}  // namespace
}  // namespace zen::test
