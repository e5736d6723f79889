// How a run ends and what it leaves behind: the saves and the death report over a store that may
// already hold better values, the combo at death, the tutorial's freeze heights, and colour changes
// that a piece in the middle of a cross-fade (or a touched tile) skips.
#include <memory>

#include "data/save_tag.hpp"
#include "game/tile_middle_controller.hpp"
#include "game/wall_controller.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "services/analytics/analytics_client.hpp"
#include "services/analytics/analytics_tracker.hpp"
#include "tests/game/game_fixture.hpp"

namespace zen::test {
namespace {

// Three perfect jumps (2 + 2 + 4 points, combo 3), then no more taps: the character climbs past
// its wall and dies. The results panel then saves the all-time bests.
TEST_F(GameSceneTest, DeathSavesOnlyBetterValues) {
    struct Case {
        const char* what;
        int storedHigh, storedStar, storedBestScore, storedBestCombo;
        bool keepsStored;
    } cases[] = {
        {"empty store", 0, 0, 0, 0, false},
        {"store holding better values", 500, 5, 900, 50, true},
    };
    WriteChart(Plain(12));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::OpenInMemory();
        if (c.storedHigh) PlayerPrefs::SetInt(SaveTag::Key(SaveTag::HighScore, song.id), c.storedHigh);
        if (c.storedStar) PlayerPrefs::SetInt(SaveTag::Key(SaveTag::Star, song.id), c.storedStar);
        if (c.storedBestScore) PlayerPrefs::SetInt(SaveTag::ScoreCurrent, c.storedBestScore);
        if (c.storedBestCombo) PlayerPrefs::SetInt(SaveTag::ComboPerfectCurrent, c.storedBestCombo);
        AnalyticsTracker::SetClient(std::make_unique<LocalAnalyticsClient>((dir / "analytics.jsonl").string()));
        Load(1);
        Tap();
        AutoPlayer perfect;
        ASSERT_GT(PlayUntil(perfect, [&] { return gc->countPerfect == 3; }), 0);
        ASSERT_EQ(gc->comboPerfect, 3);
        ASSERT_GT(FramesUntil([&] { return gc->isGameOver; }), 0);
        EXPECT_EQ(gc->comboPerfect, 0);
        EXPECT_EQ(gc->maxCombo, 3);
        EXPECT_EQ(gc->scoreCurrent, 8);
        ASSERT_GT(FramesUntil([&] { return gc->uiGameOverObj->activeInHierarchy(); }), 0);
        Frames(2);

        const int high = PlayerPrefs::GetInt(SaveTag::Key(SaveTag::HighScore, song.id), 0);
        const int star = PlayerPrefs::GetInt(SaveTag::Key(SaveTag::Star, song.id), 0);
        EXPECT_EQ(high, c.keepsStored ? c.storedHigh : 8);
        EXPECT_EQ(star, c.keepsStored ? c.storedStar : gc->starCurrent);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveTag::ScoreCurrent, 0), c.keepsStored ? c.storedBestScore : 8);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveTag::ComboPerfectCurrent, 0), c.keepsStored ? c.storedBestCombo : 3);

        // One death report, named after the first five letters of the song's file name.
        const auto& sent = AnalyticsTracker::Client().sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].name, "Dead_Song_tests");
        EXPECT_EQ(sent[0].params.at("TileDead"), std::to_string(gc->nbTileCurrent));
        AnalyticsTracker::Client().ClearSent();
    }
    AnalyticsTracker::SetClient(std::make_unique<LocalAnalyticsClient>());
}

// The first three pause heights are the perfect heights of the first wall and beats 1 and 2
// (40, 50, 60 at 10 units per second); each freeze comes 0.3 below its height.
TEST_F(GameSceneTest, TutorialFreezesJustBelowEachPauseHeight) {
    WriteChart(Plain(8));
    Load(1, false);
    Tap();
    PlayerManager* pm = gc->playermanager;
    ASSERT_EQ(gc->listHeightTutorialMode1.size(), 4u);
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        const float h = gc->listHeightTutorialMode1[static_cast<std::size_t>(step)];
        ASSERT_GT(FramesUntil([] { return Time::timeScale() == 0; }), 0);
        const float y = pm->transform().position().y;
        EXPECT_GE(y, h - 0.3f - 1e-3f);
        EXPECT_LT(y, h - 0.3f + 10 * kDt + 1e-3f);
        EXPECT_TRUE(pm->isAllowTapStepTutorial);
        Tap();
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_TRUE(pm->isJumping);
    }
    EXPECT_TRUE(PlayerPrefs::GetInt(SaveTag::IsCompleteTutorialMode1, 0) == 1);
}

TEST_F(GameSceneTest, ColourChangesSkipPiecesThatAreCrossFadingOrTouched) {
    WriteChart(Plain(8));
    // A wall cross-fading to the set of index 0 keeps that fade when the next change comes.
    Load(1);
    Tap();
    WallController* wall = nullptr;
    for (auto* w : FindObjectsOfType<WallController>())
        if (&w->gameObject() != gc->wallFirstObj) wall = w;
    ASSERT_NE(wall, nullptr);
    wall->ChangeColor(0);
    ASSERT_TRUE(wall->isChangingColor);
    EXPECT_EQ(wall->spriteRenderer2->sortingOrder(), -1);
    wall->ChangeColor(1);
    EXPECT_EQ(wall->spriteRenderer2->sortingOrder(), -1);
    EXPECT_EQ(wall->spriteRenderer1->sortingOrder(), -2);

    // Middle tiles: the same for a fading tile; a touched tile keeps its colours.
    Load(2);
    Tap();
    auto tiles = FindObjectsOfType<TileMiddleController>();
    ASSERT_GE(tiles.size(), 2u);
    TileMiddleController* fading = tiles[0];
    fading->ChangeColor(0);
    ASSERT_TRUE(fading->isChangingColor);
    fading->ChangeColor(1);
    EXPECT_EQ(fading->bgOn2SR->sortingOrder(), 1);
    EXPECT_EQ(fading->bgOn1SR->sortingOrder(), 0);
    TileMiddleController* touched = tiles[1];
    touched->HitTitle();
    touched->ChangeColor(0);
    EXPECT_FALSE(touched->isChangingColor);
}

}  // namespace
}  // namespace zen::test
