/*
 * Drives the revival and results panels frame by frame in a small hand-built scene and checks
 * their texts, visibility, saved bests, sounds and analytics. A test first writes the run's
 * outcome into the controller and then activates a panel, because activation is what starts the
 * countdown or count-up and stores the bests. Waits are counted in frames of 1/60 s and chosen to
 * end just before or just after the moment under test, so a changed duration in a panel needs
 * changed counts here.
 */
#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "game/game_controller.hpp"
#include "platform/render/render_backend.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/render/animator.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/rect_transform.hpp"
#include "presentation/game_over_manager.hpp"
#include "presentation/game_panels.hpp"
#include "presentation/sound_manager.hpp"
#include "presentation/ui_revival.hpp"
#include "presentation/utilities.hpp"
#include "platform/ui/ui_builder.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/button.hpp"
#include "data/song_manager.hpp"
#include "services/analytics/analytics_tracker.hpp"
#include "services/leaderboards/games_service.hpp"
#include "services/leaderboards/games_service_manager.hpp"
#include "services/leaderboards/leaderboard_screen.hpp"
#include "services/leaderboards/local_games_service.hpp"
#include "presentation_fixture.hpp"

namespace zen::test {

class Panels : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        auto* o = GameObject::Create("Controller");
        // The object is switched off before the controller is added: the tests use the controller
        // as a holder of run values and references, not to play a game.
        o->SetActive(false);
        gc = o->AddComponent<GameController>();
        canvas = &UiBuilder::CreateCanvas("Canvas")->gameObject();
        sound = GameObject::Create("Sound")->AddComponent<SoundManager>();
        results = BuildResultsPanel(canvas, &gm);
        // The results read the run through this link, and the next one lets an expired revival
        // offer find the panel to open, so both are made before a test activates anything.
        gm->gameController = gc;
        gc->uiGameOverObj = results;
    }
    GameController* gc = nullptr;
    GameObject* canvas = nullptr;
    GameObject* results = nullptr;
    GameOverManager* gm = nullptr;
    SoundManager* sound = nullptr;
};

