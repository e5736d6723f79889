/*
 * Builds the board screen in code from entries that the caller has already ranked. Open makes a
 * canvas, puts the screen component on its root, then adds a backdrop, a box, the header, one row
 * per entry and the player's own rank. The widgets hang below that root, so Close removes the
 * whole screen by destroying one object. The content is a snapshot: showing new scores means
 * opening the screen again.
 */
#include "services/leaderboards/leaderboard_screen.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/sprites.hpp"
#include "platform/render/text_anchor.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/ui_builder.hpp"

namespace zen {
namespace {

constexpr int kSortingOrder = 800;
constexpr float kRowHeight = 96;
// Row i is centred at 470 - 96 * i, so the third row (i = 2) sits at 278; the header is one row
// height above the first, at 566.
constexpr float kFirstRowY = 470;  // centre of row 1, from the box centre

// Columns (centre x, width) inside the 960-unit rows: rank, name, score, date.
constexpr float kRankX = -425, kRankW = 80;
// Each column spans its centre plus and minus half its width: names run from -375 to -25 and
// scores from -10 to 200. Changing one width or centre means checking its neighbours, and that the
// outer edges stay within -480 to 480.
constexpr float kNameX = -200, kNameW = 350;
constexpr float kScoreX = 95, kScoreW = 210;
constexpr float kDateX = 335, kDateW = 250;

Label* Cell(const std::string& name, GameObject* parent, const std::string& text, float x, float width,
            TextAnchor align, Color color = Color::White(), float size = 40) {
    Label* l = UiBuilder::CreateLabel(name, parent, text, size, {0.5f, 0.5f}, {x, 0}, {width, kRowHeight}, color);
    l->SetAlignment(align);
    // Without wrapping, a long name stays on one line instead of growing into the rows above and
    // below.
    l->SetWrap(false);
    return l;
}

}  // namespace

std::string LeaderboardScreen::GroupDigits(std::int64_t v) {
    const bool neg = v < 0;
    const std::string digits = std::to_string(neg ? -(v + 1) + 1 : v);  // no overflow at the minimum
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: 1234567 gets one
        // before the 2 (six left) and one before the 5 (three left), giving "1,234,567". The test
        // i > 0 prevents a leading comma in "123,456".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    // The sign is added last so that it does not count as a digit: -123456 gives "-123,456", not
    // "-,123,456".
    return neg ? "-" + out : out;
}

LeaderboardScreen* LeaderboardScreen::Open(const std::string& board, const std::string& title,
                                           const std::vector<ScoreBoardStore::Entry>& top,
                                           const std::optional<ScoreBoardStore::Entry>& own, Transform* parent) {
    Canvas* canvas = UiBuilder::CreateCanvas("LeaderboardScreen", kSortingOrder);
    canvas->gameObject().SetTag("Untagged");
    if (parent) canvas->gameObject().transform().SetParent(parent, false);
    GameObject* root = &canvas->gameObject();
    auto* screen = root->AddComponent<LeaderboardScreen>();
    screen->board_ = board;

    GameObject* dim = UiBuilder::CreatePanel("backdrop", root);
    auto* dimImg = dim->AddComponent<Image>();
    dimImg->SetSprite(Sprites::White());
    dimImg->SetColor(Color(0.02f, 0.02f, 0.06f, 0.92f));

    GameObject* box = UiBuilder::CreateBox("box", root, {0.5f, 0.5f}, {0, 0}, {1000, 1560});
    auto* boxImg = box->AddComponent<Image>();
    boxImg->SetSprite(Sprites::White());
    boxImg->SetColor(Color(0.12f, 0.11f, 0.24f, 1));
    UiBuilder::CreateLabel("headingTxt", box, "LEADERBOARD", 40, {0.5f, 1}, {0, -70}, {800, 60},
                           Color(1, 0.85f, 0.3f, 1));
    screen->titleTxt = UiBuilder::CreateLabel("titleTxt", box, title, 64, {0.5f, 1}, {0, -150}, {860, 90});
    screen->titleTxt->SetWrap(false);
    screen->closeBtn = UiBuilder::CreateButton("closeBtn", box, "X", {1, 1}, {-70, -70}, {100, 100},
                                               Color(1, 1, 1, 0.2f));
    // The raw pointer is enough, as the button belongs to the same object tree that Close
    // destroys.
    screen->closeBtn->AddListener([screen] { screen->Close(); });

    const Color dimText(1, 1, 1, 0.55f);
    GameObject* header = UiBuilder::CreateBox("header", box, {0.5f, 0.5f}, {0, kFirstRowY + kRowHeight}, {960, kRowHeight});
    Cell("rankHead", header, "#", kRankX, kRankW, TextAnchor::MiddleCenter, dimText);
    Cell("nameHead", header, "Player", kNameX, kNameW, TextAnchor::MiddleLeft, dimText);
    Cell("scoreHead", header, "Score", kScoreX, kScoreW, TextAnchor::MiddleRight, dimText);
    Cell("dateHead", header, "Date", kDateX, kDateW, TextAnchor::MiddleRight, dimText, 36);

    for (std::size_t i = 0; i < top.size(); ++i) {
        const ScoreBoardStore::Entry& e = top[i];
        // The player's row is found by name, not by rank; without an own entry no row is marked.
        const bool mine = own && own->player == e.player;
        Row row;
        row.root = UiBuilder::CreateBox("row" + std::to_string(i + 1), box, {0.5f, 0.5f},
                                        {0, kFirstRowY - kRowHeight * static_cast<float>(i)}, {960, kRowHeight - 8});
        auto* bg = row.root->AddComponent<Image>();
        bg->SetSprite(Sprites::White());
        // The green of the player's row replaces the striping, which otherwise alternates a
        // slightly stronger and a fainter white.
        bg->SetColor(mine ? Color(0.35f, 0.8f, 0.55f, 0.35f) : Color(1, 1, 1, i % 2 == 0 ? 0.06f : 0.02f));
        // Depends on the entry's rank and not on its position, so entries that share rank 1 are
        // all gold.
        const Color rankColor = e.rank == 1 ? Color(1, 0.85f, 0.3f, 1) : Color::White();
        row.rankTxt = Cell("rankTxt", row.root, std::to_string(e.rank), kRankX, kRankW, TextAnchor::MiddleCenter, rankColor);
        row.nameTxt = Cell("nameTxt", row.root, e.player, kNameX, kNameW, TextAnchor::MiddleLeft);
        row.scoreTxt = Cell("scoreTxt", row.root, GroupDigits(e.score), kScoreX, kScoreW, TextAnchor::MiddleRight);
        // Shows the first ten characters of the stored time; a shorter text is shown whole.
        row.dateTxt = Cell("dateTxt", row.root, e.time.substr(0, 10), kDateX, kDateW, TextAnchor::MiddleRight, dimText, 36);
        // Kept in the order of the entries, so rows[i] shows top[i]. The pointers refer to scene
        // objects and are valid only while the screen exists.
        screen->rows.push_back(row);
    }
    screen->emptyTxt = UiBuilder::CreateLabel("emptyTxt", box, "No scores yet: be the first", 44, {0.5f, 0.5f},
                                              {0, 200}, {860, 80}, dimText);
    // The label is built in either case and just hidden when there are rows, so emptyTxt is set on
    // every opened screen.
    screen->emptyTxt->gameObject().SetActive(top.empty());

    // Taken from the own entry and not from the listed rows, so a player below the last row still
    // sees a rank: rank 37 with score 5200 reads "Your rank: #37  -  5,200".
    const std::string rank = own ? "Your rank: #" + std::to_string(own->rank) + "  -  " + GroupDigits(own->score)
                                 : "You have no score on this board yet";
    screen->playerRankTxt = UiBuilder::CreateLabel("playerRankTxt", box, rank, 46, {0.5f, 0}, {0, 110}, {900, 80},
                                                   Color(0.55f, 0.95f, 0.7f, 1));
    return screen;
}

void LeaderboardScreen::Close() { GameObject::Destroy(&gameObject()); }

}  // namespace zen
