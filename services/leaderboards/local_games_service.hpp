#pragma once
// The games service of this build, kept on this machine: signing in opens a small panel where the
// player chooses a name (remembered for the next time; cancelling is a failed sign-in); each
// board keeps every player's best score in a SQLite file beside the player's store; the board screen shows the
// top 10 with names, scores and dates and the signed-in player's own rank.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/score_board_store.hpp"
#include "services/foundation/singleton_mono.hpp"
#include "services/leaderboards/games_service_client.hpp"

namespace zen {

class SignInPanel;
class LeaderboardScreen;

class LocalGamesService : public SingletonMono<LocalGamesService>, public GamesServiceClient {
public:
    /// Preference key of the last name signed in with.
    static constexpr const char* kNameKey = "GamesServicePlayerName";
    /// Entries the board screen lists.
    static constexpr int kTopCount = 10;

    /// Title of a board on its screen (the game names boards after songs); the id when unset or empty.
    std::function<std::string(const std::string& board)> boardTitle;

    void Awake() override;
    void OnDestroy() override;

    // GamesServiceClient
    void SetDebugLog(bool enabled) override;
    void Activate() override;
    bool IsAuthenticated() const override { return !player_.empty(); }
    void Authenticate(std::function<void(bool)> done) override;
    void ReportScore(std::int64_t score, const std::string& board, std::function<void(bool)> done) override;
    void ShowLeaderboardUI(const std::string& board) override;
    void SignOut() override;

    /// Scripted runs: the next sign-in is answered at once, yes (with the remembered name, or
    /// "Player") or no, without the panel. May be given before the service exists.
    static void AnswerNextSignIn(bool yes);
    /// With the panel up and an answer given: the panel is answered now (yes: the name in it, or
    /// the remembered one).
    void AnswerOpenPanel();
    /// The panel's answer: a name signs in (cleaned first; an unusable one is refused), none cancels.
    void FinishSignIn(std::optional<std::string> typedName);

    const std::string& playerName() const { return player_; }
    SignInPanel* signInPanel() const { return panel_; }
    LeaderboardScreen* leaderboardScreen() const { return screen_; }
    /// The boards of the store currently open (reopened when the player's store changes).
    ScoreBoardStore& store();

private:
    std::string RememberedName();
    std::string player_;
    bool debugLog_ = false;
    static inline std::optional<bool> nextAnswer_;
    std::vector<std::function<void(bool)>> waiting_;
    SignInPanel* panel_ = nullptr;
    LeaderboardScreen* screen_ = nullptr;
    std::unique_ptr<ScoreBoardStore> store_;
    std::filesystem::path storeFile_;
};

}  // namespace zen