// The list starts with the text present right after activation, so "3" has to be there before the
// first step; after that it grows only when the text changes.
TEST_F(Panels, RevivalCountsThreeTwoOneZeroThenOpensResultsAndFadesMusicIn) {
    UIRevival* revival = nullptr;
    GameObject* panel = BuildRevivalPanel(canvas, &revival);
    revival->gameController = gc;
    sound->SetVolume(0.7f);
    panel->SetActive(true);
    std::vector<std::string> shown{revival->countDownTimeTxt->text()};
    for (int f = 0; f < 200; ++f) {
        engine->Step(kDt);
        if (revival->countDownTimeTxt->text() != shown.back()) {
            shown.push_back(revival->countDownTimeTxt->text());
            // Step f ends at (f + 1) / 60 s, so "0" is due at f = 179, give or take one frame.
            if (shown.back() == "0") EXPECT_NEAR((f + 1) * kDt, 3.f, 1.5f * kDt);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_TRUE(results->activeSelf());
    EXPECT_FALSE(panel->activeSelf());  // faded out beneath the results, not showing through them
    // The volume was set to 0.7, so this low bound holds only if the expiry pulled the music down
    // to begin its fade; 200 frames end about 0.33 s after the zero.
    EXPECT_LE(sound->volume(), 0.2f + kDt / 2 + 1e-4f);
}

// The panel is hidden by frame 83, about 1.4 s in, while "2" shows. The 200 frames that follow
// would carry a live countdown past zero and open the results.
TEST_F(Panels, RevivalStopsCountingWhenHidden) {
    UIRevival* revival = nullptr;
    GameObject* panel = BuildRevivalPanel(canvas, &revival);
    panel->SetActive(true);
    Frames(70);
    Utilities::FadeOutPanel(panel, 0.2f);
    Frames(13);
    EXPECT_FALSE(panel->activeSelf());
    Frames(200);
    EXPECT_FALSE(results->activeSelf());
    EXPECT_EQ(revival->countDownTimeTxt->text(), "2");
}

TEST_F(Panels, CountUpTimingAndTicks) {
    // Nothing for 0.5 s; then about 50 frames of counting (none for 0), ticking after 0.06, 0.18,
    // 0.36 and 0.60 s of counting.
    const struct {
        int score;
        const char* midText;  // 25 steps in
        const char* finalText;
        int ticks;
    } cases[] = {{0, "0", "0", 0}, {1, "1", "1", 4}, {123456, "61,728", "123,456", 4}};
    for (const auto& c : cases) {
        // One panel serves all the cases, so ticks and text are reset by hand, and hiding it at
        // the end of the loop lets the next activation start a new count-up.
        gc->scoreCurrent = c.score;
        gm->ticksPlayed = 0;
        gm->scoreTxt->SetText("");
        results->SetActive(true);
        Frames(29);
        EXPECT_EQ(gm->scoreTxt->text(), "") << c.score;
        // Counting step k lands on frame 29 + k: frame 54 is step 25 of 50, where 123,456 reads
        // 61,728, and frame 78 is step 49.
        Frames(25);
        EXPECT_EQ(gm->scoreTxt->text(), c.midText) << c.score;
        Frames(24);
        // Scores 0 and 1 already show their final text at the halfway step, so they cannot be
        // caught one step short.
        if (c.score > 1) EXPECT_NE(gm->scoreTxt->text(), c.finalText);  // one step short
        Frames(4);
        EXPECT_EQ(gm->scoreTxt->text(), c.finalText) << c.score;
        EXPECT_EQ(gm->ticksPlayed, c.ticks) << c.score;
        results->SetActive(false);
    }
}

TEST_F(Panels, NewBestShowsBadgeAfterCountUpAndBestsNeverDecrease) {
    // The stored score of 500 is below this run's 800 and the stored combo of 9 above its 4, so
    // one opening covers both a best that rises and one that must stay.
    DataManager::SetInt(SaveTag::ScoreCurrent, 500);
    DataManager::SetInt(SaveTag::ComboPerfectCurrent, 9);
    gc->scoreCurrent = 800;
    gc->maxCombo = 4;
    gc->isNewScore = true;
    results->SetActive(true);
    EXPECT_EQ(gm->highScorePreviousTxt->text(), "800");
    EXPECT_FALSE(gm->newScoreObj->activeSelf());
    EXPECT_FLOAT_EQ(gm->infoCG->alpha(), 0);
    EXPECT_EQ(DataManager::GetInt(SaveTag::ScoreCurrent, 0), 800);
    EXPECT_EQ(DataManager::GetInt(SaveTag::ComboPerfectCurrent, 0), 9);
    FramesUntil([&] { return gm->scoreTxt->text() == "800"; });
    // The badge is checked one frame after the final number appears, not on the same frame.
    Frames(1);
    EXPECT_TRUE(gm->newScoreObj->activeSelf());
    Frames(62);
    EXPECT_NEAR(gm->infoCG->alpha(), 1, 1e-3);
    EXPECT_GT(gm->animatorStar->transform().GetChild(1)->localScale().x, 0.5f);  // first star filled
    EXPECT_EQ(gm->animatorStar->transform().GetChild(3)->localScale().x, 0.f);   // one star only
}

TEST_F(Panels, BackKeyActsAsHomeAndTheBoardButtonSubmitsAfterSignIn) {
    struct Recording : AnalyticsClient {
        void LogEvent(const AnalyticsEvent& e) override { sent_.push_back(e); }
    };
    AnalyticsTracker::SetClient(std::make_unique<Recording>());
    auto names = [] {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsTracker::Client().sent()) out.push_back(e.name);
        return out;
    };
    auto* songs = SongManager::Instance();
    SongRecord song;
    song.nameSongGetFile = "hyperdrive";
    song.idLeaderboard = "board_hyperdrive";
    songs->listSongsData.push_back(song);
    // The address is taken after the push, so it points at the list's own record and not at the
    // local one.
    songs->songDataCurrent = &songs->listSongsData.back();
    gc->scoreCurrent = 321;
    results->SetActive(true);
    Frames(2);
    Input::InjectKey(KeyCode::Escape);
    // The step is bracketed by hand: BeginFrame brings the injected key into this frame's input,
    // and Reset drops it so that later frames do not see the press again.
    Input::BeginFrame();
    Frames(1);
    Input::Reset();
    EXPECT_EQ(names(), (std::vector<std::string>{"HomeBtnGameOver"}));
    EXPECT_EQ(sound->fxChannels[0]->clip(), sound->audioList[int(AUDIOLIST::btn_tap)]);  // the home press effect
    // Signed out when the panel opened: nothing went to the board until the board button signs in.
    auto* games = GamesServiceManager::Instance();
    LocalGamesService* local = GamesService::Local();
    EXPECT_EQ(local->store().Count("board_hyperdrive"), 0);
    // The answer is queued before the press, because sign-in, score submission and the opened
    // board are all checked right after Invoke, with no frame in between.
    local->AnswerNextSignIn(true);
    gm->leaderboardBtn->Invoke();
    EXPECT_TRUE(games->isAuthenticated());
    const auto mine = local->store().EntryOf("board_hyperdrive", local->playerName());
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->score, 321);
    ASSERT_NE(local->leaderboardScreen(), nullptr);
    EXPECT_EQ(local->leaderboardScreen()->board(), "board_hyperdrive");
    EXPECT_EQ(names().back(), "LeaderboardBtnGameOver");
}

TEST_F(Panels, PanelFadesAndButtonBounce) {
    GameObject* p = UiBuilder::CreatePanel("P", canvas);
    auto* fg = p->AddComponent<FadeGroup>();
    p->SetActive(false);
    Utilities::FadeInPanel(p, 0.2f);
    EXPECT_TRUE(p->activeSelf());
    EXPECT_FLOAT_EQ(fg->alpha(), 0);
    Frames(6);
    EXPECT_GT(fg->alpha(), 0.3f);
    EXPECT_LT(fg->alpha(), 1);
    Frames(7);
    EXPECT_NEAR(fg->alpha(), 1, 1e-4);
    bool done = false;
    Utilities::FadeOutPanel(p, 0.2f, 0.5f, [&] { done = true; });
    // The delay of 0.5 s is 30 frames and the fade of 0.2 s another 12: frame 28 is still waiting,
    // and frame 44 is past the end at 42.
    Frames(28);
    EXPECT_FLOAT_EQ(fg->alpha(), 1);  // still waiting for its delay
    Frames(16);
    EXPECT_TRUE(done);
    EXPECT_FALSE(p->activeSelf());

    Transform& b = UiBuilder::CreatePanel("Btn", canvas)->transform();
    Utilities::FxButtonPress(&b, false);
    float lowest = 1;
    for (int i = 0; i < 8; ++i) {
        engine->Step(kDt);
        lowest = std::min(lowest, b.localScale().x);
    }
    EXPECT_NEAR(lowest, 0.9f, 0.02f);
    // This press starts from a scale already below 1; if it took that as the resting size, the
    // button would stay shrunk and the final check for exactly 1 would fail.
    Utilities::FxButtonPress(&b, true);  // again while bouncing
    Frames(30);
    EXPECT_FLOAT_EQ(b.localScale().x, 1.f);
    EXPECT_EQ(sound->fxChannels[0]->clip(), sound->audioList[0]);
}

}  // namespace zen::test
