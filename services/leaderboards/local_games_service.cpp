/*
 * Signs a player in under a chosen name, records scores in a local ScoreBoardStore and shows the
 * boards. Authenticate queues its callback in waiting_, then either uses a pending scripted answer
 * or opens the panel; both routes end in FinishSignIn, which sets player_ and empties the queue. A
 * non-empty player_ is what being signed in means, and ReportScore refuses scores without it. The
 * panel and the screen report back through the service's object id, so a late callback finds
 * nothing once the service is gone.
 */
#include "services/leaderboards/local_games_service.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/storage/player_prefs.hpp"
#include "platform/ui/button.hpp"
#include "services/leaderboards/leaderboard_screen.hpp"
#include "services/leaderboards/player_name.hpp"
#include "services/foundation/service_script_hooks.hpp"
#include "services/leaderboards/sign_in_panel.hpp"

namespace zen {
namespace {
// Script step "signin yes|no": the answer of the next sign-in; with the panel up, its answer now.
const bool kScriptHook = ServiceScriptHooks::Register("signin", [](const std::vector<std::string>& w) -> std::string {
    if (w.size() != 1 || (w[0] != "yes" && w[0] != "no")) return "signin takes yes or no";
    // The answer is stored first because AnswerOpenPanel reads it. With no panel up it stays
    // stored for the next Authenticate.
    LocalGamesService::AnswerNextSignIn(w[0] == "yes");
    if (!LocalGamesService::IsNull()) LocalGamesService::Instance()->AnswerOpenPanel();
    return {};
});
}  // namespace

void LocalGamesService::Awake() {
    if (!gameObject().parent()) GameObject::DontDestroyOnLoad(&gameObject());
}

void LocalGamesService::OnDestroy() {
    // Whoever still waits for a sign-in hears that it failed.
    auto waiting = std::move(waiting_);
    // A moved-from vector has an unspecified content, so it is cleared. The callbacks run from the
    // local copy, since one that calls Authenticate would otherwise grow the list being walked.
    waiting_.clear();
    for (auto& done : waiting)
        if (done) done(false);
    SingletonMono<LocalGamesService>::OnDestroy();
}

ScoreBoardStore& LocalGamesService::store() {
    // The boards live beside the player's preferences (in memory while those are).
    const std::filesystem::path prefs = PlayerPrefs::Store().file();
    // Preferences in save/prefs put the boards in save/ under kFileName; an empty preferences path
    // stays empty.
    const std::filesystem::path file = prefs.empty() ? prefs : prefs.parent_path() / ScoreBoardStore::kFileName;
    if (!store_ || file != storeFile_) {
        // The old store is released before the new one opens, so the two do not overlap.
        // storeFile_ is set last: if the constructor throws, store_ is null and the next call
        // tries again. A reference returned earlier dangles once the path has changed, so callers
        // fetch it anew.
        store_.reset();
        store_ = std::make_unique<ScoreBoardStore>(file);
        storeFile_ = file;
    }
    return *store_;
}

void LocalGamesService::SetDebugLog(bool enabled) { debugLog_ = enabled; }

void LocalGamesService::Activate() {
    LogInfo(std::string("Games service: local boards active") + (debugLog_ ? " (debug log on)" : ""));
}

void LocalGamesService::AnswerNextSignIn(bool yes) { nextAnswer_ = yes; }

void LocalGamesService::AnswerOpenPanel() {
    if (!panel_ || !nextAnswer_) return;
    const bool yes = *nextAnswer_;
    // Used up before FinishSignIn runs the callbacks; one that calls Authenticate again must not
    // find the same answer.
    nextAnswer_.reset();
    FinishSignIn(yes ? std::optional<std::string>(RememberedName()) : std::nullopt);
}

// Preference order: a usable name in the open panel, then the stored name, then "Player". Callers
// evaluate this before FinishSignIn runs, while the panel's text can still be read.
std::string LocalGamesService::RememberedName() {
    std::string name = PlayerName::Clean(PlayerPrefs::GetString(kNameKey));
    if (panel_ && PlayerName::IsUsable(panel_->name())) name = panel_->name();
    return PlayerName::IsUsable(name) ? name : "Player";
}

void LocalGamesService::Authenticate(std::function<void(bool)> done) {
    if (IsAuthenticated()) {
        if (done) done(true);
        return;
    }
    // Queued ahead of the scripted answer so that FinishSignIn reaches this request too. An empty
    // callback is queued as well and skipped when the list is run.
    waiting_.push_back(std::move(done));
    if (nextAnswer_) {
        const bool yes = *nextAnswer_;
        nextAnswer_.reset();
        FinishSignIn(yes ? std::optional<std::string>(RememberedName()) : std::nullopt);
        return;
    }
    if (panel_) return;  // one panel answers every request made while it is up
    // The id is captured instead of this, because the service may be destroyed while the panel is
    // still waiting for its player.
    const std::uint64_t self = gameObject().id();
    panel_ = SignInPanel::Open(PlayerPrefs::GetString(kNameKey),
                               [self](std::optional<std::string> name) {
                                   GameObject* o = GameObject::FromId(self);
                                   if (auto* service = o ? o->GetComponent<LocalGamesService>() : nullptr) {
                                       // SignInPanel::Answered has already destroyed the panel's
                                       // object, so the pointer is dropped here to keep
                                       // FinishSignIn from destroying it again.
                                       service->panel_ = nullptr;  // it closes itself
                                       service->FinishSignIn(std::move(name));
                                   }
                               },
                               &transform());
}

// No name means cancelled, and a name that is unusable after cleaning fails the same way: three
// spaces stay three spaces, so the callbacks hear false. Destroying a panel that is still up does
// not run its answer, so the waiting callbacks are not answered twice.
void LocalGamesService::FinishSignIn(std::optional<std::string> typedName) {
    if (panel_) {
        GameObject::Destroy(&panel_->gameObject());
        panel_ = nullptr;
    }
    std::string name = typedName ? PlayerName::Clean(*typedName) : std::string();
    const bool ok = typedName && PlayerName::IsUsable(name);
    if (ok) {
        // Set before the callbacks run, so IsAuthenticated is already true inside them.
        player_ = name;
        PlayerPrefs::SetString(kNameKey, name);
        if (debugLog_) LogInfo("Games service: signed in as " + name);
    } else if (debugLog_) {
        LogInfo("Games service: sign-in cancelled");
    }
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& done : waiting)
        if (done) done(ok);
}

