/*
 * Checks the way from a leaderboard button to the board on screen, with a local games service
 * behind the manager. A request to show a board while signed out goes through sign-in first, which
 * a test either works by hand in the panel or answers in advance with AnswerNextSignIn. On success
 * the optional action runs and then the board opens; on cancel or failure neither happens. When
 * already signed in, the board opens without the action. Name cleaning is checked apart from this,
 * on plain UTF-8 strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/label.hpp"
#include "services/leaderboards/games_service.hpp"
#include "services/leaderboards/games_service_manager.hpp"
#include "services/leaderboards/leaderboard_screen.hpp"
#include "services/leaderboards/local_games_service.hpp"
#include "services/leaderboards/player_name.hpp"
#include "services/leaderboards/sign_in_panel.hpp"
#include "services_fixture.hpp"

namespace zen::test {
namespace {

// The limit counts characters, not bytes: thirty two-byte letters are cut to 24 x 2 = 48 bytes and
// 26 four-byte characters to 24 x 4 = 96, so no character is split.
TEST(PlayerNameTest, KeptAsTypedUpTo24CharactersWithoutControlsOrBrokenBytes) {
    const std::string hebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D";  // "shalom olam"
    const std::string arabic = "\xD9\x84\xD8\xA7\xD8\xB9\xD8\xA8";
    std::string thirtyE;  // 30 x "é" (two bytes each)
    for (int i = 0; i < 30; ++i) thirtyE += "\xC3\xA9";
    std::string emoji26;  // 26 x a four-byte character
    for (int i = 0; i < 26; ++i) emoji26 += "\xF0\x9F\x8E\xB5";
    // In the broken text 0xFF cannot occur in UTF-8, 0xC3 lacks its second byte, so it goes while
    // "(" stays, and the last two bytes begin a three-byte character that is cut off. Some
    // literals are written in pieces because a hex escape would otherwise take in the letter after
    // it, as in "\x7F" and "d".
    const struct {
        std::string typed, stored;
        bool usable;
    } cases[] = {
        {"Mia", "Mia", true},
        {hebrew, hebrew, true},
        {arabic + " 7", arabic + " 7", true},
        {thirtyE, thirtyE.substr(0, 48), true},
        {emoji26, emoji26.substr(0, 96), true},
        {"a\tb\nc\x7F" "d\xC2\x85" "e", "abcde", true},  // C0, DEL and C1 controls
        {"ok\xFF\xC3(\xE2\x82", "ok(", true},              // bytes that are not UTF-8
        {"   ", "   ", false},
        {"\x01\x02", "", false},
    };
    for (const auto& c : cases) {
        const std::string stored = PlayerName::Clean(c.typed);
        EXPECT_EQ(stored, c.stored) << c.typed;
        EXPECT_LE(PlayerName::CountCharacters(stored), PlayerName::kMaxCharacters);
        // Judged on the cleaned name: two control characters leave nothing, which is not usable.
        // Spaces are kept as typed but do not make a name by themselves.
        EXPECT_EQ(PlayerName::IsUsable(stored), c.usable) << c.typed;
    }
    // Removes the whole last character, here two bytes, and leaves an empty name empty.
    EXPECT_EQ(PlayerName::DropLastCharacter("a\xC3\xA9"), "a");
    EXPECT_EQ(PlayerName::DropLastCharacter(""), "");
}

class Leaderboards : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The component gets one frame to start before the local service is fetched from it.
        games = GameObject::Create("GamesServiceManager")->AddComponent<GamesServiceManager>();
        Frames(1);
        local = GamesService::Local();
    }
    // Injected text is taken up by the next frame, so the panel shows it when this returns.
    void Type(const std::string& text) {
        Input::InjectText(text);
        Frames(1);
    }
    GamesServiceManager* games = nullptr;
    LocalGamesService* local = nullptr;
};

TEST_F(Leaderboards, TheSongRowButtonSignsInThroughThePanelAndAFailedSignInShowsNothing) {
    PlayerPrefs::SetString(LocalGamesService::kNameKey, "Old");
    games->OnShowLeaderBoard("lb_a");
    SignInPanel* panel = local->signInPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "Old");  // the last name, ready to keep
    // The panel is gone after the next frame, so its pointer must not be used again. The second
    // request below opens another panel and fetches it anew.
    panel->cancelBtn->Invoke();
    Frames(1);
    EXPECT_EQ(local->signInPanel(), nullptr);
    EXPECT_EQ(local->leaderboardScreen(), nullptr);
    EXPECT_FALSE(games->isAuthenticated());

    games->OnShowLeaderBoard("lb_a");
    panel = local->signInPanel();
    ASSERT_NE(panel, nullptr);
    // Takes "Old" back to "Ol"; the typed letters are then added after it. Return confirms the
    // name just as the panel's button would.
    Input::InjectKey(KeyCode::Backspace);
    Frames(1);
    Type("\xD7\xA0\xD7\x95\xD7\xA2\xD7\x94");  // a right-to-left name, typed after "Ol"
    EXPECT_EQ(panel->name(), "Ol\xD7\xA0\xD7\x95\xD7\xA2\xD7\x94");
    Input::InjectKey(KeyCode::Return);
    Frames(1);
    EXPECT_TRUE(games->isAuthenticated());
    EXPECT_EQ(local->playerName(), "Ol\xD7\xA0\xD7\x95\xD7\xA2\xD7\x94");
    EXPECT_EQ(PlayerPrefs::GetString(LocalGamesService::kNameKey), local->playerName());
    ASSERT_NE(local->leaderboardScreen(), nullptr);
    EXPECT_EQ(local->leaderboardScreen()->board(), "lb_a");
    // Signing in does not submit a score by itself, so the board opens with its empty text
    // showing.
    EXPECT_TRUE(local->leaderboardScreen()->emptyTxt->gameObject().activeSelf());
}

TEST_F(Leaderboards, TheResultsButtonWhileSignedOutSignsInSubmitsThenOpensAndSignedInItOnlyOpens) {
    // A score sent while signed out is dropped, not kept for later. That is why the button hands
    // over an action that submits it again after sign-in.
    games->OnAddScoreToLeaderBorad("lb_a", 4200);  // the results screen opened signed out
    EXPECT_EQ(local->store().Count("lb_a"), 0);
    int submissions = 0;
    auto submit = [&] {
        ++submissions;
        EXPECT_EQ(local->leaderboardScreen(), nullptr);  // before the board opens
        games->OnAddScoreToLeaderBorad("lb_a", 4200);
    };
    // Answers the coming sign-in without a panel. A refusal must neither run the action nor open
    // the board.
    local->AnswerNextSignIn(false);
    games->OnShowLeaderBoard("lb_a", submit);
    EXPECT_EQ(submissions, 0);
    EXPECT_EQ(local->leaderboardScreen(), nullptr);

    LogCapture log;
    local->AnswerNextSignIn(true);
    games->OnShowLeaderBoard("lb_a", submit);
    EXPECT_EQ(submissions, 1);
    EXPECT_TRUE(log.Contains("Games service: sign-in succeeded"));
    EXPECT_TRUE(log.Contains("Games service: score 4200 to lb_a: update succeeded"));
    LeaderboardScreen* screen = local->leaderboardScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->rows.size(), 1u);
    // No name was typed here, so the row carries the default one.
    EXPECT_EQ(screen->rows[0].nameTxt->text(), "Player");
    EXPECT_EQ(screen->rows[0].scoreTxt->text(), "4,200");
    EXPECT_EQ(screen->playerRankTxt->text(), "Your rank: #1  -  4,200");

    screen->closeBtn->Invoke();
    Frames(1);
    EXPECT_EQ(local->leaderboardScreen(), nullptr);
    // The count stays at 1, so an action given by a signed-in player is left unused and the score
    // is not sent twice.
    games->OnShowLeaderBoard("lb_a", submit);
    EXPECT_EQ(submissions, 1);  // signed in: opens without running the action
    EXPECT_NE(local->leaderboardScreen(), nullptr);
}

TEST_F(Leaderboards, TheScreenListsTheTopTenWithDatesAndTheOwnRankBelowIt) {
    // Scores run from 1,000 to 12,000 and dates from the 11th to the 22nd. The ten best are
    // therefore Rival 12 down to Rival 3, and the first row shows the 22nd without its time of
    // day.
    for (int i = 1; i <= 12; ++i)
        local->store().Submit("lb_a", "Rival " + std::to_string(i), 1000 * i, "2026-12-" + std::to_string(10 + i) + " 09:00:00,000");
    PlayerPrefs::SetString(LocalGamesService::kNameKey, "Mia");
    local->AnswerNextSignIn(true);
    games->OnShowLeaderBoard("lb_a", [&] { games->OnAddScoreToLeaderBorad("lb_a", 2500); });
    LeaderboardScreen* screen = local->leaderboardScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->rows.size(), 10u);
    EXPECT_EQ(screen->rows[0].nameTxt->text(), "Rival 12");
    EXPECT_EQ(screen->rows[0].scoreTxt->text(), "12,000");
    EXPECT_EQ(screen->rows[0].dateTxt->text(), "2026-12-22");
    EXPECT_EQ(screen->rows[9].rankTxt->text(), "10");
    EXPECT_EQ(screen->rows[9].nameTxt->text(), "Rival 3");
    // Ten rivals, from 3,000 up, are ahead of 2,500, which makes rank 11. The player has no row in
    // the list, so the rank line is where the score appears.
    EXPECT_EQ(screen->playerRankTxt->text(), "Your rank: #11  -  2,500");
    EXPECT_FALSE(screen->emptyTxt->gameObject().activeSelf());
}

}  // namespace
}  // namespace zen::test