void LocalGamesService::ReportScore(std::int64_t score, const std::string& board, std::function<void(bool)> done) {
    bool ok = false;
    if (!IsAuthenticated()) {
        if (debugLog_) LogInfo("Games service: not signed in; score for " + board + " refused");
    } else if (board.empty()) {
        LogWarning("Games service: a score without a board id is refused");
    } else {
        const auto result = store().Submit(board, player_, score, WallClock::NowLocal().ToString());
        // A score below the player's best still counts as reported: done hears true although the
        // board keeps the old entry. False is left for a missing sign-in, an empty board id or a
        // store failure.
        ok = result != ScoreBoardStore::Submitted::Failed;
        if (debugLog_ && ok)
            LogInfo("Games service: " + std::to_string(score) + " on " + board + " for " + player_ +
                    (result == ScoreBoardStore::Submitted::Improved ? " (new best)" : " (best kept)"));
    }
    if (done) done(ok);
}

void LocalGamesService::ShowLeaderboardUI(const std::string& board) {
    if (screen_) GameObject::Destroy(&screen_->gameObject());
    std::string title = boardTitle ? boardTitle(board) : std::string();
    if (title.empty()) title = board;
    ScoreBoardStore& s = store();
    // Signed out, there is no own entry to show, but the top list still opens.
    const auto own = IsAuthenticated() ? s.EntryOf(board, player_) : std::nullopt;
    screen_ = LeaderboardScreen::Open(board, title, s.Top(board, kTopCount), own, &transform());
    const std::uint64_t self = gameObject().id();
    const std::uint64_t shown = screen_->gameObject().id();
    screen_->closeBtn->AddListener([self, shown] {
        GameObject* o = GameObject::FromId(self);
        auto* service = o ? o->GetComponent<LocalGamesService>() : nullptr;
        // The id check matters when one screen replaces another: if screen A's button fires after
        // B has opened, screen_ must go on pointing at B.
        if (service && service->screen_ && service->screen_->gameObject().id() == shown) service->screen_ = nullptr;
    });
    if (debugLog_) LogInfo("Games service: board " + board + " shown");
}

void LocalGamesService::SignOut() {
    // The name under kNameKey is kept, so the next panel opens with it filled in.
    player_.clear();
    if (debugLog_) LogInfo("Games service: signed out");
}

}  // namespace zen
